#!/usr/bin/env bash
# The table of typed numbers (number_entries.sh): the grid entries in dutch notation.
PART=grid NOTATION=dutch source "$(dirname "$0")/number_entries.sh"
