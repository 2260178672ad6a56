#!/usr/bin/env bash
# The table of typed numbers (number_entries.sh): the window entries in dutch notation.
PART=window NOTATION=dutch source "$(dirname "$0")/number_entries.sh"
