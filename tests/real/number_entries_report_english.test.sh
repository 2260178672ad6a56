#!/usr/bin/env bash
# The table of typed numbers (number_entries.sh): the report entries in english notation.
PART=report NOTATION=english source "$(dirname "$0")/number_entries.sh"
