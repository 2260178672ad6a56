#!/usr/bin/env bash
# Each defect cell of the defects view typed or picked, saved and undone, on
# the example plan, in the Dutch notation (a decimal comma) (see defect_cells.sh).
NOTATION=dutch LEVELS=all
source "$(dirname "$0")/defect_cells.sh"
