#!/usr/bin/env bash
# The server of the program database stops answering while the program runs
# with a plan open: the workstation's server process is stopped (kill -STOP,
# as a hung server or a dropped network path does), its connection stays
# open and nothing answers on it. Openen (Ctrl+O), Nieuw and Afsluiten each
# go on within seconds, not for as long as the server is silent: the program
# says once that the server does not answer and goes on as without the
# server; the plan's file is not touched.
source "$(dirname "$0")/server.sh"
start_session
open_example_on_workstation
backend=$(server_sql "SELECT pid FROM pg_stat_activity WHERE datname = 'tarvo4' AND pid <> pg_backend_pid()
                      AND backend_type = 'client backend'")
[[ "$backend" =~ ^[0-9]+$ ]] || fail "not one server process of the workstation: '$backend'"
# A stopped server process holds up the server's own end until it goes on.
trap 'kill -CONT "$backend" 2>/dev/null; end_server_session' EXIT
kill -STOP "$backend"
note "the server process $backend is stopped"

# Seconds since the epoch, as a whole number.
now() { echo "${EPOCHSECONDS}"; }
# The program gives every call on the server 5 seconds (its statement
# deadline). A command waits out one such call, says so once and goes on
# without the server: twice the deadline and a few seconds for the message
# and the window, times the time scale on a busy machine. A command that
# waits for a second call on the silent server goes over it.
DEADLINE=5
LIMIT=$((2 * DEADLINE + 5))
told=()
# Waits, without probing a program that may be waiting itself, until the
# program shows a window matching the title or a message; a message is
# noted and closed with Return, and the wait goes on for the window.
wait_through_messages()
{
    local title=$1 start=$2
    for _ in 1 2 3; do
        wait_for $((LIMIT * 10)) 'program_running && { [ -n "$(find_window "$title")" ] || probe | grep -q "^label \"qt_msgbox_label\""; }' ||
            fail "neither '$title' nor a message within $(( $(now) - start )) s"
        probe | grep -q '^label "qt_msgbox_label"' || return 0
        local state
        state=$(probe)
        shot "told-${#told[@]}"
        told+=("$(( $(now) - start )) s: $(grep -m1 '^label "qt_msgbox_label"' <<<"$state")")
        keys Return
        settle
    done
    fail "more than three messages on the way to '$title'"
}

# Seconds in `took` from KEYS until the dialog TITLE shows, through the
# messages before it; the dialog is shot as SHOT and closed.
time_to_dialog()
{
    local title=$1 shot=$2 start
    shift 2
    start=$(now)
    keys "$@"
    wait_through_messages "$title" "$start"
    took=$(( $(now) - start ))
    shot "$shot"
    keys Escape
    wait_no_window "$title"
}

note "Openen (Ctrl+O)"
time_to_dialog '^Selecteer een bestand$' open-dialog ctrl+o
opened=$took

note "Nieuw"
time_to_dialog '^Nieuw begroting$' new-dialog alt+b n
made=$took

note "Afsluiten"
start=$(now)
keys alt+b a
answer_until_ended $((LIMIT * 10)) quit "$start"
quitted=$(( $(now) - start ))
note "Openen after ${opened} s, Nieuw after ${made} s, ended after ${quitted} s"
for took in "$opened" "$made" "$quitted"; do
    ((took <= LIMIT * TIME_SCALE)) || fail "a command waited ${took} s for the silent server, more than $((LIMIT * TIME_SCALE)) s"
done
[[ "${told[0]:-}" == *'De server van de Tarvo4 database antwoordt niet!'* ]] ||
    fail "the program did not say that the server does not answer: ${told[*]}"
[ "$(printf '%s\n' "${told[@]}" | grep -c 'antwoordt niet!')" = 1 ] || fail "the silent server was told more than once"
expect_example_unchanged
