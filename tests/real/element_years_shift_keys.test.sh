#!/usr/bin/env bash
# The years tab of the element window by keys alone: in GEV06 (every 10 years from
# 2030, no end year) the occurrence 2040 is moved to 2042 by F2 in its
# "-> naar" cell. The occurrences after it follow (2052, 2062, ...), rows
# are added at the end up to 2030 + 10 x 100, and the edited row stays in
# sight, not the last row the recomputation added. Ok and Ctrl+S store the
# shift as "2040-2042;" and nothing else of the cycle. A quantity typed
# there is stored; "abc" is refused with a word.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

years_row() { grid_lines vsJaren | grep -E "^row $1 " | head -1; }
# Columns of GEV06's cycle as the plan file holds them.
cycle() { sqlite3 "$PLAN_FILE" "SELECT $1 FROM Cyclus WHERE ID_Element = 140"; }
# Ok by Alt+O and Space, and the plan saved.
ok_and_save()
{
    keys alt+o
    probe | grep -q '^focus QPushButton "cmdOK"' || fail "Alt+O did not reach Ok: $(probe | grep '^focus')"
    keys space
    wait_for 50 '! probe | grep -q "^window .*title=\"Eigenschappen"' || fail "Ok left the element window open"
    save_plan "$PLAN_FILE"
}
cell() { years_row "$1" | awk -F' [|] ' -v n="$2" '{ print $(n + 1) }' | sed 's/ *$//'; }

open_example_maximised
PLAN_FILE="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
before=$(cycle "nCyclus, nType, nStartjaar, nEindjaar, mOverslaan, mJaren, mAantallen")
expand_row_of_code VW.01
expand_row_of_code 21.01
click_row_of_code GEV06
keys ctrl+g
wait_probe '^modal "Eigenschappen Actie' 10
[ "$(cell 2 2)" = 2040 ] || fail "the second occurrence of GEV06 is $(cell 2 2), not 2040"

# The keyboard into the years grid by Tab, onto the first year, then to
# 2040's "-> naar".
tab_to vsJaren
keys ctrl+Home Right
[ "$(grid_field vsJaren row),$(grid_field vsJaren col)" = 1,1 ] ||
    fail "Ctrl+Home, Right put the years grid on row $(grid_field vsJaren row), column $(grid_field vsJaren col), not on the first year"
keys Down Right F2
type_text 2042
keys Return
wait_for 50 '[ "$(cell 3 2)" = 2052 ]' || fail "after the shift to 2042 the next occurrence is $(cell 3 2), not 2052"
[ "$(cell 2 3)" = 2042 ] || fail "the row of 2040 shows the target '$(cell 2 3)', not 2042"
rows=$(grid_field vsJaren rows)
# 2030, 2040 -> 2042, then 2052 .. 3022: 100 rows and the header.
[ "$rows" = 101 ] || fail "the list holds $((rows - 1)) years after the shift, not 100"
row_y=$(years_row 2 | sed -E 's/.* y=(-?[0-9]+) .*/\1/')
[ "$row_y" -ge 0 ] || { shot shifted; fail "the row moved to 2042 is out of sight after the recomputation"; }
note "2040 moved to 2042, the following years follow and the row stays in sight"

ok_and_save
[ "$(cycle mOpschuiven)" = "2040-2042;" ] ||
    fail "the shift was stored as '$(cycle mOpschuiven)'"
[ "$(cycle "nCyclus, nType, nStartjaar, nEindjaar, mOverslaan, mJaren, mAantallen")" = "$before" ] ||
    fail "the cycle changed beyond its shift"

# A quantity typed into 2052's "Aantal" and left open when Ok is clicked is
# stored, as Return would store it.
keys ctrl+g
wait_probe '^modal "Eigenschappen Actie' 10
tab_to vsJaren
keys ctrl+Home Right Right Right Down Down F2 ctrl+a
[ "$(cell 3 2)" = 2052 ] && [ "$(grid_field vsJaren current)" = "\"Aantal\"" ] && [ "$(grid_field vsJaren editing)" = 1 ] ||
    fail "the keys opened no editor on 2052's Aantal: row $(grid_field vsJaren row), '$(grid_field vsJaren current)'"
type_text 3
click_at $(button_middle "&Ok")
wait_for 50 '! probe | grep -q "^window .*title=\"Eigenschappen"' || fail "a click on Ok left the element window open"
save_plan "$PLAN_FILE"
quantities=$(cycle mAantallen)
[[ "$quantities" == *"2052:3;"* ]] || fail "the quantity left open when Ok was clicked was dropped: mAantallen '$quantities'"

# A quantity that is no number is refused with a word and never stored: the
# entry went without one.
keys ctrl+g
wait_probe '^modal "Eigenschappen Actie' 10
tab_to vsJaren
keys ctrl+Home Right Right Right Down Down F2 ctrl+a
[ "$(grid_field vsJaren editing)" = 1 ] || fail "F2 opened no editor on 2052's Aantal"
type_text abc
keys Return
wait_for 30 '[ -n "$(asked)" ]' || { shot abc_taken; fail "'abc' as a quantity was not refused with a message"; }
[ "$(asked)" = "Er is geen geldig getal ingevoerd!" ] || fail "'abc' as a quantity was refused with '$(asked)'"
keys Return
wait_for 30 '[ -z "$(asked)" ]' || fail "Return did not close the message"
# The refused text stays in its editor, which Escape gives up.
if [ "$(grid_field vsJaren editing)" = 1 ]; then
    keys Escape
    wait_for 30 '[ "$(grid_field vsJaren editing)" = 0 ]' || fail "Escape did not close the editor of the refused quantity"
fi
probe | grep -q '^modal "Eigenschappen Actie' || fail "the element window closed with the refused quantity"
ok_and_save
[ "$(cycle mAantallen)" = "$quantities" ] ||
    fail "the refused 'abc' changed mAantallen from '$quantities' to '$(cycle mAantallen)'"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
