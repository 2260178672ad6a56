# Planners on one plan in a shared folder, each with a program of their own
# on the session's screen. Sourced by the real-program tests of shared plans,
# after session.sh's own:
#
#   source "$(dirname "$0")/planners.sh"
#   start_session
#   trap end_planners EXIT
#   start_planner A "$plan"          # a program of its own, now the one driven
#   plan_shown                       # its main window shows the plan
#   expect_told_open told A          # told that A has the plan open
#   use_planner A; front_planner A   # drive A, its window in front
#   edit_description Anna            # a change in the action's description
#   expect_asked_before_writing_over asked '*Plan.mjp' "B's save"
#   end_planner A                    # A ends as in a crash
#
# PLANNER_GROUP (root only) runs each program as the user of the planner's
# name in that group; PLANNER_FROM is the folder a program starts in (the
# planner's home when unset), where a relative name on its command line is
# read; PLANNER_VIA, a command the program runs under (another computer's
# namespace).
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

declare -A PID_OF=()
PLANNER_GROUP=""
PLANNER_FROM=""
PLANNER_VIA=()

# Every program a planner still runs ends, then the session.
end_planners()
{
    local name
    for name in "${!PID_OF[@]}"; do [ -n "${PID_OF[$name]}" ] && kill -9 "${PID_OF[$name]}" 2>/dev/null; done
    PROGRAM_PID=""
    end_session
}

# A planner's own program folder, home, temporary and runtime folder, kept
# when the planner starts the program again; the program is then the one the
# session's helpers drive.
start_planner()
{
    local name=$1 root="$SESSION/$1"
    shift
    mkdir -p "$root/home" "$root/tmp" "$root/run" "$root/probe"
    chmod 700 "$root/run"
    [ -d "$root/program" ] || { cp -r "$TARVO4_SHIPPED" "$root/program"; rm -f "$root/program/tarvo4"; }
    local as=()
    if [ -n "$PLANNER_GROUP" ]; then
        chown -R "$name" "$root"
        as=(setpriv --reuid="$name" --regid="$PLANNER_GROUP" --groups="$PLANNER_GROUP")
    fi
    (cd "${PLANNER_FROM:-$root/home}" && exec "${PLANNER_VIA[@]}" "${as[@]}" env HOME="$root/home" \
        TMPDIR="$root/tmp" XDG_RUNTIME_DIR="$root/run" TARVO4_HOME="$root/program" TARVO4_PROBE="$root/probe" \
        "$TARVO4_EXE" "$@") >"$SESSION/$name.log" 2>&1 &
    PID_OF[$name]=$!
    use_planner "$name"
}

# Makes a planner's running program the one the session's helpers drive.
use_planner()
{
    PROGRAM_PID=${PID_OF[$1]}
    PROBE="$SESSION/$1/probe"
}

# A planner's program ends at once, as in a crash.
end_planner()
{
    kill -9 "${PID_OF[$1]}" 2>/dev/null
    wait "${PID_OF[$1]}" 2>/dev/null
    PID_OF[$1]=""
}

# Brings the driven planner's main window to the front, with the keyboard.
front_planner()
{
    local id
    id=$(find_window '^Tarvo4$')
    [ -n "$id" ] || fail "no main window of program $1"
    xdotool windowactivate --sync "$id" 2>/dev/null
    wait_for 100 '[ "$(active_window)" = "$id" ]' || fail "program $1 does not get the keyboard"
}

# The driven program's main window shows the plan Plan.mjp.
plan_shown() { wait_main_window; wait_probe '^sub "Begroting Plan"' 30; }

# The text of the message the driven program shows.
label() { probe | grep -m1 '^label "qt_msgbox_label"' | sed 's/.* text="//; s/"$//'; }

# The driven program tells that the user WHO (anyone when not given) has the
# plan open on computer COMPUTER (any when not given); the message stays open
# and its text in `told`; SHOT names its screenshot.
expect_told_open()
{
    local shot=$1 who=${2:-*} computer=${3:-*}
    wait_probe '^modal "Tarvo4"' 60
    told=$(label)
    shot "$shot"
    # Unquoted, WHO and COMPUTER are patterns: * matches anyone.
    # shellcheck disable=SC2053
    [[ "$told" == "De begroting 'Plan' is al geopend door "$who" op computer "$computer"."* ]] ||
        fail "$shot: not told that ${2:-another} has the plan open: '$told'"
}

# The driven program asks before its save writes over the plan FILE (a
# pattern) that another has saved meanwhile; the question stays open and its
# text in `told`. SHOT names its screenshot, WHAT the save in the failure.
expect_asked_before_writing_over()
{
    local shot=$1 file=$2 what=$3
    wait_probe '^modal "Tarvo4"' 20
    told=$(label)
    shot "$shot"
    # shellcheck disable=SC2053
    [[ "$told" == "De begroting '"$file"' is gewijzigd sinds dit venster deze heeft geopend of opgeslagen"* ]] ||
        fail "$what wrote over the other's save without asking: '$told'"
}

# Holds a lock on FILE from byte FROM on (0: the whole file, else that one
# byte), as a running program holds its mark of use (from 0) or a copy it
# makes beside a plan (from 2^40), until the holder (its process in HELD_BY)
# is ended. Perl is part of every Debian system.
hold_file()
{
    local file=$1 from=${2:-0} len=1 said="$SESSION/held.$RANDOM"
    [ "$from" = 0 ] && len=0
    # F_OFD_SETLK (37) with F_WRLCK from SEEK_SET: the lock of the open file.
    perl -e 'open(my $f, "+<", $ARGV[0]) or exit 2; $| = 1;
        fcntl($f, 37, pack("s s x4 q q i x4", 1, 0, $ARGV[1], $ARGV[2], 0)) or exit 3;
        print "held\n"; sleep 3600' "$file" "$from" "$len" >"$said" &
    HELD_BY=$!
    wait_for 50 'grep -q held "$said"' || fail "cannot hold $file"
}

# Enters a description in the row below the current one (Down, then two
# columns to the right) and waits for the grid to show it.
edit_description()
{
    keys Down Right Right F2
    type_text "$1"
    keys Return
    wait_probe "\\| $1 \\|" 10
}
