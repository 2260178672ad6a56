# The built program on a virtual screen with a window manager, driven by real
# X input. Sourced by every real-program test:
#
#   source "$(dirname "$0")/session.sh"
#   start_session            # Xvfb + openbox, own HOME/TMPDIR/XDG_RUNTIME_DIR,
#                            # a fresh copy of the shipped program folder
#   start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
#   wid=$(wait_window 'Voorbeeld')
#   keys alt+b s ...
#   end_session              # also runs on exit
#
# Needs: TARVO4_EXE (the built program), TARVO4_SHIPPED (its program folder),
# TARVO4_ARTEFACTS (where screenshots go). A test that lacks Xvfb, openbox or
# xdotool exits with 77, which CTest counts as skipped.
set -uo pipefail

TEST_NAME="$(basename "$0" .test.sh)"
STEP=0
PROGRAM_PID=""
XVFB_PID=""
WM_PID=""

fail()
{
    echo "FAIL: $*" >&2
    shot "failure" || true
    [ -f "$PROBE/state.txt" ] && { echo "--- last probe state:" >&2; head -60 "$PROBE/state.txt" >&2; }
    exit 1
}

note() { echo "[$TEST_NAME] $*"; }

require_tools()
{
    local tool
    for tool in Xvfb openbox xdotool xprop import; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

start_session()
{
    require_tools
    SESSION="$(mktemp -d "${TMPDIR:-/tmp}/tarvo4-real-XXXXXX")"
    export HOME="$SESSION/home" TMPDIR="$SESSION/tmp" XDG_RUNTIME_DIR="$SESSION/run"
    mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    PROGRAM_HOME="$SESSION/program"
    cp -r "$TARVO4_SHIPPED" "$PROGRAM_HOME"
    rm -f "$PROGRAM_HOME/tarvo4"
    export TARVO4_HOME="$PROGRAM_HOME"
    PROBE="$SESSION/probe"
    export TARVO4_PROBE="$PROBE"
    ARTEFACTS="$TARVO4_ARTEFACTS/$TEST_NAME"
    rm -rf "$ARTEFACTS"
    mkdir -p "$ARTEFACTS"
    unset QT_QPA_PLATFORM
    export QT_QPA_PLATFORM=xcb
    trap end_session EXIT
    start_display
    openbox --sm-disable >"$SESSION/openbox.log" 2>&1 &
    WM_PID=$!
    wait_for 300 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
        fail "openbox did not start"
}

# Xvfb picks a free display itself and tells which through -displayfd.
start_display()
{
    local fifo="$SESSION/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$SESSION/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
    export DISPLAY=":$number"
}

end_session()
{
    trap - EXIT
    [ -n "$PROGRAM_PID" ] && kill -9 "$PROGRAM_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    [ -n "${SESSION:-}" ] && [ -z "${KEEP_SESSION:-}" ] && rm -rf "$SESSION"
    return 0
}

# Tries a condition every 100 ms, `tenths` times at most.
wait_for()
{
    local tenths=$1
    shift
    local i
    for ((i = 0; i < tenths; i++)); do
        eval "$@" && return 0
        sleep 0.1
    done
    return 1
}

start_program()
{
    (cd "$HOME" && exec "$TARVO4_EXE" "$@") >"$SESSION/program.log" 2>&1 &
    PROGRAM_PID=$!
}

program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }

# Waits for the program to end and sets EXIT_CODE to its exit code; fails on
# a time-out. Called directly, not in $(...): only this shell can collect
# the exit code of the program it started.
EXIT_CODE=""
wait_program_exit()
{
    local seconds=${1:-20}
    wait_for $((seconds * 10)) '! program_running' || fail "the program did not end"
    EXIT_CODE=0
    wait "$PROGRAM_PID" || EXIT_CODE=$?
    PROGRAM_PID=""
}

expect_clean_exit()
{
    wait_program_exit "${1:-20}"
    [ "$EXIT_CODE" = 0 ] || { cat "$SESSION/program.log" >&2; fail "the program ended with code $EXIT_CODE"; }
}

# The id of a visible window of the program whose title matches a pattern.
# Without --all, xdotool takes a window that meets any one condition: any
# window of the program, whatever its title.
find_window() { xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "$1" 2>/dev/null | tail -1; }

wait_window()
{
    local pattern=$1 seconds=${2:-30} id=""
    local i
    for ((i = 0; i < seconds * 10; i++)); do
        program_running || { cat "$SESSION/program.log" >&2; fail "the program ended while waiting for '$pattern'"; }
        id=$(find_window "$pattern")
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window '$pattern' within $seconds s"
}

wait_no_window()
{
    local pattern=$1 seconds=${2:-10}
    wait_for $((seconds * 10)) '[ -z "$(find_window "$pattern")" ]' || fail "window '$pattern' stays open"
}

# The window that has the keyboard, and its title.
active_window() { xdotool getactivewindow 2>/dev/null; }
active_title() { xdotool getactivewindow getwindowname 2>/dev/null; }

wait_active()
{
    local pattern=$1 seconds=${2:-20}
    wait_for $((seconds * 10)) '[[ "$(active_title)" =~ $pattern ]]' ||
        fail "'$pattern' does not have the keyboard (active: '$(active_title)')"
}

