#!/usr/bin/env bash
# Opslaan als onto a file that cannot be written (marked read-only) fails:
# the window stays on the plan's own file, by its title, and Ctrl+S then
# writes the work there; the read-only file keeps what it held.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

open_example
plan="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
copy="$PROGRAM_HOME/Voorbeelden/Kopie.mjp"
cp "$plan" "$copy"
chmod 0444 "$copy"
copied=$(md5sum <"$copy")

keys Down Right Right F2
type_text "Werk van vandaag"
keys Return
wait_probe '\| Werk van vandaag \|' 10
wait_probe '^sub "Begroting Voorbeeld \*"' 10

save_as_name Kopie
# Replacing it is asked, then that it cannot be written, with the offer of
# another name: Ja, then Nee.
wait_for 100 'probe | grep -q "qt_msgbox_label.*bestaat al"' || fail "no question whether to replace Kopie.mjp"
keys alt+j
wait_for 100 'probe | grep -q "qt_msgbox_label.*kan niet worden opgeslagen"' ||
    fail "not told that Kopie.mjp cannot be written: $(probe | grep -m1 qt_msgbox_label)"
shot not-written
keys alt+n
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "a message stays"
sub=$(probe | grep -m1 '^sub ')
[[ "$sub" == 'sub "Begroting Voorbeeld *"'* ]] || fail "after the failed Opslaan als the window shows $sub"

keys ctrl+s
fail_if_asked "Ctrl+S asked or told: $(probe | grep -m1 qt_msgbox_label)"
wait_for 100 '[ "$(sqlite3 "$plan" "SELECT COUNT(*) FROM Element WHERE mOmschrijving = '"'Werk van vandaag'"'")" = 1 ]' ||
    fail "Ctrl+S did not write the work into the plan's own file"
[ "$(md5sum <"$copy")" = "$copied" ] || fail "the read-only Kopie.mjp changed"
probe | grep -q '^sub "Begroting Voorbeeld"' || fail "after Ctrl+S the window shows $(probe | grep -m1 '^sub ')"
keys alt+b a
expect_clean_exit
