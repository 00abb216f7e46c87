#!/usr/bin/env bash
# The web folder as a zip for a release: its files inside a folder of the
# zip's name, in a fixed order, with fixed modes, dated by the last commit
# (SOURCE_DATE_EPOCH): the same bytes from the same commit.
# Usage: zipper_web.sh WEB_FOLDER ZIP
set -euo pipefail

source=$(cd "$1" && pwd)
zip=$(realpath -m "$2")
nom=$(basename "$zip" .zip)
epoch=${SOURCE_DATE_EPOCH:-$(date +%s)}
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

cp -r "$source" "$travail/$nom"
find "$travail/$nom" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
find "$travail/$nom" -exec touch -d @"$epoch" {} +
rm -f "$zip"
# zip -X keeps the DOS time alone (no atime or ctime), read in UTC.
(cd "$travail" && LC_ALL=C find "$nom" -type f | LC_ALL=C sort | TZ=UTC zip -X -D -q "$zip" -@)
