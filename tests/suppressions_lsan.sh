#!/usr/bin/env bash
# Prints, for each test of a sanitizer run, the leak suppressions it used,
# read from ctest's JUnit report (which keeps the output of passing tests).
# Usage: suppressions_lsan.sh JUNIT.xml
set -euo pipefail
awk '
    /<testcase / { match($0, /name="[^"]*"/); test = substr($0, RSTART + 6, RLENGTH - 7) }
    /Suppressions used:/ { dans = 1; utilisees = 1; print test ":"; next }
    dans && /^-+$/ { dans = 0; next }
    dans { print "   " $0 }
    END { if (!utilisees) print "No leak suppression was used." }
' "$1"
