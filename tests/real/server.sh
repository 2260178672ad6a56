# Workstations that share the program database on a PostgreSQL server, each
# the built program on the session's screen. Sourced by the real-program
# tests of the server, after session.sh's own:
#
#   source "$(dirname "$0")/server.sh"
#   start_session
#   start_server                    # the server tests' throw-away server
#   make_workstation ws1            # a program folder and user session of its own
#   start_workstation ws1 [plan]    # the program, now the one the helpers drive
#   open_example_on_workstation     # start_server, and ws1 with its example plan open
#   use_workstation ws2             # drive another running copy
#   stored Recent Begroting_1       # a setting as the server holds it (psql)
#   stop_server                     # the server goes away while in use
#   restart_server                  # the server restarts while in use
#   told=(); answer_until_ended 150 told  # every message until the program ends
#   expect_example_unchanged        # the example plan's file as ws1 opened it
#
# The server is PgCluster's (tests/support), run through pg_cluster_tool: a
# cluster of its own on a free port of 127.0.0.1 with the program database's
# tables, named "Tarvo4Test" in an odbc.ini. Without it the test is skipped.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# The server's files lie where its own user (nobody, under root) reaches them,
# not in the session's private folder.
SERVER_TMP="${TMPDIR:-/tmp}"
SERVER_PID=""
declare -A WORKSTATION_PID=()
WORKSTATION=""

start_server()
{
    local tool="$TARVO4_BUILD/tests/pg_cluster_tool"
    [ -x "$tool" ] || { echo "SKIP: $tool is not built"; exit 77; }
    mkfifo "$SESSION/server-in"
    TMPDIR="$SERVER_TMP" "$tool" <"$SESSION/server-in" >"$SESSION/server.env" 2>"$SESSION/server.log" &
    SERVER_PID=$!
    # The tool runs as long as this stays open, and stops the server at its close.
    exec 7>"$SESSION/server-in"
    trap end_server_session EXIT
    wait_for 1200 'grep -qx ready "$SESSION/server.env" || ! kill -0 $SERVER_PID 2>/dev/null'
    if ! grep -qx ready "$SESSION/server.env"; then
        local code=0
        exec 7>&-
        wait "$SERVER_PID" || code=$?
        SERVER_PID=""
        [ "$code" = 77 ] && { grep '^SKIP' "$SESSION/server.env"; exit 77; }
        cat "$SESSION/server.env" "$SESSION/server.log" >&2
        fail "the PostgreSQL server did not start"
    fi
    set -a
    source <(grep -v '^ready$' "$SESSION/server.env")
    set +a
}

# The server stops at once, as a server lost while the program runs.
stop_server()
{
    echo stop >&7
    wait_for 300 'grep -qx stopped "$SESSION/server.env"' || fail "the server did not stop"
}

# The server restarts, as an administrator's restart while the program runs:
# every connection to it is dropped, and it answers again.
restart_server()
{
    echo restart >&7
    wait_for 600 'grep -q "restarted$" "$SESSION/server.env"' || fail "the server did not restart"
    grep -qx restarted "$SESSION/server.env" || fail "the server did not come back after its restart"
}

end_server_session()
{
    local name
    for name in "${!WORKSTATION_PID[@]}"; do
        [ -n "${WORKSTATION_PID[$name]}" ] && kill -9 "${WORKSTATION_PID[$name]}" 2>/dev/null
    done
    PROGRAM_PID=""
    if [ -n "$SERVER_PID" ]; then
        exec 7>&-
        wait "$SERVER_PID" 2>/dev/null
        SERVER_PID=""
    fi
    end_session
}

# A setting of the program's settings user as the server holds it, read with
# PostgreSQL's own client; "<none>" when there is no row.
stored()
{
    "$PG_BIN/psql" -Atq -v section="$1" -v entry="$2" <<'SQL'
SELECT COALESCE((SELECT data FROM ini WHERE "user" = 'Tarvo4' AND section = :'section' AND entry = :'entry'), '<none>');
SQL
}

# Runs an SQL statement on the program database with PostgreSQL's own client.
server_sql() { "$PG_BIN/psql" -Atqc "$1"; }

