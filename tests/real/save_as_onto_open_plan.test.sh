#!/usr/bin/env bash
# Opslaan als onto a plan that another program has open: the planner is told
# who has it open, as opening that plan tells, before the question whether
# the file may be replaced. Nee then keeps the other's plan as it was.
source "$(dirname "$0")/planners.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
start_session
trap end_planners EXIT

SHARED="$SESSION/gedeeld"
mkdir -p "$SHARED"
PLAN="$SHARED/Plan.mjp"
cp "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$PLAN"
cp "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$SHARED/Ander.mjp"
before=$(md5sum <"$PLAN")

# The first program has Plan open.
start_planner eerste "$PLAN"
plan_shown
fail_if_asked "the first program was told something at the open"

# The second works on another plan and saves it as Plan.
start_planner tweede "$SHARED/Ander.mjp"
wait_main_window
wait_probe '^sub "Begroting Ander"' 30
front_planner tweede
edit_description "Van de tweede"
save_as_name Plan

expect_told_open told-in-use
note "told: $told"
keys Return
wait_for 100 'label | grep -q "bestaat al"' || fail "after the notice came no question whether to replace: '$(label)'"
shot replace-question
keys alt+n
# The dialog again: cancelled.
wait_probe '^modal "Opslaan als"' 20
keys Escape
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "a dialog stays after Escape"
[ "$(md5sum <"$PLAN")" = "$before" ] || fail "the other program's plan was written over after Nee"
probe | grep -q '^sub "Begroting Ander \*"' || fail "the window no longer shows Ander, changed: $(probe | grep '^sub')"
