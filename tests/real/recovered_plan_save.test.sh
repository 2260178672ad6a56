#!/usr/bin/env bash
# A recovered plan is a changed plan without a file of its own: after a kill
# and "Ja", Ctrl+S asks for a file in the last plan folder (here the shipped
# Voorbeelden) with an empty name. The shipped example there is replaced only
# after the program's question, whether its name is typed with or without
# the extension; "Nee" (the default) keeps it and shows the dialog again. A
# new name saves the recovered plan there, and the example stays as shipped.
source "$(dirname "$0")/session.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
start_session
EXAMPLES="$PROGRAM_HOME/Voorbeelden"
PLAN="$EXAMPLES/Voorbeeld.mjp"

edit_plan_and_crash "$PLAN"
shipped=$(cd "$EXAMPLES" && md5sum -- *)

start_program
wait_dialog_in_front 60 >/dev/null
probe | grep -q '^label .*text="Er is een reservekopie van een Tarvo4 begroting aangetroffen!' ||
    fail "not the recovery question: $(probe | grep '^label')"
keys alt+j
wait_main_window
wait_probe '^sub "Begroting <nog niet opgeslagen>' 30
wait_probe '\| Hersteld complex \|' 10
settle
shot recovered

# The dialog asks for a file with an empty name (a plan without a file of
# its own has no name to propose).
save_dialog()
{
    wait_probe '^modal "Selecteer een begroting"' 20
    settle
}
keys ctrl+s
save_dialog
shot save-dialog
note "the dialog opens in $(probe | grep 'lookInCombo' | sed -E 's/.* text="([^"]*)".*/\1/')"
probe | grep -q '^control QLineEdit "fileNameEdit" .*text=""' ||
    fail "the dialog proposes a name: $(probe | grep 'fileNameEdit')"

# The example's name, without and with its extension: asked first, Nee keeps it.
for typed in "$EXAMPLES/Voorbeeld" "$EXAMPLES/Voorbeeld.mjp"; do
    keys ctrl+a
    type_text "$typed"
    keys Return
    wait_probe '^modal "Tarvo4"' 10
    probe | grep -q '^label .*text="Voorbeeld.mjp bestaat al. *Wilt u het bestand vervangen?"' ||
        fail "'$typed': not the question whether the example may be replaced: $(probe | grep '^label')"
    shot "asked-$(basename "$typed")"
    keys Return  # Nee, the default
    save_dialog
    probe | grep -q '^control QLineEdit "fileNameEdit" .*text="Voorbeeld.mjp"' ||
        fail "'$typed': the dialog does not come back on the name: $(probe | grep 'fileNameEdit')"
    [ "$(cd "$EXAMPLES" && md5sum -- *)" = "$shipped" ] || fail "'$typed': the shipped example was changed"
done
keys Escape
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the dialog stays after Escape"
probe | grep -q '^sub "Begroting <nog niet opgeslagen>' || fail "the recovered plan lost its state"

# A new name saves it there.
keys ctrl+s
save_dialog
type_text "$EXAMPLES/Hersteld"
keys Return
wait_probe '^sub "Begroting Hersteld' 30
fail_if_asked "a question came for a new name"
[ "$(sqlite3 "$EXAMPLES/Hersteld.mjp" "SELECT COUNT(*) FROM Element WHERE mOmschrijving = 'Hersteld complex'")" = 1 ] ||
    fail "the saved plan lacks the recovered edit"
[ "$(cd "$EXAMPLES" && md5sum -- $(ls | grep -v '^Hersteld\.mjp$'))" = "$shipped" ] ||
    fail "the shipped files beside the new plan changed"
shot saved
keys alt+b a
answer_nee_if_asked
expect_clean_exit
