#!/usr/bin/env bash
# "Gesorteerd - Per discipline": GEV01 (under BK, VW, VW.01, 21.01, all
# unfolded) gets Discipline E picked in its cell (F2, E, Return). The view
# then no longer shows it under BK, as reading the plan anew would not;
# Ctrl+Z puts it back under BK with the rows the view had, Ctrl+Y takes it
# away again, and F5 (reading anew) shows as many rows as the view did. The
# file holds the option each time (Ctrl+S, sqlite3).
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

PLAN_FILE=""
rows_now() { probe | grep '^status "Panel2"' | sed -E 's/.*text="rijen : ([0-9]+)".*/\1/'; }
stored_option()
{
    keys ctrl+s
    fail_if_asked "Ctrl+S asked a question"
    sqlite3 "$PLAN_FILE" "SELECT sOptie FROM SorteerKoppel JOIN SorteerOptie USING (ID_Optie)
                          WHERE SorteerKoppel.ID_Element = 104 AND SorteerKoppel.ID_Sorteer = 30"
}
# Whether the first GEV01 (element 104) shows among the rows under BK, the
# rows before the next option's row.
under_bk()
{
    grid_lines vsPlan | awk '$2 != "0"' |
        awk '/ data=SRO31\|/ { inside = 1; next } / data=SRO/ { inside = 0 } inside && / data=ACT104\|/ { found = 1 } END { exit !found }'
}

open_example_maximised
PLAN_FILE="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
choose_view 'Gesorteerd - Per discipline'
keys ctrl+j  # the years out of the way: the sort-code columns in sight
settle
for code in BK VW VW.01 21.01; do expand_row_of_code "$code"; done
under_bk || fail "GEV01 does not show under BK at the start"
start_rows=$(rows_now)
[ "$(stored_option)" = BK ] || fail "GEV01 is not BK in the file at the start"

click_at $(cell_middle GEV01 Discipline)
keys F2
wait_probe 'editing=1 .*holder="vsPlan"' 10
keys e Return
settle
shot picked
[ "$(stored_option)" = E ] || fail "E was not stored for GEV01"
under_bk && fail "GEV01 still shows under BK after E was picked"
picked_rows=$(rows_now)
note "rows: $start_rows at the start, $picked_rows with GEV01 under E"

keys ctrl+z
settle
shot undone
[ "$(stored_option)" = BK ] || fail "Ctrl+Z did not put BK back in the file"
under_bk || fail "after Ctrl+Z GEV01 does not show under BK again"
[ "$(rows_now)" = "$start_rows" ] || fail "after Ctrl+Z the view has $(rows_now) rows, not the $start_rows it had"

keys ctrl+y
settle
[ "$(stored_option)" = E ] || fail "Ctrl+Y did not store E again"
under_bk && fail "after Ctrl+Y GEV01 still shows under BK"
[ "$(rows_now)" = "$picked_rows" ] || fail "after Ctrl+Y the view has $(rows_now) rows, not $picked_rows"

keys F5
settle
[ "$(rows_now)" = "$picked_rows" ] || fail "read anew (F5) the view has $(rows_now) rows where it showed $picked_rows"
keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
