#!/usr/bin/env bash
# Extra > Sorteercodes by keys and clicks, as a planner works in it:
#  - Alt with a letter that no button takes (Alt+N) is a command, never a
#    typed character: it starts no edit of the current cell, and in an open
#    editor it adds nothing to the text;
#  - the "Actief" check box is ticked and cleared by Space and by a click,
#    without a text editor, a message or the word "True"; a double click
#    ticks it twice (as any check box does);
#  - what was ticked is what the plan file holds after OK and Ctrl+S.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
source "$(dirname "$0")/sortcodes.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
open_sort_codes
shot opened

# The text of the "Actief" cell of a row (the third shown column).
active_of() { code_row "$1" | awk -F' \\| ' '{ print $4 }' | tr -d ' |'; }

code_row 1 | grep -q '| Discipline |' || fail "Discipline is not row 1: $(code_row 1)"
codes | grep -q 'row=1 .*current="Sorteercode"' || fail "the current cell is not the code of Discipline: $(codes)"

# Alt+N on the current cell, twice: no edit, the code stays.
keys alt+n alt+n
no_message "Alt+N"
codes | grep -q 'editing=0' || fail "Alt+N started an edit: $(codes)"
code_row 1 | grep -q '| Discipline |' || fail "Alt+N changed the code: $(code_row 1)"
# In an open editor Alt+N adds nothing; Escape drops the edit.
keys F2
wait_probe 'in "Sorteercodes" .*cols=8 .*editing=1' 10
keys End alt+n
probe | grep -q '^control QLineEdit .*text="Discipline"' ||
    fail "Alt+N typed into the editor: $(probe | grep '^control QLineEdit')"
keys Escape
wait_probe 'in "Sorteercodes" .*cols=8 .*editing=0' 10
code_row 1 | grep -q '| Discipline |' || fail "the code changed: $(code_row 1)"

# Space on "Actief" ticks and clears it.
keys Tab Tab
codes | grep -q 'row=1 .*current="Actief"' || fail "Tab did not walk to Actief: $(codes)"
before=$(active_of 1)
[ "$before" = True ] || fail "Discipline is not active at the start: '$before'"
keys space
no_message "Space"
codes | grep -q 'editing=0' || fail "Space opened an editor on the check box: $(codes)"
[ "$(active_of 1)" = False ] || fail "Space did not clear the check box: $(code_row 1)"
shot space-cleared
keys space
[ "$(active_of 1)" = True ] || fail "a second Space did not tick it again: $(code_row 1)"
# A letter is no value for a check box: nothing changes.
keys j
codes | grep -q 'editing=0' || fail "a letter opened an editor on the check box: $(codes)"
[ "$(active_of 1)" = True ] || fail "a letter changed the check box: $(code_row 1)"

# A click on the check box of row 2 clears it; a double click there ticks it
# twice, without an editor.
places=$(probe | grep -m1 '^places "vsSorteercode" in "Sorteercodes"')
col=$(codes | sed -E 's/.* colkey=([^ ]*).*/\1/')
[ "$col" = bActief ] || fail "the current column is not bActief but '$col'"
x=$(sed -E 's/.* cols (.*) rows.*/\1/' <<<"$places" | tr ' ' '\n' | awk -F: -v c="$(codes | sed -E 's/.* col=([0-9]+).*/\1/')" '$1 == c { print $2 }')
y=$(sed -E 's/.* rows (.*)/\1/' <<<"$places" | tr ' ' '\n' | awk -F: '$1 == 2 { print $2 }')
[ -n "$x" ] && [ -n "$y" ] || fail "no place for the check box of row 2: $places"
second=$(active_of 2)
[ "$second" = True ] || fail "row 2 is not active at the start: '$second'"
click_at "$x" "$y"
no_message "a click"
[ "$(active_of 2)" = False ] || fail "a click did not clear the check box: $(code_row 2)"
codes | grep -q 'row=2 .*editing=0' || fail "the click did not leave row 2 current without an editor: $(codes)"
double_click_at "$x" "$y"
no_message "a double click"
codes | grep -q 'editing=0' || fail "a double click opened an editor: $(codes)"
probe | grep -q '^control QLineEdit .*text="True"' && fail "a double click shows the word True"
[ "$(active_of 2)" = False ] || fail "a double click did not tick it twice: $(code_row 2)"
second_code=$(code_row 2 | awk -F' \\| ' '{ print $2 }' | tr -d ' |')
shot clicked

# OK, then the plan saved: the file holds what was ticked.
read -r x y < <(control_middle cmdOK)
click_at "$x" "$y"
wait_for 100 '! probe | grep -q "^window QDialog \"frmSorteerCodes\" .*visible=1"' || fail "OK did not close the window"
settle
keys ctrl+s
wait_for 100 '[ "$(sqlite3 "$PLAN" "SELECT bActief FROM SorteerCode WHERE sSorteerCode = '"'$second_code'"'")" = 0 ]' ||
    fail "the plan file does not hold the cleared check box of '$second_code'"
[ "$(sqlite3 "$PLAN" "SELECT bActief FROM SorteerCode WHERE sSorteerCode = 'Discipline'")" = 1 ] ||
    fail "Discipline is no longer active in the plan file"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
