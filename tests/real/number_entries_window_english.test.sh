#!/usr/bin/env bash
# The table of typed numbers (number_entries.sh): the window entries in english notation.
PART=window NOTATION=english source "$(dirname "$0")/number_entries.sh"
