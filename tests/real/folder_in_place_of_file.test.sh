#!/usr/bin/env bash
# A folder where the program expects a file is named as a folder. A folder
# under a plan's name on the command line is refused with what stands there
# (it was passed over without a word). A folder in the library's place gets
# the chooser, and without a choice start-up ends saying that a folder stands
# there, not only that the library was not found.
source "$(dirname "$0")/session.sh"
start_session

map="$PROGRAM_HOME/Voorbeelden/Map.mjp"
mkdir "$map"
start_program "$map"
wait_for 300 'probe | grep -q "qt_msgbox_label"' || fail "the folder named as the plan was passed over without a word"
said=$(probe | grep -m1 '^label "qt_msgbox_label"')
shot plan-folder
[[ "$said" == *"Kan de brondatabase niet openen!"*"'$map' is een map en geen Tarvo4 begroting."* ]] || fail "the refusal says: $said"
keys Return
wait_main_window
settle
fail_if_asked "more was asked or told: $(probe | grep -m1 '^label "qt_msgbox_label"')"
keys alt+b a
expect_clean_exit

library="$PROGRAM_HOME/Biblio/Basis.mjb"
mv "$library" "$PROGRAM_HOME/Biblio/Weg.mjb"
mkdir "$library"
start_program
wait_window 'Selecteer het basisbestand' >/dev/null
shot chooser
keys Escape
wait_for 300 'probe | grep -q "qt_msgbox_label"' || fail "no message after the chooser was cancelled"
said=$(probe | grep -m1 '^label "qt_msgbox_label"')
shot library-folder
[[ "$said" == *"Kan het basisbestand niet vinden!"*"MELDING : '"*"Basis.mjb' is een map, geen bestand."* ]] ||
    fail "the end of start-up says: $said"
keys Return
wait_program_exit