# Real key strokes to whatever window has the keyboard.
keys()
{
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.15
    done
}

type_text()
{
    xdotool type --delay 40 -- "$1"  # a text may begin with a minus
    sleep 0.2
}

# A real click at a place on the screen (button 1 unless given).
click_at()
{
    xdotool mousemove --sync "$1" "$2" click "${3:-1}"
    sleep 0.3
}

double_click_at()
{
    xdotool mousemove --sync "$1" "$2" click --repeat 2 --delay 80 1
    sleep 0.3
}

# Asks the running program for its state (see TestProbe) and prints it.
probe()
{
    rm -f "$PROBE/state.txt"
    mkdir -p "$PROBE"
    touch "$PROBE/request"
    wait_for 100 '[ ! -e "$PROBE/request" ] && [ -f "$PROBE/state.txt" ]' || fail "the program does not answer the probe"
    cat "$PROBE/state.txt"
}

# A probe line of a window whose title matches, e.g. sub-window states.
probe_line()
{
    probe | grep -E "$1" | head -1
}

# Screenshot of the whole screen, numbered in the order of the steps.
shot()
{
    [ -n "${DISPLAY:-}" ] || return 0
    STEP=$((STEP + 1))
    import -display "$DISPLAY" -window root "$ARTEFACTS/$(printf %02d "$STEP")-$1.png" 2>/dev/null
}

# The window manager's view of a window: _NET_WM_STATE atoms.
wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }

# Stacking order bottom to top, as window ids in decimal.
stacking_order()
{
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g' | tr ' ' '\n' | while read -r w; do
        [ -n "$w" ] && printf '%d\n' "$w"
    done
}

# Waits until the probe's account holds a line matching a pattern.
wait_probe()
{
    local pattern=$1 seconds=${2:-30} i
    for ((i = 0; i < seconds * 4; i++)); do
        program_running || { cat "$SESSION/program.log" >&2; fail "the program ended while waiting for '$pattern'"; }
        probe | grep -qE "$pattern" && return 0
        sleep 0.25
    done
    fail "the program never showed '$pattern' within $seconds s"
}

# The program is up with its main window in front and no splash.
wait_main_window()
{
    wait_probe '^window frmMain .*visible=1' "${1:-60}"
    wait_for 300 '[ -z "$(probe | grep "^window frmIntro")" ]' || fail "the splash stays"
}

# The X id of the program's visible dialog window (a question, a message).
dialog_window()
{
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name '.' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' &&
            { echo "$id"; return 0; }
    done
    return 1
}

# Waits for a dialog of the program that is in front of every other window
# and has the keyboard; prints its id.
wait_dialog_in_front()
{
    local seconds=${1:-30} id="" i
    for ((i = 0; i < seconds * 10; i++)); do
        program_running || { cat "$SESSION/program.log" >&2; fail "the program ended while waiting for a dialog"; }
        id=$(dialog_window) && [ "$(active_window)" = "$id" ] && [ "$(stacking_order | tail -1)" = "$id" ] &&
            { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no dialog in front with the keyboard (dialog '${id:-none}', active '$(active_window)', top '$(stacking_order | tail -1)')"
}

# Ends the program as a crash would: no clean-up runs.
kill_program()
{
    kill -9 "$PROGRAM_PID" 2>/dev/null
    wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=""
}

# A real drag with button 1 from one place on the screen to another, in
# steps slow enough for a drag and drop between windows to start and land.
drag()
{
    local x1=$1 y1=$2 x2=$3 y2=$4 i
    xdotool mousemove --sync "$x1" "$y1"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --sync $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
        sleep 0.1
    done
    sleep 0.3
    xdotool mouseup 1
    sleep 1
}

# A question the program asks now (a save question, mostly) answered Nee.
answer_nee_if_asked()
{
    if program_running && probe | grep -q '^modal "[^"]'; then
        note "a question came: answering Nee"
        keys alt+n
        sleep 1
    fi
}

# Fails with the question shown when the program asks something now.
fail_if_asked()
{
    if probe | grep -q '^modal "[^"]'; then
        probe | grep '^modal' >&2
        fail "$1"
    fi
}

# The numbers of a probe line's field, e.g. `numbers geom "$line"` → "0 54 652 412".
numbers() { sed -E "s/.* $1=([-0-9,]+).*/\\1/; s/,/ /g" <<<"$2"; }

# A fresh session with the shipped example plan opened from the command line,
# its window shown and the splash gone.
open_example()
{
    start_session
    start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$@"
    wait_main_window
    wait_probe '^sub "[^"]*Voorbeeld'
    sleep 1
}

# The program started on a plan, the description of its second row (VW.01)
# typed over with "Hersteld complex" by real keys, then killed as a crash
# would: the next start has the work to recover.
edit_plan_and_crash()
{
    start_program "$1"
    wait_main_window
    wait_probe '^sub "[^"]*Voorbeeld'
    keys Down Right Right F2
    type_text "Hersteld complex"
    keys Return
    wait_probe '^row 2 .*\| Hersteld complex \|' 10
    shot edited
    kill_program
}
