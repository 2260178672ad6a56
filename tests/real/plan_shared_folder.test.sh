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
source "$(dirname "$0")/session.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
declare -A PID_OF=()
end_planners()
{
    local name
    for name in "${!PID_OF[@]}"; do [ -n "${PID_OF[$name]}" ] && kill -9 "${PID_OF[$name]}" 2>/dev/null; done
    PROGRAM_PID=""
    end_session
}
start_session
trap end_planners EXIT

description_in() { sqlite3 "$1" "SELECT mOmschrijving FROM Element WHERE sCode = 'VW.01'"; }
label() { probe | grep -m1 '^label "qt_msgbox_label"' | sed 's/.* text="//; s/"$//'; }

# A program of its own: program folder, home, temporary and runtime folder;
# started from the session's folder, so that a relative name is read there.
start_planner()
{
    local name=$1 root="$SESSION/$1"
    shift
    mkdir -p "$root/home" "$root/tmp" "$root/run" "$root/probe"
    chmod 700 "$root/run"
    cp -r "$TARVO4_SHIPPED" "$root/program"
    rm -f "$root/program/tarvo4"
    (cd "$SESSION" && exec env HOME="$root/home" TMPDIR="$root/tmp" XDG_RUNTIME_DIR="$root/run" \
        TARVO4_HOME="$root/program" TARVO4_PROBE="$root/probe" "$TARVO4_EXE" "$@") >"$SESSION/$name.log" 2>&1 &
    PID_OF[$name]=$!
    use_planner "$name"
}
use_planner()
{
    PROGRAM_PID=${PID_OF[$1]}
    PROBE="$SESSION/$1/probe"
}
end_planner()
{
    kill -9 "${PID_OF[$1]}" 2>/dev/null
    wait "${PID_OF[$1]}" 2>/dev/null
    PID_OF[$1]=""
}
front_planner()
{
    local id
    id=$(find_window '^Tarvo4$')
    [ -n "$id" ] || fail "no main window of program $1"
    xdotool windowactivate --sync "$id" 2>/dev/null
    wait_for 100 '[ "$(active_window)" = "$id" ]' || fail "program $1 does not get the keyboard"
}
plan_shown() { wait_main_window; wait_probe '^sub "Begroting Plan"' 30; }
expect_told_open()
{
    wait_probe '^modal "Tarvo4"' 60
    told=$(label)
    shot "$1"
    [[ "$told" == "De begroting 'Plan' is al geopend door "*" op computer $(hostname)."* ]] ||
        fail "$1: not told that the plan is open elsewhere: '$told'"
    keys Return
}
edit_description()
{
    keys Down Right Right F2
    type_text "$1"
    keys Return
    wait_probe "\\| $1 \\|" 10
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
    expect_told_open "$name-told"
    plan_shown

    use_planner "A$name"
    front_planner "A$name"
    edit_description Anna
    keys ctrl+s
    wait_for 300 '[ "$(description_in "$plan")" = Anna ]' || fail "$name: A's save did not reach the file"
    wait_probe '^sub "Begroting Plan"' 10

    use_planner "B$name"
    front_planner "B$name"
    edit_description Bert
    keys ctrl+s
    wait_probe '^modal "Tarvo4"' 20
    local asked
    asked=$(label)
    shot "$name-asked"
    [[ "$asked" == "De begroting '"*"Plan.mjp' is gewijzigd sinds dit venster deze heeft geopend of opgeslagen"* ]] ||
        fail "$name: B's save wrote over A's without asking: '$asked' (file: $(description_in "$plan"))"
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
    note "no namespaces here: the second computer with the same host name is not tried"
    exit 0
fi
SHARED="$SESSION/gedeeld4"
mkdir -p "$SHARED"
PLAN="$SHARED/Plan.mjp"
cp "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$PLAN"
start_planner A4 "$PLAN"
plan_shown
here=$(cat /etc/machine-id)
mark_a=".Plan.mjp.$here.${PID_OF[A4]}.in-gebruik"
wait_for 100 '[ -f "$SHARED/$mark_a" ]' || fail "no mark of program A named by the machine id: $(ls -A "$SHARED")"
# A save of A's in progress, as the name of its file beside the plan says.
saving_a=".Plan.mjp.$here.${PID_OF[A4]}-0A0B.tmp"
cp "$PLAN" "$SHARED/$saving_a"
other_id=$(printf '%032x' $((0x$(cut -c1-8 /etc/machine-id) ^ 0xffffffff)))
echo "$other_id" >"$SESSION/machine-id"
# The clone: its own machine id over /etc/machine-id, its own process numbers.
start_planner_on_clone()
{
    local name=$1 root="$SESSION/$1"
    shift
    mkdir -p "$root/home" "$root/tmp" "$root/run" "$root/probe"
    chmod 700 "$root/run"
    cp -r "$TARVO4_SHIPPED" "$root/program"
    rm -f "$root/program/tarvo4"
    (cd "$SESSION" && exec unshare -m -p -f --mount-proc --propagation private sh -c \
        'mount --bind "$0" /etc/machine-id && exec "$@"' "$SESSION/machine-id" \
        env HOME="$root/home" TMPDIR="$root/tmp" XDG_RUNTIME_DIR="$root/run" \
        TARVO4_HOME="$root/program" TARVO4_PROBE="$root/probe" "$TARVO4_EXE" "$@") >"$SESSION/$name.log" 2>&1 &
    PID_OF[$name]=$!
    use_planner "$name"
}
start_planner_on_clone B4 "$PLAN"
expect_told_open clone-told
plan_shown
[ -f "$SHARED/$mark_a" ] || fail "the clone's open removed program A's mark: $(ls -A "$SHARED")"
[ -f "$SHARED/$saving_a" ] || fail "the clone's open removed program A's save file: $(ls -A "$SHARED")"
ls -A "$SHARED" | grep -q "^\.Plan\.mjp\.$other_id\.[0-9]*\.in-gebruik$" ||
    fail "no mark of the clone named by its machine id: $(ls -A "$SHARED")"
rm -f "$SHARED/$saving_a"

use_planner A4
front_planner A4
edit_description Anna
keys ctrl+s
wait_for 300 '[ "$(description_in "$PLAN")" = Anna ]' || fail "A's save beside the clone failed: $(label)"
wait_probe '^sub "Begroting Plan"' 10
fail_if_asked "A's save beside the clone said something"
[ -f "$SHARED/$mark_a" ] || fail "A's mark went with its save"
