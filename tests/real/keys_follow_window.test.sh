#!/usr/bin/env bash
# The command keys of a plan (Ctrl+C/X/V/G/M/F/Z/Y, Delete, Insert,
# Shift+Insert, Ctrl+Insert) act on what the user sees selected in the
# window that has the keyboard: in the library window on the library, in the
# element window on that window, in a second plan on that plan, and right
# after a paste onto a folded row on the row shown selected. One session
# runs the whole table; every wrong row is listed before the test fails.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

WRONG=()
wrong() { WRONG+=("$*"); note "WRONG: $*"; }

# What a key must not change unseen: the question or dialog shown, the
# program's windows, and the row count of each plan's element grid.
snapshot()
{
    probe | awk '
        /^modal / { print }
        /^window / { match($0, /title="[^"]*"/); print "window " substr($0, RSTART, RLENGTH) }
        /^grid / && /holder="vsPlan"/ { match($0, / rows=[0-9]+/); print "plan grid" substr($0, RSTART, RLENGTH) }' | sort
}

# Best effort back to the state before a wrong row: questions answered with
# Escape, windows a key opened closed as a user would.
recover()
{
    local i
    for i in 1 2 3; do
        probe | grep -q '^modal "[^"]' || break
        keys Escape
        sleep 0.5
        probe | grep -q '^modal "[^"]' && keys alt+n && sleep 0.5
    done
}

# A key that has nothing to do in the window with the keyboard: no question,
# no window, no plan row changes, and that window keeps the keyboard.
expect_nothing_else()
{
    local where=$1 key=$2 before after
    before=$(snapshot)
    keys "$key"
    sleep 0.7
    after=$(snapshot)
    if [ "$before" != "$after" ]; then
        wrong "$key in $where changed: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | tr '\n' ' ')"
        recover
    elif ! [[ "$(active_title)" =~ $where ]]; then
        wrong "$key in $where took the keyboard to '$(active_title)'"
    fi
}

# ---- the library window -----------------------------------------------------
open_example_maximised
wait_probe '^places "vsPlan" .* rows 1:'
# The plan's top row current: a key that reached the plan would refuse to
# copy it, or open its properties.
click_at "$(place_of vsPlan cols 2)" "$(place_of vsPlan rows 1)"
keys alt+b Left Left Left Left b
wait_probe '^places "vsBiblio" .* rows 1:'
xdotool windowmove "$(find_window '^Bibliotheek')" 0 520
sleep 1
wait_probe '^places "vsBiblio" .* rows 1:[5-9][0-9][0-9]'
lib_x=$(place_of vsBiblio cols 2)
lib_y=$(place_of vsBiblio rows 1)
code=$(probe | awk '/^grid .* in "Bibliotheek/ { on = 1; next } /^grid / { on = 0 } on && /^row 1 / { print; exit }' |
    awk -F' [|] ' '{print $3}')
click_at "$lib_x" "$lib_y"
wait_active '^Bibliotheek'
shot library
for key in ctrl+c ctrl+Insert ctrl+x ctrl+v ctrl+g ctrl+m ctrl+z ctrl+y Delete Insert shift+Insert; do
    expect_nothing_else '^Bibliotheek' "$key"
done
# Find is the library's own: it searches the library.
keys ctrl+f
if wait_for 50 '[[ "$(active_title)" =~ ^Zoeken ]]'; then
    keys Escape
    wait_for 30 '! probe | grep -q "^window .*title=\"Zoeken"' || wrong "Escape did not close Zoeken"
else
    wrong "ctrl+f in the library opened no find window"
fi
# What Ctrl+C copied in the library is pasted into the plan.
rows_before=$(plan_row_count)
click_at "$(place_of vsPlan cols 2)" "$(place_of vsPlan rows 1)"
wait_active 'Tarvo4'
keys ctrl+v
wait_for 50 '[ "$(plan_row_count)" -gt "$rows_before" ]' && grid_lines vsPlan | grep -qF "| $code |" ||
    wrong "Ctrl+C in the library did not copy its row $code into the buffer"
fail_if_asked "pasting the library's copy asked something"
shot library-pasted
keys alt+b Left Left Left Left b
wait_for 50 '! probe | grep -q "^window .*title=\"Bibliotheek"' || fail "Beeld > Bibliotheek did not close the library"

# ---- the element window -----------------------------------------------------
click_row_of_code 'VW.02'
keys ctrl+g
wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || fail "Ctrl+G in the plan opened no element window"
probe | grep -E '^control .*"txtCode"' | grep -q 'text="VW.02"' || wrong "Ctrl+G opened another element than VW.02"
element=$(probe | grep '^modal ' | sed -E 's/^modal "(.*)"$/\1/')
shot element-window
for key in ctrl+c ctrl+x ctrl+v ctrl+g ctrl+m ctrl+f ctrl+z ctrl+y Delete Insert shift+Insert ctrl+Insert; do
    expect_nothing_else "^$element" "$key"
done
close_element_window

# ---- a paste onto a folded row -------------------------------------------------
expand_row_of_code 'VW.01'
expand_row_of_code '21.01'
click_row_of_code 'GEV06'
keys ctrl+c
sleep 0.5
fail_if_asked "copying GEV06 asked something"
collapse_row_of_code '27.01'
keys ctrl+v
sleep 1.5
fail_if_asked "pasting GEV06 onto 27.01 asked something"
shot pasted-on-folded
current=$(current_plan_row)
shown=$(grid_lines vsPlan | grep -E "^row $current ")
if [ -z "$shown" ]; then
    wrong "after the paste onto folded 27.01 the current row $current is hidden"
else
    [[ "$shown" == *"| GEV06 |"* ]] || wrong "after the paste the row shown current is not the pasted GEV06: $shown"
fi
keys ctrl+g
wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || fail "Ctrl+G after the paste opened no element window"
shown_code=$(echo "$shown" | awk -F' [|] ' '{print $3}')
probe | grep -E '^control .*"txtCode"' | grep -qF "text=\"$shown_code\"" ||
    wrong "Ctrl+G after the paste opened $(probe | grep -E '^control .*"txtCode"' | sed -E 's/.* text="([^"]*)".*/\1/'), not the row shown selected ($shown_code)"
close_element_window

# ---- a second plan ----------------------------------------------------------
SECOND="$PROGRAM_HOME/Voorbeelden/Tweede.mjp"
cp "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$SECOND"
keys ctrl+o
wait_dialog_in_front 20 >/dev/null
type_text "$SECOND"
keys Return
wait_probe '^sub "[^"]*Tweede'
sleep 1
keys alt+v o
sleep 1
shot two-plans

# The probe's row lines of a grid (vsPlan or vsTaken) of the plan window
# whose title matches, and that grid's own line.
plan_grid()
{
    probe | awk -v want="$1" -v holder="holder=\"$2\"" -v what="$3" '
        BEGIN { sx = -1; sy = -1; sw = 0; sh = 0 }
        function rect(line, a,   s) { s = line; sub(/.* screen=/, "", s); sub(/ .*/, "", s); split(s, a, ",") }
        /^sub "/ { t = $0; sub(/^sub "/, "", t); sub(/".*/, "", t); if (t ~ want) { rect($0, r); sx = r[1]; sy = r[2]; sw = r[3]; sh = r[4] } next }
        /^grid / { rect($0, g); inside = index($0, holder) > 0 && g[1] + 0 >= sx && g[2] + 0 >= sy && g[1] + 0 < sx + sw && g[2] + 0 < sy + sh
                   if (inside && what == "head") print; next }
        /^(window|control|modal|focus|places|status|label|tool|list|header|page) / { inside = 0 }
        inside && what == "rows" && /^row / { print }'
}
plan_rows_of() { plan_grid "$1" vsPlan head | sed -E 's/.* rows=([0-9]+).*/\1/'; }
click_code_in()
{
    local title=$1 code=$2 line x y
    line=$(plan_grid "$title" vsPlan rows | grep -F "| $code |" | head -1)
    [ -n "$line" ] || fail "no row $code in $title"
    y=$(echo "$line" | sed -E 's/.* y=(-?[0-9]+).*/\1/')
    x=$(plan_grid "$title" vsPlan head | sed -E 's/.* colx=([^ ]*).*/\1/' | cut -d, -f2)
    [ "$y" -ge 0 ] && [ "$x" -ge 0 ] || fail "the row of $code in $title is out of sight"
    click_at "$x" "$y"
}
# Both grids of a plan show the same rows at the same heights.
expect_plan_in_step()
{
    local title=$1 what=$2 elements years
    elements=$(plan_grid "$title" vsPlan rows | awk '$2 != "0" { for (i = 1; i <= NF; i++) if ($i ~ /^y=/) y = substr($i, 3); print $2, y }')
    years=$(plan_grid "$title" vsTaken rows | awk '$2 != "0" { for (i = 1; i <= NF; i++) if ($i ~ /^y=/) y = substr($i, 3); print $2, y }')
    [ -n "$elements" ] || fail "$what: no rows in $title"
    [ "$elements" = "$years" ] || wrong "$what: the years grid of $title is out of step with its element grid"
}

first_rows=$(plan_rows_of 'Voorbeeld')
second_rows=$(plan_rows_of 'Tweede')
[ -n "$first_rows" ] && [ -n "$second_rows" ] || fail "the two plan windows are not both in sight"
# Copied in the first plan (its own 57.01), pasted in the second on VW.01.
click_code_in 'Voorbeeld' '57.01'
keys ctrl+c
sleep 0.5
fail_if_asked "copying 57.01 asked something"
click_code_in 'Tweede' 'VW.01'
keys ctrl+v
sleep 1.5
fail_if_asked "the paste into the second plan asked something"
shot second-pasted
[ "$(plan_rows_of 'Tweede')" -gt "$second_rows" ] || wrong "ctrl+v in the second plan pasted nothing there"
[ "$(plan_rows_of 'Voorbeeld')" = "$first_rows" ] || wrong "ctrl+v in the second plan changed the first plan"
expect_plan_in_step 'Tweede' "after the paste"
keys ctrl+z
sleep 1
[ "$(plan_rows_of 'Tweede')" = "$second_rows" ] || wrong "ctrl+z in the second plan did not undo its paste"
[ "$(plan_rows_of 'Voorbeeld')" = "$first_rows" ] || wrong "ctrl+z in the second plan changed the first plan"
expect_plan_in_step 'Tweede' "after the undo"
keys ctrl+y
sleep 1
[ "$(plan_rows_of 'Tweede')" -gt "$second_rows" ] || wrong "ctrl+y in the second plan did not redo its paste"
[ "$(plan_rows_of 'Voorbeeld')" = "$first_rows" ] || wrong "ctrl+y in the second plan changed the first plan"
expect_plan_in_step 'Tweede' "after the redo"
click_code_in 'Tweede' 'VW.02'
keys ctrl+g
wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || fail "Ctrl+G in the second plan opened no element window"
probe | grep -E '^control .*"txtCode"' | grep -q 'text="VW.02"' || wrong "Ctrl+G in the second plan opened another element than its VW.02"
close_element_window

if [ "${#WRONG[@]}" -gt 0 ]; then
    printf '  %s\n' "${WRONG[@]}" >&2
    fail "${#WRONG[@]} keys acted on another window or row than the one the user sees selected"
fi
program_running || fail "the program ended"
