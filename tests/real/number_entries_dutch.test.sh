#!/usr/bin/env bash
# The table of typed numbers at every kind of numeric entry in dutch notation
# (tests/real/number_entries.sh).
NOTATION=dutch source "$(dirname "$0")/number_entries.sh"
