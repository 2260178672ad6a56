#!/usr/bin/env bash
# Two crashes leave two working copies. At the next start the first recovery
# question is answered Nee; the second question is then in front with the
# keyboard too (never behind the splash), and answered Ja it opens its plan
# beside the plan named on the command line.
source "$(dirname "$0")/session.sh"
start_session
PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
SECOND="$PROGRAM_HOME/Voorbeelden/Tweede.mjp"
cp "$PLAN" "$SECOND"

start_program "$PLAN"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
kill_program

# The second run opens its own plan, then asks about the first copy: it
# crashes while the question waits.
start_program "$SECOND"
wait_dialog_in_front 60 >/dev/null || exit 1
wait_probe '^sub "[^"]*Tweede'
kill_program
copies=$(find "$TMPDIR" -name 'Kw4*.tmp' | wc -l)
[ "$copies" = 2 ] || fail "expected two left-over working copies, found $copies"

start_program "$PLAN"
first=$(wait_dialog_in_front 60) || exit 1
shot first-question
keys alt+n
wait_for 100 '[ "$(dialog_window)" != "$first" ] || [ -z "$(dialog_window)" ]'
second=$(wait_dialog_in_front 30) || exit 1
shot second-question
probe | grep -q '^window frmIntro' && fail "the splash is shown over the second question"
keys alt+j
wait_main_window
wait_probe '^sub "Begroting <nog niet opgeslagen>' 30
wait_probe '^sub "Begroting Voorbeeld' 30
shot both-open
[ "$(find "$TMPDIR" -name 'Kw4*.tmp' | wc -l)" = 2 ] ||
    fail "the declined copy was not removed (or a plan has no working copy)"
