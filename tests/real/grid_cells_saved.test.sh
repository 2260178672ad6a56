#!/usr/bin/env bash
# Each kind of element grid cell typed or picked, saved and undone, on the
# example plan (see grid_cells.sh).
source "$(dirname "$0")/grid_cells.sh"
