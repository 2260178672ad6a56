#!/usr/bin/env bash
# The table of typed numbers at every kind of numeric entry in english notation
# (tests/real/number_entries.sh).
NOTATION=english source "$(dirname "$0")/number_entries.sh"
