#!/usr/bin/env bash
# Each kind of element grid cell typed or picked, saved and undone, on the
# example plan whose levels have no look of their own (Niveau.mOpmaak Null;
# see grid_cells.sh).
PLAN_FIX=plain-levels
source "$(dirname "$0")/grid_cells.sh"
