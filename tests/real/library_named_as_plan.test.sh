#!/usr/bin/env bash
# A library file renamed to ".mjp" and named on the command line is refused
# as no plan, with the reason, and the file stays byte for byte as it was (it
# is not upgraded in place as a plan).
source "$(dirname "$0")/session.sh"
start_session
lib="$PROGRAM_HOME/Voorbeelden/Bibliotheek.mjp"
cp "$PROGRAM_HOME/Biblio/Basis.mjb" "$lib"
before=$(md5sum <"$lib")
start_program "$lib"
wait_for 300 'probe | grep -q "qt_msgbox_label"' || fail "the library named as a plan was opened without a word"
said=$(probe | grep -m1 '^label "qt_msgbox_label"')
shot told
[[ "$said" == *"Kan de brondatabase niet openen!"*"is een Tarvo4 basisbestand (bibliotheek) en geen Tarvo4 begroting."* ]] ||
    fail "the refusal says: $said"
keys Return
wait_main_window
settle
fail_if_asked "more was asked or told: $(probe | grep -m1 '^label "qt_msgbox_label"')"
probe | grep -q '^sub "[^"]*Bibliotheek' && fail "a plan window shows the library"
[ "$(md5sum <"$lib")" = "$before" ] || fail "the library file was changed"
keys alt+b a
expect_clean_exit
