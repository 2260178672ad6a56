#!/usr/bin/env bash
# The program's private temporary folder, with the working copy of the open
# plan in it, is removed while the plan is open (as a cleaner of temporary
# folders does with files untouched for days) after a row was deleted. Ctrl+S
# makes the working copy again from the open plan, says so, and writes the
# deletion into the plan's file; the program then ends without a question.
source "$(dirname "$0")/session.sh"
open_example
plan="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
elements() { sqlite3 "$plan" "SELECT COUNT(*) FROM Element"; }
before=$(elements)

keys Down Delete
wait_for 50 'probe | grep -q "qt_msgbox_label.* text=\"Verwijderen "' ||
    fail "Del asked nothing: $(probe | grep qt_msgbox_label | head -1)"
keys alt+j
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the question of Del stays"
shot deleted

remove_private_temp_folder

keys ctrl+s
wait_for 100 'probe | grep -q "^modal \"[^\"]"' || fail "Ctrl+S said nothing of the working copy"
said=$(probe | grep -m1 '^label "qt_msgbox_label"')
shot told
[[ "$said" == *'was verwijderd'*'is opnieuw gemaakt uit de geopende begroting'* ]] || fail "Ctrl+S said: $said"
keys Return
wait_for 100 '[ "$(elements)" -lt "$before" ]' || fail "the deletion did not reach the plan's file ($(elements) of $before elements)"
fail_if_asked "Ctrl+S asked or told more: $(probe | grep -m1 '^label "qt_msgbox_label"')"
[ "$(sqlite3 "$plan" "PRAGMA integrity_check")" = ok ] || fail "the saved plan is damaged"
ls "$folder"/Kw4*.tmp >/dev/null || fail "the working copy was not made again"
shot saved

keys alt+b a
wait_program_exit 30
[ "$EXIT_CODE" = 0 ] || fail "the program ended with code $EXIT_CODE"
[ "$(elements)" -lt "$before" ] || fail "the deletion was lost at the end"
note "$before elements before, $(elements) saved"
