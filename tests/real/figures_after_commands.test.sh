#!/usr/bin/env bash
# The figures saved are the figures the children add up to, after commands
# given with real keys, each checked in the saved file with sqlite3:
#  - 57.01 chosen by its first column, cut from VW.01 (Ctrl+X, Ja), pasted
#    on VW.02 (Ctrl+V) and saved (Ctrl+S): VW.01 stores 15.840 less, VW.02
#    15.840 more, and every building and the complex the sum of its parts;
#  - both undone (Ctrl+Z twice) and saved: the example's own figures again;
#  - "Actualiseren begroting" lists M2.12 at the library's new price; the
#    library's price changes once more while the list is shown; Vervangen
#    writes the price the list showed, and the roll-up reaches the complex.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

open_example_maximised
PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
LIBRARY="$PROGRAM_HOME/Biblio/Basis.mjb"

stored() { sqlite3 "$PLAN" "$1"; }
cost() { stored "SELECT printf('%.2f', dKosten) FROM Element WHERE sCode = '$1'"; }
# Ctrl+S, then the saved file holding what the plan shows.
save_until()
{
    local what=$1 condition=$2
    keys ctrl+s
    wait_for 200 "$condition" || fail "$what: the saved file does not hold it (VW.01 $(cost VW.01), VW.02 $(cost VW.02))"
    fail_if_asked "Ctrl+S asked a question"
}

[ "$(cost VW.01)" = 718057.86 ] || fail "the example's VW.01 stores $(cost VW.01)"
expand_row_of_code 'VW.01'
rows=$(plan_row_count)
select_row_of_code '57.01'
keys ctrl+x
wait_for 50 'probe | grep -q "^modal \"[^\"]"' || fail "Ctrl+X on the chosen 57.01 asked nothing"
probe | grep -q 'qt_msgbox_label.* text="Verwijderen ' || fail "Ctrl+X asked: $(probe | grep qt_msgbox_label | head -1)"
keys alt+j
wait_for 50 '[ "$(plan_row_count)" -lt "$rows" ]' || fail "Ctrl+X took no rows away"
select_row_of_code 'VW.02'
rows=$(plan_row_count)
keys ctrl+v
wait_for 50 '[ "$(plan_row_count)" -gt "$rows" ]' || fail "Ctrl+V on VW.02 pasted nothing"
fail_if_asked "the paste asked something"
shot cut-and-pasted
save_until "after the cut and paste" '[ "$(cost VW.02)" = 308865.47 ]'
[ "$(cost VW.01)" = 702217.86 ] || fail "after the cut VW.01 stores $(cost VW.01), its parts 702217.86"
[ "$(cost VW)" = 1544381.63 ] || fail "after the cut and paste the complex stores $(cost VW)"
expect_balanced "$PLAN" "after the cut and paste"

keys ctrl+z
settle
keys ctrl+z
save_until "after two undos" '[ "$(cost VW.02)" = 293025.47 ] && [ "$(cost VW.01)" = 718057.86 ]'
expect_balanced "$PLAN" "after two undos"

# ---- the price update, the library changing under its list ---------------------
sqlite3 "$LIBRARY" "UPDATE Element SET dPrijs = 99.25 WHERE sCode = 'M2.12' AND nType = 4" ||
    fail "the library could not be changed"
keys alt+e a
wait_window 'Actualiseren begroting' >/dev/null
wait_active '^Actualiseren begroting$'
keys alt+m
wait_for 100 'probe | grep -E "^tree \"trvElement\"" | grep -qE "M2\.12 +-> +42[.,]00 wordt 99[.,]25"' ||
    fail "the list does not show M2.12 at 99.25: $(probe | grep -E '^tree ')"
shot listed
sqlite3 "$LIBRARY" "UPDATE Element SET dPrijs = 120 WHERE sCode = 'M2.12' AND nType = 4" ||
    fail "the library could not be changed again"
keys alt+v
wait_for 100 'probe | grep -q "qt_msgbox_label.* text=\"Er zijn 1 prijzen geactualiseerd.\""' ||
    fail "Vervangen said: $(probe | grep qt_msgbox_label | head -1)"
keys Return
wait_no_window 'Actualiseren begroting'
save_until "after Vervangen" '[ -n "$(stored "SELECT 1 FROM Element WHERE sCode = '"'M2.12'"' AND dPrijs <> 42")" ]'
price=$(stored "SELECT dPrijs FROM Element WHERE sCode = 'M2.12'")
[ "$price" = 99.25 ] || fail "the list showed 99.25 for M2.12, the plan got $price"
expect_balanced "$PLAN" "after Vervangen"
program_running || fail "the program ended"
