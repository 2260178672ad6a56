#!/usr/bin/env bash
# "Gesorteerd - Per discipline" on the example plan and on it with its
# Niveau rows gone (a plan that names no levels): both show the same rows,
# the options with the complex under each, not an empty grid.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

# The sorted view's rows of a plan file into ROWS: the status bar's row
# count, then each row in sight as "level code", one a line; the program
# quit afterwards.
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
    local count rows
    count=$(probe | grep '^status "Panel2"' | sed -E 's/.*text="rijen : ([0-9]+)".*/\1/')
    rows=$(grid_lines vsPlan | awk '$2 != "0"' |
        sed -E 's/^row [0-9]+ level=(-?[0-9]+) .* y=-?[0-9]+ [|] [^|]* [|] ([^|]*) [|].*/\1 \2/; s/ +$//')
    keys alt+b a
    answer_nee_if_asked
    expect_clean_exit
    ROWS="rijen : $count"$'\n'"$rows"
}

start_session
plan="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
cp "$plan" "$HOME/Zonder.mjp"
sqlite3 "$HOME/Zonder.mjp" "DELETE FROM Niveau"
sorted_rows "$plan" Voorbeeld
named=$ROWS
note "with levels: $(sed -n 1p <<<"$named"), $(($(wc -l <<<"$named") - 1)) rows in sight"
[[ "$(sed -n 1p <<<"$named")" =~ ^rijen\ :\ [1-9][0-9]*$ ]] || fail "the status bar counts no rows: $(sed -n 1p <<<"$named")"
[ "$(sed -n '2,3p' <<<"$named" | cut -d' ' -f2 | tr '\n' ' ')" = "BK VW " ] ||
    fail "the example's sorted view does not begin with BK and VW: $(head -5 <<<"$named" | tr '\n' ';')"
sorted_rows "$HOME/Zonder.mjp" Zonder
unnamed=$ROWS
note "without Niveau rows: $(sed -n 1p <<<"$unnamed"), $(($(wc -l <<<"$unnamed") - 1)) rows in sight"
if [ "$unnamed" != "$named" ]; then
    diff <(echo "$named") <(echo "$unnamed") | head -20 >&2
    fail "without Niveau rows the sorted view shows other rows (level code) than with them"
fi
