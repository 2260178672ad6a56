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
#
# Every wait is for a state (a window mapped, the probe's answer, the program
# done with the input sent, a file written); its deadline only guards against
# a hang. The deadlines grow with TARVO4_TIME_SCALE (a whole number, 1 when
# unset), which scripts/test raises on a busy machine.
# No pipefail: the tests ask `probe | grep -q ...` everywhere, and grep -q
# closes the pipe at its first match, so the listing's writer would end on a
# closed pipe and pipefail would count a match as a failure.
set -u

TEST_NAME="${TEST_NAME:-$(basename "$0" .test.sh)}"
STEP=0
PROGRAM_PID=""
XVFB_PID=""
WM_PID=""
TIME_SCALE=${TARVO4_TIME_SCALE:-1}

# A short pause without a process of its own, for the frequent polls: a read
# that times out on a pipe nobody writes to.
exec {NAP_FD}<> <(:)
nap() { read -r -t "$1" -u "$NAP_FD" 2>/dev/null || true; }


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
    # The printers of the test run's print server (scripts/test's, with a
    # default printer) or none, never the machine's own: a socket under
    # /dev/null never exists, and the CUPS library answers at once.
    export CUPS_SERVER="${TARVO4_TEST_CUPS_SERVER:-/dev/null/cups.sock}"
    trap end_session EXIT
    start_display
    start_window_manager || start_window_manager ||
        fail "openbox did not start: $(tail -n 5 "$SESSION/openbox.log" 2>/dev/null | tr '\n' ' ')"
}

