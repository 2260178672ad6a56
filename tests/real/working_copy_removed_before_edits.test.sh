#!/usr/bin/env bash
# The program's private temporary folder, with the working copy of the open
# plan in it, is removed before any edit (as a cleaner of temporary folders
# does). The first edit makes the working copy again and says so; then a
# text typed over (VW's Omschrijving), a quantity typed over (GEV03's
# Hoeveelheid) and a deletion (GEV06, Ja) each show in the grid, and Ctrl+S
# writes all three into the plan's file, and so does an edit after the save:
# "nothing lost" is true, and the window shows only what the file holds.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

stored() { sqlite3 "$plan" "SELECT $1 FROM Element WHERE ID_Element = $2"; }
# A shown quantity as a whole number: "1.500,000", "1,500.000" and "1500" alike.
whole() { tr -d '.,' <<<"$1" | sed -E 's/^([0-9]+)000$/\1/'; }

open_example_maximised
plan="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
# The years overview off (Ctrl+J), so that every column is in sight.
keys ctrl+j

remove_private_temp_folder

click_at $(cell_middle VW Omschrijving)
type_text Anna
keys Return
wait_for 100 'probe | grep -q "^modal \"[^\"]"' || fail "the first edit after the removal said nothing of the working copy"
said=$(probe | grep -m1 '^label "qt_msgbox_label"')
shot told
[[ "$said" == *'was verwijderd'*'is opnieuw gemaakt uit de geopende begroting'* ]] || fail "the edit said: $said"
keys Return
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the notice stays"
ls "$folder"/Kw4*.tmp >/dev/null || fail "the working copy was not made again"
[ "$(cell_text VW Omschrijving)" = Anna ] || fail "VW's Omschrijving shows '$(cell_text VW Omschrijving)', not Anna"

click_row_of_code VW.01
walk_to_code GEV03
click_at $(cell_middle GEV03 Hoeveelheid)
type_text 1500
keys Return
fail_if_asked "the quantity asked or told: $(probe | grep -m1 '^label "qt_msgbox_label"')"
[ "$(whole "$(cell_text GEV03 Hoeveelheid)")" = 1500 ] ||
    fail "GEV03's Hoeveelheid shows '$(cell_text GEV03 Hoeveelheid)', not 1500"

walk_to_code GEV06
rows_of_gev06=$(grid_lines vsPlan | grep -cF '| GEV06 |')
select_row_of_code GEV06
keys Delete
wait_for 50 'probe | grep -q "qt_msgbox_label.* text=\"Verwijderen "' ||
    fail "Del asked nothing: $(probe | grep qt_msgbox_label | head -1)"
keys alt+j
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the question of Del stays"
[ "$(grid_lines vsPlan | grep -cF '| GEV06 |')" -lt "$rows_of_gev06" ] || fail "GEV06 stays in the grid after Ja"
shot edited

keys ctrl+s
fail_if_asked "Ctrl+S asked or told: $(probe | grep -m1 '^label "qt_msgbox_label"')"
wait_for 100 '! probe | grep -q "^sub \"[^\"]*\*\""' || fail "Ctrl+S left the plan changed: $(probe | grep '^sub')"
[ "$(stored mOmschrijving 101)" = Anna ] || fail "the file holds '$(stored mOmschrijving 101)' for VW, not Anna"
[ "$(stored "CAST(dAantal AS INTEGER)" 124)" = 1500 ] || fail "the file holds $(stored dAantal 124) for GEV03, not 1500"
[ "$(sqlite3 "$plan" "SELECT COUNT(*) FROM Element WHERE ID_Element = 140")" = 0 ] ||
    fail "GEV06 (140) is still in the file"
[ "$(sqlite3 "$plan" "PRAGMA integrity_check")" = ok ] || fail "the saved plan is damaged"
shot saved

# An edit after the save reaches the file as well.
# GEV05 stands just above where GEV06 stood, in sight.
click_at $(cell_middle GEV05 Hoeveelheid)
type_text 1600
keys Return
fail_if_asked "the later quantity asked or told: $(probe | grep -m1 '^label "qt_msgbox_label"')"
[ "$(whole "$(cell_text GEV05 Hoeveelheid)")" = 1600 ] ||
    fail "GEV05's Hoeveelheid shows '$(cell_text GEV05 Hoeveelheid)', not 1600"
keys ctrl+s
wait_for 100 '! probe | grep -q "^sub \"[^\"]*\*\""' || fail "the second Ctrl+S left the plan changed"
[ "$(stored "CAST(dAantal AS INTEGER)" 132)" = 1600 ] || fail "the file holds $(stored dAantal 132) for GEV05, not 1600"

keys alt+b a
wait_program_exit 30
[ "$EXIT_CODE" = 0 ] || fail "the program ended with code $EXIT_CODE"
note "VW '$(stored mOmschrijving 101)', GEV03 $(stored dAantal 124), GEV05 $(stored dAantal 132), GEV06 gone"
