#!/usr/bin/env bash
# Ctrl+V pastes into the number boxes of the element window, as Shift+Insert
# and the box's own menu do: a figure copied by Ctrl+C from the grid's cell
# editor goes into Prijs and Factor of resource M1.03, and is stored rounded
# as a typed one (a half to the even neighbour), read back with sqlite3.
# The figures are in the notation of the locale the test runs in.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

ELEMENT=106  # the first M1.03 (price 55, factor 0,8)
case "${LC_ALL:-${LANG:-C}}" in
nl*) comma=, ;;
*) comma=. ;;
esac
same_number() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN { exit !(b != "" && a + 0 == b + 0) }'; }

# The figure onto the clipboard: typed into the price cell's editor,
# selected, Ctrl+C, and the edit dropped by Escape.
copy_figure()
{
    click_at $(cell_middle M1.03 'Prijs / Eh')
    keys F2
    wait_probe 'editing=1 .*holder="vsPlan"' 10
    keys End shift+Home
    type_text "$1"
    keys ctrl+a ctrl+c Escape
    wait_probe 'editing=0 .*holder="vsPlan"' 10
}

# Ctrl+V into one box of the element window (Ctrl+G), Tab, Ok, Ctrl+S. Alt+O
# is shared in the window (as Alt+S is): it takes the keyboard to Ok, which
# Space presses.
paste_into()
{
    local box=$1 figure=$2
    keys ctrl+g
    wait_probe '^modal "Eigenschappen' 10
    tab_to "$box"
    keys ctrl+v
    control_line "$box" | grep -qF "text=\"$figure\"" || fail "Ctrl+V did not paste $figure into $box: $(control_line "$box")"
    shot "pasted-$box"
    keys Tab alt+o
    probe | grep -q '^focus QPushButton "cmdOK"' || fail "Alt+O did not reach Ok: $(probe | grep '^focus')"
    keys space
    wait_for 100 '! probe | grep -q "^window QDialog \"frmObject\""' || fail "Ok did not close the element window"
    keys ctrl+s
    fail_if_asked "Ctrl+S asked a question"
}

open_example_maximised
PLAN_FILE="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
keys ctrl+j
for code in VW.01 21.01 GEV01 B30.01; do expand_row_of_code "$code"; done
click_row_of_code M1.03
wait_for 100 'grid_lines vsPlan | grep -q "^row $(current_plan_row) .*data=MDL$ELEMENT|"' ||
    fail "the current row is not element $ELEMENT: $(grid_head vsPlan)"

copy_figure "2${comma}585"
paste_into txtPrijs "2${comma}585"
price=$(sqlite3 "$PLAN_FILE" "SELECT dPrijs FROM Element WHERE ID_Element = $ELEMENT")
same_number 2.59 "$price" || fail "the pasted price 2${comma}585 was stored as $price, not 2.59"

copy_figure "0${comma}6255"
paste_into txtHoeveelheid "0${comma}6255"
factor=$(sqlite3 "$PLAN_FILE" "SELECT dHoeveelheid FROM Koppel WHERE ID_Child = $ELEMENT")
same_number 0.626 "$factor" || fail "the pasted factor 0${comma}6255 was stored as $factor, not 0.626"
price=$(sqlite3 "$PLAN_FILE" "SELECT dPrijs FROM Element WHERE ID_Element = $ELEMENT")
same_number 2.59 "$price" || fail "copying a figure in the grid changed the price to $price"

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
