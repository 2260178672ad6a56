#!/usr/bin/env bash
# Two programs of one planner, each with its own home, temporary and runtime
# folder, on one plan in a shared folder. However the second opened it (from
# the command line by a relative name, through a folder link and with "./",
# or through the open dialog), it is told that the first has the plan open,
# and when the first has saved meanwhile its own save asks before it writes
# over that work; Nee keeps the first's save in the file.
# Then a second computer with the same host name (another machine id and
# other process numbers: a mount and process namespace of its own, so this
# part needs root): its open leaves the first program's mark and save file
# alone and tells of it, and the first program's save goes through.
source "$(dirname "$0")/planners.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
start_session
trap end_planners EXIT
# Started from the session's folder, so that a relative name is read there.
PLANNER_FROM=$SESSION

description_in() { sqlite3 "$1" "SELECT mOmschrijving FROM Element WHERE sCode = 'VW.01'"; }
expect_told_open_here()
{
    expect_told_open "$1" '*' "$(hostname)"
    keys Return
}
# The driven program saves the description Anna into PLAN; WHAT names the save.
save_anna()
{
    local plan=$1
    edit_description Anna
    keys ctrl+s
    wait_for 300 '[ "$(description_in "$plan")" = Anna ]' ||
        fail "$2 did not reach the file ($(description_in "$plan")): '$(label)'"
    wait_probe '^sub "Begroting Plan"' 10
}

# One round: program A opens the plan as `a` says, B as `b` says ("dialoog":
# through the open dialog, else a name on the command line); A saves Anna,
# then B's save of Bert asks first, and Nee keeps Anna.
round()
{
    local name=$1 folder=$2 a=$3 b=$4
    mkdir -p "$SESSION/$folder"
    cp "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$SESSION/$folder/Plan.mjp"
    local plan="$SESSION/$folder/Plan.mjp"
    start_planner "A$name" "$a"
    plan_shown
    fail_if_asked "$name: program A was told something at its open"
    if [ "$b" = dialoog ]; then
        start_planner "B$name"
        wait_main_window
        keys ctrl+o
        wait_dialog_in_front 20 >/dev/null || fail "$name: no open dialog"
        type_text "$SESSION/$folder/Plan.mjp"
        keys Return
    else
        start_planner "B$name" "$b"
    fi
    expect_told_open_here "$name-told"
    plan_shown

    use_planner "A$name"
    front_planner "A$name"
    save_anna "$plan" "$name: A's save"

    use_planner "B$name"
    front_planner "B$name"
    edit_description Bert
    keys ctrl+s
    expect_asked_before_writing_over "$name-asked" '*Plan.mjp' "$name: B's save (file: $(description_in "$plan"))"
    keys alt+n
    wait_probe '^modal ""' 10
    [ "$(description_in "$plan")" = Anna ] || fail "$name: Nee wrote over A's save: $(description_in "$plan")"
    wait_probe '^sub "Begroting Plan \*"' 5
    end_planner "A$name"
    end_planner "B$name"
}

round relatief gedeeld1 gedeeld1/Plan.mjp gedeeld1/Plan.mjp
ln -s gedeeld2 "$SESSION/koppeling2"
round maplink gedeeld2 "./gedeeld2/Plan.mjp" koppeling2/Plan.mjp
round dialoog gedeeld3 gedeeld3/Plan.mjp dialoog

# A second computer with the same host name.
if [ "$(id -u)" != 0 ] || ! unshare -m -p -f --mount-proc true 2>/dev/null; then
    # The rounds above passed; the test as a whole did not run, so it counts
    # as skipped and not as passed.
    echo "SKIP: no root or no mount and process namespaces: the second computer with the same host name is not tried"
    exit 77
fi
SHARED="$SESSION/gedeeld4"
mkdir -p "$SHARED"
PLAN="$SHARED/Plan.mjp"
cp "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$PLAN"
start_planner A4 "$PLAN"
plan_shown
here=$(cat /etc/machine-id)
mark_of_a() { ls -A "$SHARED" | grep -E "^\.Plan\.mjp\.$here\.${PID_OF[A4]}-[0-9A-F]{8}\.in-gebruik$"; }
wait_for 100 '[ -n "$(mark_of_a)" ]' || fail "no mark of program A named by the machine id: $(ls -A "$SHARED")"
mark_a=$(mark_of_a)
# A save of A's in progress, as the name of its file beside the plan says
# and the lock on it shows, and one that nobody holds (left by an ended run).
saving_a=".Plan.mjp.$here.${PID_OF[A4]}-0A0B.tmp"
cp "$PLAN" "$SHARED/$saving_a"
hold_file "$SHARED/$saving_a" $((1 << 40))
left=".Plan.mjp.$here.${PID_OF[A4]}-0C0D.tmp"
cp "$PLAN" "$SHARED/$left"
other_id=$(printf '%032x' $((0x$(cut -c1-8 /etc/machine-id) ^ 0xffffffff)))
echo "$other_id" >"$SESSION/machine-id"
# The clone: its own machine id over /etc/machine-id, its own process numbers.
PLANNER_VIA=(unshare -m -p -f --mount-proc --propagation private sh -c
    'mount --bind "$0" /etc/machine-id && exec "$@"' "$SESSION/machine-id")
start_planner B4 "$PLAN"
PLANNER_VIA=()
expect_told_open_here clone-told
plan_shown
[ -f "$SHARED/$mark_a" ] || fail "the clone's open removed program A's mark: $(ls -A "$SHARED")"
[ -f "$SHARED/$saving_a" ] || fail "the clone's open removed program A's save file: $(ls -A "$SHARED")"
[ -f "$SHARED/$left" ] && fail "the clone's open left the save file that nobody holds: $(ls -A "$SHARED")"
ls -A "$SHARED" | grep -qE "^\.Plan\.mjp\.$other_id\.[0-9]+-[0-9A-F]{8}\.in-gebruik$" ||
    fail "no mark of the clone named by its machine id: $(ls -A "$SHARED")"
kill "$HELD_BY"
rm -f "$SHARED/$saving_a"

use_planner A4
front_planner A4
save_anna "$PLAN" "A's save beside the clone"
fail_if_asked "A's save beside the clone said something"
[ -f "$SHARED/$mark_a" ] || fail "A's mark went with its save"

# A sandbox on this computer: the same machine id, process numbers of its
# own. Its open is told of A, and leaves A's mark alone; A's save goes
# through beside it.
end_planner B4
PLANNER_VIA=(unshare -m -p -f --mount-proc --propagation private)
start_planner C4 "$PLAN"
PLANNER_VIA=()
expect_told_open_here sandbox-told
plan_shown
[ -f "$SHARED/$mark_a" ] || fail "the sandbox's open removed program A's mark: $(ls -A "$SHARED")"
[ "$(ls -A "$SHARED" | grep -cE "^\.Plan\.mjp\.$here\.[0-9]+-[0-9A-F]{8}\.in-gebruik$")" = 2 ] ||
    fail "not two marks of this machine id, A's and the sandbox's: $(ls -A "$SHARED")"
use_planner A4
front_planner A4
# The current cell is still the description A's last edit typed.
keys F2 ctrl+a
type_text "Naast de zandbak"
keys Return
wait_probe '\| Naast de zandbak \|' 10
keys ctrl+s
wait_for 300 '[ "$(description_in "$PLAN")" = "Naast de zandbak" ]' ||
    fail "A's save beside the sandbox did not reach the file: $(label)"
fail_if_asked "A's save beside the sandbox said something: $(label)"
