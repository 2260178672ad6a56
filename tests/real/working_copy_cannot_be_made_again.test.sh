#!/usr/bin/env bash
# The program's private temporary folder is removed while a plan is open and
# a file takes its name, so that the working copy cannot be made again. An
# edit then says so, naming the file in the folder's place, and says plainly
# that it was not taken: the entry stays in its editor, and dropped, the cell
# shows what it showed before, not the text the file does not hold.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

open_example_maximised
keys ctrl+j
remove_private_temp_folder
echo "in de weg" >"$folder"
before=$(cell_text VW Omschrijving)

click_at $(cell_middle VW Omschrijving)
type_text Anna
keys Return
wait_for 100 'probe | grep -q "^modal \"[^\"]"' || fail "the edit said nothing"
said=$(probe | grep -m1 '^label "qt_msgbox_label"')
shot told-copy
[[ "$said" == *'Kan de werkkopie van de begroting'*'niet opnieuw maken!'* ]] || fail "first told: $said"
# What stands in the folder's place is named, not a folder moved away.
[[ "$said" == *"Op de plaats van de map '$folder/' staat een bestand in plaats van een map."* ]] ||
    fail "not told that a file stands where the folder was: $said"
keys Return
wait_for 100 'probe | grep -q "qt_msgbox_label.*De wijziging is niet in de begroting opgenomen"' ||
    fail "not told that the edit was not taken: $(probe | grep -m1 '^label "qt_msgbox_label"')"
shot told-not-taken
keys Return
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "a message stays"
# The entry stays in its editor, to be tried again or dropped; dropped
# (Escape), the cell shows what the plan holds.
[ "$(grid_field vsPlan editing)" = 1 ] || fail "the refused entry left its editor"
keys Escape
[ "$(cell_text VW Omschrijving)" = "$before" ] ||
    fail "the cell shows '$(cell_text VW Omschrijving)', which the plan does not hold; it showed '$before'"
rm -f "$folder"
kill_program
