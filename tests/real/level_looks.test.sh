#!/usr/bin/env bash
# Extra > Niveau's on the example plan: level 3 made red, bold and 12 pt with
# real clicks and keys, through the window's "Opmaak" dialog, the colour
# dialog and the font dialog. The font label names the family the font dialog
# showed; after OK both grids of the plan window show level 3's rows in the
# new look, every other row keeps the look it had (levels 1 and 2 bold), no
# amount of the years grid is cut, and so it stays after a view switch, with
# rows as high as their fonts need. The plan saves the new look of level 3
# only, and the window reads the chosen family back from it.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

# "<row> <outline level> <look>" of each shown data row of a grid.
row_looks()
{
    grid_lines "$1" | awk '$2 != "0" { for (i = 1; i <= NF; i++) if ($i ~ /^look=/) look = substr($i, 6); print $2, substr($3, 7), look }'
}
# "<row> <outline level> <look in the element grid> <look in the years grid>".
both_looks() { LC_ALL=C join <(row_looks vsPlan | awk '{ print $1, $2, $3 }' | LC_ALL=C sort) <(row_looks vsTaken | awk '{ print $1, $3 }' | LC_ALL=C sort); }

# The screen middle "x y" of the shown text box that holds this text.
text_box_middle()
{
    probe | grep -m1 -E "^control QLineEdit \"[^\"]*\" screen=[-0-9,]+ text=\"$1\"" |
        sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' | awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'
}
label_text() { probe | grep -m1 "^label \"$1\"" | sed -E 's/.* text="([^"]*)"$/\1/'; }

# The font dialog's three boxes, left to right: family, style and size.
font_boxes() { probe | awk '/^window QFontDialog/ { inside = 1; next } /^window / { inside = 0 } inside && /^control QLineEdit "" /'; }
font_box_place() { font_boxes | sed -n "$1p" | sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' | awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'; }
font_box_text() { font_boxes | sed -n "$1p" | sed -E 's/.* text="([^"]*)".*/\1/'; }

