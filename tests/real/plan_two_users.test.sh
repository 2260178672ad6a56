#!/usr/bin/env bash
# Two planners, each with a program of their own, on one plan in a shared
# folder (a group that may write the folder and the 0660 plan). The second
# to open it is told who has it open. One saves; the other's save then asks
# before writing over that work: Nee keeps the file and the work unsaved, Ja
# writes. The first planner's program ends in a crash: its mark no longer
# counts, and its work is offered for recovery as before.
# Needs root: the planners are users and a group made for the test, and
# removed at its end.
source "$(dirname "$0")/planners.sh"
[ "$(id -u)" = 0 ] || { echo "SKIP: two users need root"; exit 77; }
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
GROUP=t4plan$$
USERS=(t4pl1$$ t4pl2$$)
for name in "$GROUP" "${USERS[@]}"; do
    getent passwd "$name" >/dev/null || getent group "$name" >/dev/null && { echo "SKIP: $name exists"; exit 77; }
done
remove_planners()
{
    local name
    for name in "${USERS[@]}"; do userdel "$name" 2>/dev/null; done
    groupdel "$GROUP" 2>/dev/null
}
groupadd "$GROUP" || { echo "SKIP: groupadd failed"; exit 77; }
for name in "${USERS[@]}"; do
    useradd -M -N -g "$GROUP" -s /usr/sbin/nologin "$name" || { remove_planners; echo "SKIP: useradd failed"; exit 77; }
done
start_session
trap 'end_planners; remove_planners' EXIT
PLANNER_GROUP=$GROUP
chmod o+x "$SESSION"

SHARED="$SESSION/gedeeld"
mkdir -p "$SHARED"
chgrp "$GROUP" "$SHARED"
chmod 2770 "$SHARED"
PLAN="$SHARED/Plan.mjp"
cp "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$PLAN"
chgrp "$GROUP" "$PLAN"
chmod 0660 "$PLAN"
holds() { [ "$(sqlite3 "$PLAN" "SELECT COUNT(*) FROM Element WHERE mOmschrijving = '$1'")" -gt 0 ]; }

# The first planner opens the plan without a word.
start_planner "${USERS[0]}" "$PLAN"
plan_shown
fail_if_asked "the first planner was told something at the open"

# The second is told that the first has it open.
start_planner "${USERS[1]}" "$PLAN"
expect_told_open told-in-use "${USERS[0]}"
keys Return
plan_shown

# The second saves a change.
edit_description "Werk van twee"
keys ctrl+s
wait_for 300 'holds "Werk van twee"' || fail "the second planner's save did not reach the file"
[ "$(stat -c '%G %a' "$PLAN")" = "$GROUP 660" ] || fail "the save changed the plan's group or mode: $(stat -c '%G %a' "$PLAN")"

# The first changes the plan and saves: asked before the other's work goes.
use_planner "${USERS[0]}"
front_planner "${USERS[0]}"
edit_description "Werk van een"
keys ctrl+s
expect_asked_before_writing_over asked-before-writing-over "$PLAN" "the first planner's save"
keys alt+n
wait_probe '^modal ""' 10
holds "Werk van twee" || fail "Nee wrote over the second planner's work"
wait_probe '^sub "Begroting Plan \*"' 5
keys ctrl+s
wait_probe '^modal "Tarvo4"' 20
keys alt+j
wait_for 300 'holds "Werk van een"' || fail "Ja did not save the first planner's work"
wait_probe '^sub "Begroting Plan"' 10

# The first planner's program ends in a crash with unsaved work. Its mark
# is stale: opening the plan again tells of the second planner only, and
# the work is offered for recovery.
# The cell of the last edit still has the cursor.
keys F2
type_text "Onbewaard"
keys Return
wait_probe '\| Onbewaard \|' 10
end_planner "${USERS[0]}"
start_planner "${USERS[0]}" "$PLAN"
expect_told_open told-after-crash "${USERS[1]}"
[[ "$told" == *"${USERS[0]}"* ]] && fail "the crashed program's own mark still counts: '$told'"
keys Return
wait_for 300 'probe | grep -q "^label .*text=\"Er is een reservekopie van een Tarvo4 begroting aangetroffen!"' ||
    fail "the crashed work was not offered for recovery: '$(label)'"
keys alt+j
wait_main_window
wait_probe '\| Onbewaard \|' 30
marks=$(ls -A "$SHARED" | grep -c 'in-gebruik$')
[ "$marks" = 2 ] || fail "not one mark per running program beside the plan: $(ls -A "$SHARED")"
