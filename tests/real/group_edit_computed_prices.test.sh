#!/usr/bin/env bash
# "Wijzigen selectie" on the price of actions whose price is computed: the
# example's GEV01 to GEV06 under 21.01 (each the sum of its budget lines, so
# the grid refuses a price typed there), each chosen by a Ctrl+click on its
# row header, Ctrl+M, "Prijs / Eh" 10 with "+ %", Alt+W. The window says it
# left the six rows out; the saved file (Ctrl+S, read with sqlite3) holds
# every action's price and cost as its children add them up, as before; a
# later change under GEV01 (M1.03 55 -> 56 typed in the grid) works GEV01
# out from its children, nothing taken back. Then the same on the resource
# M1.03 under GEV06, which keeps a price of its own: raised 10 %, no word.
# The figures are typed in the notation of the locale the test runs in.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

SEP=$(decimal_char)
start_session
PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
ACTIONS="104 114 124 132 140 148"
stored() { sqlite3 "$PLAN" "$1"; }
figures() { stored "SELECT group_concat(printf('%s:%.4f/%.4f', sCode, dPrijs, dKosten), ' ') FROM Element WHERE ID_Element IN (${ACTIONS// /,}) ORDER BY ID_Element"; }
# "Wijzigen selectie" on the selected rows: 10 "+ %" on "Prijs / Eh", Alt+W;
# TOLD holds the message the program showed then (empty for none), closed by
# Return.
TOLD=""
raise_selected_price()
{
    local row i
    TOLD=""
    keys ctrl+m
    wait_active '^Wijzigen selectie$' || fail "the group-edit window did not take the keyboard"
    wait_probe '^row 1 .*\| Code \|' 10
    row=$(edit_row_of 'Prijs / Eh')
    [ -n "$row" ] || fail "no row 'Prijs / Eh' in the group-edit window"
    for ((i = $(edit_field row); i < row; ++i)); do keys Down; done
    type_text 10
    keys Return Right F2
    for ((i = 0; i < 5; ++i)); do keys Down; done
    keys Return
    shot "group-edit-filled"
    keys alt+w
    if wait_for 50 'probe | grep -q "^modal \"[^\"]"'; then
        TOLD=$(probe | grep qt_msgbox_label | head -1 | sed -E 's/.* text="([^"]*)".*/\1/')
        keys Return
        wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the message did not close"
    fi
    keys alt+s
    wait_for 50 '! probe | grep -q "^window .*title=\"Wijzigen selectie\" visible=1"' ||
        fail "Alt+S did not close the group-edit window"
}

expect_balanced "$PLAN" "the example as shipped"
before=$(figures)
open_plan_maximised "$PLAN"
keys ctrl+j  # the years grid out of the way
expand_row_of_code VW.01
expand_row_of_code 21.01
header=$(place_of vsPlan cols 0)
first=1
for code in GEV01 GEV02 GEV03 GEV04 GEV05 GEV06; do
    read -r _ y < <(cell_middle "$code" Omschrijving)
    if ((first)); then click_at "$header" "$y"; else click_with_key ctrl "$header" "$y"; fi
    first=0
done
wait_for 50 'probe | grep -q "selectie : 6 van "' || fail "six actions are not selected: $(probe | grep -E '^status' | head -2)"
shot selected
raise_selected_price
shot raised
[ "$TOLD" = "Er zijn 6 rijen overgeslagen: de cel kan daar niet worden gewijzigd." ] ||
    fail "after Wijzig on six computed prices the program said '$TOLD'"
[ "$(shown_text GEV01 'Prijs / Eh')" = "59${SEP}20" ] || fail "GEV01 shows $(shown_text GEV01 'Prijs / Eh'), not 59${SEP}20"
save_plan "$PLAN"
after=$(figures)
[ "$after" = "$before" ] || fail "the group edit changed computed prices: $before -> $after"
expect_balanced "$PLAN" "after the group edit"

# A later change under GEV01 works it out from its children: 60 at 56.
expand_row_of_code GEV01
expand_row_of_code B30.01
click_at $(cell_middle M1.03 'Prijs / Eh')
keys F2
wait_probe 'editing=1 .*holder="vsPlan"' 10
keys End shift+Home
type_text 56
keys Return
save_plan "$PLAN"
gev01=$(stored "SELECT printf('%.2f/%.2f', dPrijs, dKosten) FROM Element WHERE ID_Element = 104")
[ "$gev01" = 60.00/87000.00 ] || fail "after M1.03 at 56 GEV01 stores $gev01, not 60.00/87000.00"
expect_balanced "$PLAN" "after M1.03 at 56"

# An own price is raised, without a word.
select_row_of_code M1.03
raise_selected_price
[ -z "$TOLD" ] || fail "raising an own price said '$TOLD'"
save_plan "$PLAN"
price=$(stored "SELECT printf('%.2f', dPrijs) FROM Element WHERE ID_Element = 106")
[ "$price" = 61.60 ] || fail "M1.03 at 56 + 10 % stores $price, not 61.60"
expect_balanced "$PLAN" "after M1.03 + 10 %"

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
