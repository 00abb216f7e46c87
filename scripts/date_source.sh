#!/usr/bin/env bash
# What a release's files are dated by, in seconds since 1970: the last
# commit's date, from git, or, in the release tarball, which has no .git, from
# packaging/date-source, which git archive fills in (.gitattributes).
set -euo pipefail
cd "$(dirname "$0")/.."
date=$(cat packaging/date-source)
if [[ $date =~ ^[0-9]+$ ]]; then
    echo "$date"
else
    git log -1 --format=%ct
fi
