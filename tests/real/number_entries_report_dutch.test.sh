#!/usr/bin/env bash
# The table of typed numbers (number_entries.sh): the report entries in dutch notation.
PART=report NOTATION=dutch source "$(dirname "$0")/number_entries.sh"
