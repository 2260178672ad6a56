#!/usr/bin/env bash
# Makes LibreOffice's user profile for the tests that read spreadsheets
# through it: `libreoffice-profile.sh <folder>`. One real conversion builds
# the whole profile; the tests copy it instead of building their own.
# Without LibreOffice it leaves no profile: the tests then say what is missing.
set -euo pipefail
profile=$1
command -v libreoffice >/dev/null || { echo "libreoffice is not installed: no profile made"; exit 0; }
rm -rf "$profile" "$profile.new"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'Jaar,Bedrag\n2027,192.60\n' >"$work/warm.csv"
# The first start on a fresh, busy machine reads all of LibreOffice from disk
# and builds the profile: over two minutes has been seen.
timeout 300 libreoffice "-env:UserInstallation=file://$profile.new" --headless \
    --convert-to xlsx --outdir "$work" "$work/warm.csv"
[ -s "$work/warm.xlsx" ] || { echo "LibreOffice converted nothing" >&2; exit 1; }
mv "$profile.new" "$profile"
