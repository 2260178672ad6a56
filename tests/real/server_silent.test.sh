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
start_server
make_workstation ws1
plan="$SESSION/ws1/program/Voorbeelden/Voorbeeld.mjp"
cp "$plan" "$SESSION/plan-before.mjp"

start_workstation ws1 "$plan"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
backend=$(server_sql "SELECT pid FROM pg_stat_activity WHERE datname = 'tarvo4' AND pid <> pg_backend_pid()
                      AND backend_type = 'client backend'")
[[ "$backend" =~ ^[0-9]+$ ]] || fail "not one server process of the workstation: '$backend'"
# A stopped server process holds up the server's own end until it goes on.
trap 'kill -CONT "$backend" 2>/dev/null; end_server_session' EXIT
kill -STOP "$backend"
note "the server process $backend is stopped"

# Seconds since the epoch, as a whole number.
now() { echo "${EPOCHSECONDS}"; }
told=()
# Waits, without probing a program that may be waiting itself, until the
# program shows a window matching the title or a message; a message is
# noted and closed with Return, and the wait goes on for the window.
wait_through_messages()
{
    local title=$1 start=$2
    for _ in 1 2 3; do
        wait_for 900 'program_running && { [ -n "$(find_window "$title")" ] || probe | grep -q "^label \"qt_msgbox_label\""; }' ||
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

note "Openen (Ctrl+O)"
start=$(now)
keys ctrl+o
wait_through_messages '^Selecteer een bestand$' "$start"
opened=$(( $(now) - start ))
shot open-dialog
keys Escape
wait_no_window '^Selecteer een bestand$'

note "Nieuw"
start=$(now)
keys alt+b n
wait_through_messages '^Nieuw begroting$' "$start"
made=$(( $(now) - start ))
shot new-dialog
keys Escape
wait_no_window '^Nieuw begroting$'

note "Afsluiten"
start=$(now)
keys alt+b a
for _ in 1 2 3 4; do
    wait_for 900 '! program_running || probe | grep -q "^modal \"[^\"]"' || fail "the program neither ends nor tells anything"
    program_running || break
    state=$(probe)
    shot "quit-${#told[@]}"
    told+=("$(( $(now) - start )) s: $(grep -m1 '^label "qt_msgbox_label"' <<<"$state")")
    keys Return
done
program_running && fail "the program still runs"
wait_workstation_exit
quitted=$(( $(now) - start ))
printf 'told: %s\n' "${told[@]}"
note "Openen after ${opened} s, Nieuw after ${made} s, ended after ${quitted} s"
[ "$EXIT_CODE" = 0 ] || { cat "$SESSION/ws1.log" >&2; fail "the program ended with code $EXIT_CODE"; }
# A few seconds each (the statement time-out), with room for a busy machine.
for took in "$opened" "$made" "$quitted"; do
    ((took < 60 * TIME_SCALE)) || fail "a command waited ${took} s for the silent server"
done
[[ "${told[0]:-}" == *'De server van de Tarvo4 database antwoordt niet!'* ]] ||
    fail "the program did not say that the server does not answer: ${told[*]}"
[ "$(printf '%s\n' "${told[@]}" | grep -c 'antwoordt niet!')" = 1 ] || fail "the silent server was told more than once"
cmp -s "$SESSION/plan-before.mjp" "$plan" || fail "the plan's file changed"