# openbox, up once it has set its check window on the root. Now and then,
# on a loaded machine, it does not get there while it mostly takes a second
# or two: then it is started once more, and what it said is kept.
start_window_manager()
{
    [ -n "$WM_PID" ] && kill -9 "$WM_PID" 2>/dev/null
    openbox --sm-disable >>"$SESSION/openbox.log" 2>&1 &
    WM_PID=$!
    wait_for 150 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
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

# Tries a condition until it holds, every 50 ms, for `tenths` tenths of a
# second at most (times the scale): the deadline is a hang guard.
wait_for()
{
    # Names of its own: the condition sees the caller's variables. The clock
    # in microseconds, digits only (a Dutch locale writes a decimal comma).
    local wait_for_now=${EPOCHREALTIME//[!0-9]/}
    local wait_for_deadline=$((10#$wait_for_now + $1 * TIME_SCALE * 100000))
    shift
    while :; do
        eval "$@" && return 0
        wait_for_now=${EPOCHREALTIME//[!0-9]/}
        ((10#$wait_for_now < wait_for_deadline)) || return 1
        nap 0.05
    done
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
    wait_for $((seconds * 10)) 'program_running || { cat "$SESSION/program.log" >&2; fail "the program ended while waiting for '"'"'$pattern'"'"'"; }
        id=$(find_window "$pattern"); [ -n "$id" ]' ||
        fail "no window '$pattern' within $((seconds * TIME_SCALE)) s"
    echo "$id"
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

# Waits until the program has handled the input sent so far and what it set
# off, and until the window manager has given the keyboard to the program's
# window (to a modal window that input opened): a change of the root
# window's CUT_BUFFER7 reaches the program after that input, and the probe
# counts in settled.txt the changes it has handled (see TestProbe). Returns
# at once when no program runs; what does not settle is noted (on stderr:
# callers' output is often captured), and the test's own checks tell what
# went wrong.
settle()
{
    [ -n "$PROGRAM_PID" ] && program_running || return 0
    local before=0 now=0 where="" t
    [ -f "$PROBE/settled.txt" ] && read -r before _ <"$PROBE/settled.txt"
    xprop -root -f CUT_BUFFER7 8s -set CUT_BUFFER7 "$before" 2>/dev/null || return 0
    t=${EPOCHREALTIME//[!0-9]/}
    local deadline=$((10#$t + 30000000 * TIME_SCALE))
    while :; do
        [ -f "$PROBE/settled.txt" ] && read -r now where <"$PROBE/settled.txt"
        if ((${now:-0} > ${before:-0})); then
            [ -z "$where" ] || note "the program has handled the input, but no window of it has the keyboard" >&2
            return 0
        fi
        program_running || return 0
        t=${EPOCHREALTIME//[!0-9]/}
        ((10#$t < deadline)) || { note "the program did not settle after its input" >&2; return 0; }
        nap 0.005
    done
}

# Real key strokes to whatever window has the keyboard, each handled before
# the next.
keys()
{
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        settle
    done
}

# `key` pressed until `condition` holds, `tries` times at most: false when
# it does not hold then.
press_until()
{
    local press_until_key=$1 press_until_tries=$2 press_until_i
    shift 2
    for ((press_until_i = 0; press_until_i < press_until_tries; press_until_i++)); do
        eval "$@" && return 0
        keys "$press_until_key"
    done
    eval "$@"
}

type_text()
{
    xdotool type --delay 12 -- "$1"  # a text may begin with a minus
    settle
}

# Two presses of one button, near each other and within the double-click
# interval, are one double click to the program (Qt compares the X server's
# time stamps of the presses, whatever happened between them: keys, a
# window opened and closed) and to the window manager on its title bars. A
# test that waits for the program rather than for a time clicks faster than
# a person on a quiet machine, so every press goes through press_at, which
# waits out the interval after a press near the last one: two clicks meant
# as two clicks stay two clicks on a quiet machine as on a busy one.
# The last press: its button, where, and the clock (microseconds) once the
# program had handled it, which is after the X server stamped it.
LAST_PRESS_BUTTON=""
LAST_PRESS_X=0
LAST_PRESS_Y=0
LAST_PRESS_AT=0
# The interval (ms) and distance (px) of the program's style hints, as its
# probe writes them at its start, and the window manager's interval; until
# the probe has written them, limits wider than any of these.
DOUBLE_CLICK_MS=1000
DOUBLE_CLICK_PX=10
WM_DOUBLE_CLICK_MS=$(sed -n 's:.*<doubleClickTime>\([0-9]*\)</doubleClickTime>.*:\1:p' \
    /etc/xdg/openbox/rc.xml 2>/dev/null | head -1)
WM_DOUBLE_CLICK_MS=${WM_DOUBLE_CLICK_MS:-500}

read_double_click_limits()
{
    local ms="" px=""
    [ -f "${PROBE:-}/doubleclick.txt" ] && read -r ms px <"$PROBE/doubleclick.txt"
    if [[ "$ms" =~ ^[0-9]+$ && "$px" =~ ^[0-9]+$ ]]; then
        DOUBLE_CLICK_MS=$((ms > WM_DOUBLE_CLICK_MS ? ms : WM_DOUBLE_CLICK_MS))
        DOUBLE_CLICK_PX=$px
    fi
}

# Waits until a press of a button at a place can no longer make a double
# click with the last press. The wheel (buttons 4 to 7) presses nothing.
wait_out_double_click()
{
    local x=$1 y=$2 button=$3
    ((button <= 3)) && [ "$button" = "$LAST_PRESS_BUTTON" ] || return 0
    read_double_click_limits
    local dx=$((x - LAST_PRESS_X)) dy=$((y - LAST_PRESS_Y))
    ((dx < 0)) && dx=$((-dx))
    ((dy < 0)) && dy=$((-dy))
    ((dx <= DOUBLE_CLICK_PX && dy <= DOUBLE_CLICK_PX)) || return 0
    # 50 ms beyond the interval for the rounding of the server's milliseconds.
    local until=$((LAST_PRESS_AT + (DOUBLE_CLICK_MS + 50) * 1000)) now
    while now=${EPOCHREALTIME//[!0-9]/}; ((10#$now < until)); do
        nap 0.02
    done
}

# Notes a press of a button at a place that the program has handled.
note_press()
{
    LAST_PRESS_BUTTON=$3 LAST_PRESS_X=$1 LAST_PRESS_Y=$2
    LAST_PRESS_AT=$((10#${EPOCHREALTIME//[!0-9]/}))
}

# A real click at a place on the screen (button 1 unless given), never a
# double click with the click before. The X server takes the move and the
# click in their order, so the click lands where the pointer went; no
# --sync, which waits long for a move to where the pointer already is.
click_at()
{
    local button=${3:-1}
    wait_out_double_click "$1" "$2" "$button"
    xdotool mousemove "$1" "$2" click "$button"
    settle
    note_press "$1" "$2" "$button"
}

# A click of button 1 with a modifier key held (ctrl, shift).
click_with_key()
{
    local key=$1 x=$2 y=$3
    wait_out_double_click "$x" "$y" 1
    xdotool mousemove "$x" "$y" keydown "$key" click 1 keyup "$key"
    settle
    note_press "$x" "$y" 1
}

# A double click, where a test means one: its first press makes no double
# click with an earlier one, and its second follows within the interval.
double_click_at()
{
    wait_out_double_click "$1" "$2" 1
    xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1
    settle
    note_press "$1" "$2" 1
}

# Asks the running program for its state (see TestProbe) and prints it. The
# program answers as soon as the request is made, with state.txt written
# before it removes the request. Shell builtins only: on a busy machine each
# process started costs tens of milliseconds, and tests probe often.
probe()
{
    [ -d "$PROBE" ] || mkdir -p "$PROBE"
    : >"$PROBE/request"
    local t=${EPOCHREALTIME//[!0-9]/}
    local deadline=$((10#$t + 10000000 * TIME_SCALE))
    until [ ! -e "$PROBE/request" ] && [ -f "$PROBE/state.txt" ]; do
        t=${EPOCHREALTIME//[!0-9]/}
        ((10#$t < deadline)) || fail "the program does not answer the probe"
        nap 0.005
    done
    local lines
    mapfile -t lines <"$PROBE/state.txt"
    ((${#lines[@]})) && printf '%s\n' "${lines[@]}"
    return 0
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
    local pattern=$1 seconds=${2:-30}
    wait_for $((seconds * 10)) 'program_running || { cat "$SESSION/program.log" >&2; fail "the program ended while waiting for '"'"'$pattern'"'"'"; }
        probe | grep -qE "$pattern"' ||
        fail "the program never showed '$pattern' within $((seconds * TIME_SCALE)) s"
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
    local seconds=${1:-30} id=""
    wait_for $((seconds * 10)) 'program_running || { cat "$SESSION/program.log" >&2; fail "the program ended while waiting for a dialog"; }
        id=$(dialog_window) && [ "$(active_window)" = "$id" ] && [ "$(stacking_order | tail -1)" = "$id" ]' &&
        { echo "$id"; return 0; }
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
    xdotool mousemove "$x1" "$y1"
    settle
    wait_out_double_click "$x1" "$y1" 1
    xdotool mousedown 1
    settle
    note_press "$x1" "$y1" 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
        settle
    done
    xdotool mouseup 1
    settle
}

# A question the program asks now (a save question, mostly) answered Nee.
answer_nee_if_asked()
{
    if program_running && probe | grep -q '^modal "[^"]'; then
        note "a question came: answering Nee"
        keys alt+n
    fi
}

# Fails with the question shown when the program asks something now.
# The text of the question or message shown now (empty: none).
asked() { probe | grep -E 'qt_msgbox_label' | head -1 | sed -E 's/.* text="(.*)"$/\1/'; }

fail_if_asked()
{
    if probe | grep -q '^modal "[^"]'; then
        probe | grep '^modal' >&2
        fail "$1"
    fi
}

# The numbers of a probe line's field, e.g. `numbers geom "$line"` → "0 54 652 412".
numbers() { sed -E "s/.* $1=([-0-9,]+).*/\\1/; s/,/ /g" <<<"$2"; }

# The program's private temporary folder (its path in `folder`), with the
# open plan's working copy in it, removed as a cleaner of temporary folders
# does.
remove_private_temp_folder()
{
    folder=$(find "$TMPDIR" -maxdepth 1 -name 'Tarvo4-*' -type d)
    [ -n "$folder" ] && ls "$folder"/Kw4*.tmp >/dev/null || fail "no working copy in the private temporary folder"
    rm -rf "$folder"
    note "removed $folder"
}

# A fresh session with the shipped example plan opened from the command line,
# its window shown and the splash gone.
open_example()
{
    start_session
    show_example "$@"
}

# The program started on the session's example plan (as the test may have
# changed its file), its window shown and the splash gone.
show_example()
{
    start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$@"
    wait_main_window
    wait_probe '^sub "[^"]*Voorbeeld'
    settle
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