levels_field() { probe | grep -m1 '^grid .* in "Niveaus"' | tr ' ' '\n' | sed -n "s/^$1=//p"; }
stored_look() { sqlite3 "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "SELECT mOpmaak FROM Niveau WHERE nNiveau = $1"; }

open_example_maximised
expand_row_of_code 'VW.01'
settle
shot before
before=$(both_looks)
echo "$before" > "$ARTEFACTS/looks-before.txt"
for level in 0 1; do
    echo "$before" | awk -v l="$level" '$2 == l' | grep -q . || fail "no row of level $((level + 1)) in sight"
    echo "$before" | awk -v l="$level" '$2 == l && ($3 !~ /,bold,/ || $4 !~ /,bold,/)' | grep -q . &&
        fail "level $((level + 1)) is not bold to begin with"
done
echo "$before" | awk '$2 == 2' | grep -q . || fail "no row of level 3 in sight"
level1=$(stored_look 1)
level2=$(stored_look 2)

keys alt+e n
wait_window '^Niveaus$' >/dev/null
wait_probe '^grid .* in "Niveaus" visible=1'
shot levels

# Level 3's sample: its row by a click on the description, along the row to
# "Opmaak", F2 for the cell's button.
places=$(probe | grep -m1 '^places "vsNiveaus"')
row3=$(sed -E 's/.* rows .*\b3:([0-9]+).*/\1/' <<<"$places")
col1=$(sed -E 's/.* cols .*\b1:([0-9]+).*/\1/' <<<"$places")
click_at "$col1" "$row3"
press_until Right 3 '[ "$(levels_field colkey)" = sOpmaak ]' || fail "the keys did not reach the Opmaak column"
[ "$(levels_field row)" = 3 ] || fail "the click did not make level 3 current"
keys F2
wait_probe '^modal "Opmaak"' 10
shot opmaak

# The fore colour: the colour dialog, red typed as its HTML code.
click_at $(control_middle cmdColor1)
wait_probe '^modal "Kleur selecteren"' 10
click_at $(text_box_middle '#000000')
keys ctrl+a
type_text '#ff0000'
shot colour
click_at $(button_middle OK)
wait_probe '^modal "Opmaak"' 10

# The font: style "Bold" through the style box's arrow keys, 12 typed as size.
click_at $(control_middle cmdFont)
wait_probe '^modal "Lettertype selecteren"' 10
click_at $(font_box_place 2)
keys Home
press_until Down 15 '[ "$(font_box_text 2)" = Bold ]' ||
    fail "no style Bold in the font dialog (it shows '$(font_box_text 2)')"
click_at $(font_box_place 3)
keys ctrl+a
type_text 12
family=$(font_box_text 1)
note "the font dialog shows '$family' '$(font_box_text 2)' '$(font_box_text 3)'"
[ -n "$family" ] || fail "the font dialog shows no family"
shot font
click_at $(button_middle OK)
wait_probe '^modal "Opmaak"' 10
shot opmaak-chosen
label=$(label_text labLettertype)
[ "$label" = "$family, 12 punts" ] || fail "the font label shows '$label' after '$family' 12 was chosen"

keys alt+o
wait_probe '^modal "Niveaus"' 10
shot levels-chosen
keys alt+o
wait_for 100 '! probe | grep -q "^window .*title=\"Niveaus\" visible=1"' || fail "OK did not close the levels window"
settle
shot after
after=$(both_looks)
echo "$after" > "$ARTEFACTS/looks-after.txt"
places_after=$(grid_rows vsPlan)

# Level 3 in its new look in both grids, every other row as it was.
wrong=$(LC_ALL=C join <(echo "$before") <(echo "$after") | awk '
    $2 == 2 { if ($6 != "12,bold,#ff0000" || $7 != "12,bold,#ff0000") print "level 3 row " $1 ": " $6 " / " $7; next }
    $3 != $6 || $4 != $7 { print "level " $2 + 1 " row " $1 ": " $3 " / " $4 " became " $6 " / " $7 }')
[ -z "$wrong" ] || fail "looks after the change (element grid / years grid): $wrong"
cut=$(grid_field vsTaken cut)
[ -z "$cut" ] || fail "the years grid cuts the amounts of columns $cut"

# A view switch builds both grids anew: the same looks, and still no amount cut.
choose_view Aantallen
choose_view Bedragen
settle
shot switched
switched=$(both_looks)
[ "$switched" = "$after" ] || { diff <(echo "$after") <(echo "$switched") | head -20 >&2; fail "the looks changed with a view switch"; }
cut=$(grid_field vsTaken cut)
[ -z "$cut" ] || fail "after a view switch the years grid cuts the amounts of columns $cut"
# The rows as high as before the switch: level 3's larger font is not clipped.
[ "$(grid_rows vsPlan)" = "$places_after" ] ||
    { diff <(echo "$places_after") <(grid_rows vsPlan) | head -10 >&2; fail "after a view switch the rows stand at other heights"; }
expect_grids_in_step "after a view switch"

keys ctrl+s
[ "$(stored_look 1)" = "$level1" ] || fail "level 1 was stored as $(stored_look 1)"
[ "$(stored_look 2)" = "$level2" ] || fail "level 2 was stored as $(stored_look 2)"
third=$(stored_look 3)
for item in "FNM=$family" FSZ=1200 FBD=Y CFR=255; do
    [[ "$third" == *"[$item]"* ]] || fail "level 3 was stored as $third, without [$item]"
done

# Read back from the plan: level 3's "Opmaak" names the chosen family again.
keys alt+e n
wait_window '^Niveaus$' >/dev/null
wait_probe '^grid .* in "Niveaus" visible=1'
click_at "$col1" "$row3"
press_until Right 3 '[ "$(levels_field colkey)" = sOpmaak ]' || fail "the keys did not reach the Opmaak column again"
keys F2
wait_probe '^modal "Opmaak"' 10
shot opmaak-again
label=$(label_text labLettertype)
[ "$label" = "$family, 12 punts" ] || fail "reopened, the font label shows '$label', not '$family, 12 punts'"
keys alt+a
wait_probe '^modal "Niveaus"' 10
# Annuleren after a cell button asks whether to drop the changes: Ja.
keys alt+a
wait_probe '^window QMessageBox .*active=1' 10
keys alt+j
wait_for 100 '! probe | grep -q "^window .*title=\"Niveaus\" visible=1"' || fail "Annuleren did not close the levels window"
program_running || fail "the program ended"
