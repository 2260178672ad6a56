#!/usr/bin/env bash
# The table of typed numbers (number_entries.sh): the grid entries in english notation.
PART=grid NOTATION=english source "$(dirname "$0")/number_entries.sh"
