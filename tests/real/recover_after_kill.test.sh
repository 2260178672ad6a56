#!/usr/bin/env bash
# A plan edited with real keys, then the program killed as a crash would.
# Started again with the plan on the command line, the recovery question is
# the active window on top of everything (never behind the splash) and is
# answered by keys; the recovered plan and the command-line plan both open.
source "$(dirname "$0")/session.sh"
start_session
PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"

edit_plan_and_crash "$PLAN"

start_program "$PLAN"
question=$(wait_dialog_in_front 60) || exit 1
shot question
probe | grep -q '^window frmIntro' && fail "the splash is shown over the question"
probe | grep -q '^modal "Tarvo4"' || fail "the question is not the program's modal window"
keys alt+j
wait_main_window
wait_probe '^sub "Begroting <nog niet opgeslagen>' 30
wait_probe '^sub "Begroting Voorbeeld' 30
probe | grep -q '| Hersteld complex |' || fail "the recovered plan lacks the edit"
shot both-open
