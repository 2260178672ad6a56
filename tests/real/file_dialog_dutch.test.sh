#!/usr/bin/env bash
# The open dialog speaks Dutch throughout, its column headings included
# (Qt's own texts come from its Dutch translations, whatever the system's
# language).
source "$(dirname "$0")/session.sh"
start_session
export LANG=C.UTF-8 LC_ALL=C.UTF-8
start_program
wait_main_window
keys ctrl+o
wait_probe '^modal "[^"]+"'
settle
state=$(probe)
headers=$(echo "$state" | grep '^header "treeView"')
[ -n "$headers" ] || headers=$(echo "$state" | grep '^header ')
echo "$headers"
shot open-dialog
echo "$headers" | grep -qE 'Naam \| Grootte \| (Type|Soort) \| Datum gewijzigd' ||
    fail "the file dialog's column headings are not Dutch: $headers"
echo "$headers" | grep -qE 'Name|Size|Date Modified' && fail "English column headings: $headers"
keys Escape
wait_probe '^modal ""'
