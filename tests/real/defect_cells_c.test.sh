#!/usr/bin/env bash
# Each defect cell of the defects view typed or picked, saved and undone, on
# the example plan, in the C notation (a decimal point) (see defect_cells.sh).
NOTATION=c LEVELS=all
source "$(dirname "$0")/defect_cells.sh"
