#!/usr/bin/env bash
# Each defect cell of the defects view typed or picked, saved and undone, on
# the example plan without Niveau rows, in the Dutch notation (see
# defect_cells.sh).
NOTATION=dutch LEVELS=none
source "$(dirname "$0")/defect_cells.sh"