# A workstation: a copy of the shipped program folder without its program
# database, and a home, temporary folder and runtime folder of its own
# (another computer's user session), whose registry names the server's data
# source. Its files belong to RUN_AS when that is set.
make_workstation()
{
    local root="$SESSION/$1"
    mkdir -p "$root/home/.config" "$root/tmp" "$root/run"
    chmod 700 "$root/run"
    cp -r "$TARVO4_SHIPPED" "$root/program"
    rm -f "$root/program/tarvo4" "$root/program/Tarvo4.mjd"
    printf '[HKEY_LOCAL_MACHINE]\nSoftware\\Tarvo4\\Database\\Main=%s\n' "$PG_DATA_SOURCE" \
        >"$root/home/.config/Tarvo4.conf"
    if [ -n "${RUN_AS:-}" ]; then
        chmod o+x "$SESSION"
        chown -R "$RUN_AS" "$root"
    fi
}

# Starts the program on a workstation (as RUN_AS when that is set) with the
# given arguments, and makes it the program the session's helpers drive. A
# second copy on the same workstation is started with COPY set (a name of
# its own for use_workstation: ws1.2 for COPY=2), with a probe of its own.
start_workstation()
{
    local root="$SESSION/$1" copy="$1${COPY:+.$COPY}"
    shift
    local as=()
    # setpriv becomes the program itself (runuser would stay as its parent),
    # so that the copy is ended by its own id.
    [ -n "${RUN_AS:-}" ] && as=(setpriv --reuid="$RUN_AS" --regid="$(id -g "$RUN_AS")" --clear-groups)
    mkdir -p "$SESSION/$copy.probe"
    [ -n "${RUN_AS:-}" ] && chown "$RUN_AS" "$SESSION/$copy.probe"
    (cd "$root/home" && exec "${as[@]}" env HOME="$root/home" TMPDIR="$root/tmp" XDG_RUNTIME_DIR="$root/run" \
        TARVO4_HOME="$root/program" TARVO4_PROBE="$SESSION/$copy.probe" "$TARVO4_EXE" "$@") \
        >"$SESSION/$copy.log" 2>&1 &
    WORKSTATION_PID[$copy]=$!
    use_workstation "$copy"
}

# Makes a running workstation (or second copy) the one the session's helpers drive.
use_workstation()
{
    WORKSTATION=$1
    PROGRAM_PID=${WORKSTATION_PID[$1]}
    PROBE="$SESSION/$1.probe"
}

# The X id of the driven workstation's main window: a visible window of its
# program with the main window's title (--all: xdotool's search otherwise
# takes a window that meets any one condition, another program's too).
main_window()
{
    local id title
    title=$(probe | sed -n 's/^window frmMain "[^"]*" title="\([^"]*\)".*/\1/p')
    for id in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name '.' 2>/dev/null); do
        [ "$(xdotool getwindowname "$id")" = "$title" ] && { echo "$id"; return 0; }
    done
    fail "no main window of $WORKSTATION"
}

# Waits for the driven workstation's program to end (see wait_program_exit).
wait_workstation_exit()
{
    wait_program_exit "${1:-20}"
    WORKSTATION_PID[$WORKSTATION]=""
}

# The server, and its workstation ws1 with its example plan open: the plan's
# path in `plan`, its file as it was in plan-before.mjp.
open_example_on_workstation()
{
    start_server
    make_workstation ws1
    plan="$SESSION/ws1/program/Voorbeelden/Voorbeeld.mjp"
    cp "$plan" "$SESSION/plan-before.mjp"
    start_workstation ws1 "$plan"
    wait_main_window
    wait_probe '^sub "[^"]*Voorbeeld'
}

# The example plan's file is as it was before the workstation opened it.
expect_example_unchanged() { cmp -s "$SESSION/plan-before.mjp" "$plan" || fail "the plan's file changed"; }

# Closes with Return every window that asks or tells something until the
# driven workstation's program ends (four at the most, each awaited for
# `tenths`), then expects it to end cleanly. Each goes into the array `told`
# (its window and its message; after the seconds since SINCE when given),
# with a screenshot named SHOT-n.
answer_until_ended()
{
    local tenths=$1 shot=$2 since=${3:-} state
    for _ in 1 2 3 4; do
        wait_for "$tenths" '! program_running || probe | grep -q "^modal \"[^\"]"' ||
            fail "the program neither ends nor tells anything"
        program_running || break
        state=$(probe)
        shot "$shot-${#told[@]}"
        told+=("${since:+$((EPOCHSECONDS - since)) s: }$(grep -m1 '^window .* modal=1 ' <<<"$state") $(grep -m1 '^label "qt_msgbox_label"' <<<"$state")")
        keys Return
    done
    program_running && fail "the program still runs after ${#told[@]} messages"
    wait_workstation_exit
    printf 'told: %s\n' "${told[@]}"
    [ "$EXIT_CODE" = 0 ] || { cat "$SESSION/$WORKSTATION.log" >&2; fail "the program ended with code $EXIT_CODE"; }
}
