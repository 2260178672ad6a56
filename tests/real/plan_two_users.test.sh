#!/usr/bin/env bash
# Two planners, each with a program of their own, on one plan in a shared
# folder (a group that may write the folder and the 0660 plan). The second
# to open it is told who has it open. One saves; the other's save then asks
# before writing over that work: Nee keeps the file and the work unsaved, Ja
# writes. The first planner's program ends in a crash: its mark no longer
# counts, and its work is offered for recovery as before.
# Needs root: the planners are users and a group made for the test, and
# removed at its end.
source "$(dirname "$0")/session.sh"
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
declare -A PID_OF=()
end_planners()
{
    local name
    for name in "${!PID_OF[@]}"; do [ -n "${PID_OF[$name]}" ] && kill -9 "${PID_OF[$name]}" 2>/dev/null; done
    PROGRAM_PID=""
    end_session
    remove_planners
}
groupadd "$GROUP" || { echo "SKIP: groupadd failed"; exit 77; }
for name in "${USERS[@]}"; do
    useradd -M -N -g "$GROUP" -s /usr/sbin/nologin "$name" || { remove_planners; echo "SKIP: useradd failed"; exit 77; }
done
start_session
trap end_planners EXIT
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
label() { probe | grep -m1 '^label "qt_msgbox_label"' | sed 's/.* text="//; s/"$//'; }

# A planner's own session: program folder, home, temporary and runtime folder.
start_planner()
{
    local user=$1 root="$SESSION/$1"
    shift
    mkdir -p "$root/home" "$root/tmp" "$root/run" "$root/probe"
    chmod 700 "$root/run"
    [ -d "$root/program" ] || { cp -r "$TARVO4_SHIPPED" "$root/program"; rm -f "$root/program/tarvo4"; }
    chown -R "$user" "$root"
    (cd "$root/home" && exec setpriv --reuid="$user" --regid="$GROUP" --groups="$GROUP" env HOME="$root/home" \
        TMPDIR="$root/tmp" XDG_RUNTIME_DIR="$root/run" TARVO4_HOME="$root/program" TARVO4_PROBE="$root/probe" \
        "$TARVO4_EXE" "$@") >"$SESSION/$user.log" 2>&1 &
    PID_OF[$user]=$!
    use_planner "$user"
}
use_planner()
{
    PROGRAM_PID=${PID_OF[$1]}
    PROBE="$SESSION/$1/probe"
}
# Brings the driven planner's main window to the front, with the keyboard.
front_planner()
{
    local id
    id=$(find_window '^Tarvo4$')
    [ -n "$id" ] || fail "no main window of the planner's program"
    xdotool windowactivate --sync "$id" 2>/dev/null
    wait_for 100 '[ "$(active_window)" = "$id" ]' || fail "the planner's program does not get the keyboard"
}
# The opening planner is told that another has the plan open; the message
# stays in `told`.
expect_told_open_by()
{
    wait_probe '^modal "Tarvo4"' 60
    told=$(label)
    shot "$2"
    [[ "$told" == "De begroting 'Plan' is al geopend door $1 op computer "* ]] ||
        fail "not told that $1 has the plan open: '$told'"
}

edit_description()
{
    keys Down Right Right F2
    type_text "$1"
    keys Return
    wait_probe "\\| $1 \\|" 10
}

# The first planner opens the plan without a word.
start_planner "${USERS[0]}" "$PLAN"
wait_main_window
wait_probe '^sub "Begroting Plan"' 30
fail_if_asked "the first planner was told something at the open"

# The second is told that the first has it open.
start_planner "${USERS[1]}" "$PLAN"
expect_told_open_by "${USERS[0]}" told-in-use
keys Return
wait_main_window
wait_probe '^sub "Begroting Plan"' 30

# The second saves a change.
edit_description "Werk van twee"
keys ctrl+s
wait_for 300 'holds "Werk van twee"' || fail "the second planner's save did not reach the file"
[ "$(stat -c '%G %a' "$PLAN")" = "$GROUP 660" ] || fail "the save changed the plan's group or mode: $(stat -c '%G %a' "$PLAN")"

# The first changes the plan and saves: asked before the other's work goes.
use_planner "${USERS[0]}"
front_planner
edit_description "Werk van een"
keys ctrl+s
wait_probe '^modal "Tarvo4"' 20
told=$(label)
shot asked-before-writing-over
[[ "$told" == "De begroting '$PLAN' is gewijzigd sinds dit venster deze heeft geopend of opgeslagen"* ]] ||
    fail "the first planner's save wrote over the second's without asking: '$told'"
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
kill -9 "${PID_OF[${USERS[0]}]}"
wait "${PID_OF[${USERS[0]}]}" 2>/dev/null
PID_OF[${USERS[0]}]=""
start_planner "${USERS[0]}" "$PLAN"
expect_told_open_by "${USERS[1]}" told-after-crash
[[ "$told" == *"${USERS[0]}"* ]] && fail "the crashed program's own mark still counts: '$told'"
keys Return
wait_for 300 'probe | grep -q "^label .*text=\"Er is een reservekopie van een Tarvo4 begroting aangetroffen!"' ||
    fail "the crashed work was not offered for recovery: '$(label)'"
keys alt+j
wait_main_window
wait_probe '\| Onbewaard \|' 30
marks=$(ls -A "$SHARED" | grep -c 'in-gebruik$')
[ "$marks" = 2 ] || fail "not one mark per running program beside the plan: $(ls -A "$SHARED")"
