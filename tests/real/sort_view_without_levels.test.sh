#!/usr/bin/env bash
# "Gesorteerd - Per discipline" on the example plan and on it with its
# Niveau rows gone (a plan that names no levels): both show the same rows,
# the options with the complex under each, not an empty grid.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

# The sorted view's rows of a plan file into ROWS, as "count: code code ..."
# of its first rows; the program quit afterwards.
ROWS=""
sorted_rows()
{
    start_program "$1"
    wait_main_window
    wait_probe '^sub "[^"]*'"$2"
    settle
    maximize_plan_window
    choose_view 'Gesorteerd - Per discipline'
    shot "sorted-$2"
    local count codes
    count=$(probe | grep '^status "Panel2"' | sed -E 's/.*text="rijen : ([0-9]+)".*/\1/')
    codes=$(grid_lines vsPlan | awk '$2 != "0"' | head -4 | sed -E 's/^.* y=-?[0-9]+ [|] [^|]* [|] ([^|]*) [|].*/\1/' | tr -s ' \n' ' ')
    keys alt+b a
    answer_nee_if_asked
    expect_clean_exit
    ROWS="$count: $codes"
}

start_session
plan="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
cp "$plan" "$HOME/Zonder.mjp"
sqlite3 "$HOME/Zonder.mjp" "DELETE FROM Niveau"
sorted_rows "$plan" Voorbeeld
named=$ROWS
note "with levels: $named"
[[ "$named" =~ ^[1-9][0-9]*:\ BK\ VW ]] || fail "the example's sorted view does not begin with BK and VW: $named"
sorted_rows "$HOME/Zonder.mjp" Zonder
unnamed=$ROWS
note "without Niveau rows: $unnamed"
[ "$unnamed" = "$named" ] || fail "without Niveau rows the sorted view shows '$unnamed', with them '$named'"
