#!/usr/bin/env bash
# The server of the program database is lost while the program runs with a
# plan open and a setting changed (the main window made larger). Afsluiten
# then says once "De instellingen konden niet worden opgeslagen!" and ends:
# no data-error window, no second message for the same failed writes, and
# the plan's file stays as it was.
source "$(dirname "$0")/server.sh"
start_session
start_server
make_workstation ws1
plan="$SESSION/ws1/program/Voorbeelden/Voorbeeld.mjp"
cp "$plan" "$SESSION/plan-before.mjp"

start_workstation ws1 "$plan"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
xdotool windowsize --sync "$(main_window)" 1200 960
wait_probe '^window frmMain .* size=1200,960' 10
stop_server
shot server-stopped

keys alt+b a
# Every window that asks or tells something until the program ends, each
# closed with Return.
told=()
for _ in 1 2 3 4; do
    wait_for 150 '! program_running || probe | grep -q "^modal \"[^\"]"' || fail "the program neither ends nor tells anything"
    program_running || break
    state=$(probe)
    shot "told-${#told[@]}"
    told+=("$(grep -m1 '^window .* modal=1 ' <<<"$state") $(grep -m1 '^label "qt_msgbox_label"' <<<"$state")")
    keys Return
done
program_running && fail "the program still runs after ${#told[@]} messages"
wait_workstation_exit
printf 'told: %s\n' "${told[@]}"
[ "$EXIT_CODE" = 0 ] || { cat "$SESSION/ws1.log" >&2; fail "the program ended with code $EXIT_CODE"; }
[ "${#told[@]}" = 1 ] || fail "${#told[@]} windows told of the lost server, not one"
[[ "${told[0]}" == "window QMessageBox "*'text="De instellingen konden niet worden opgeslagen!'* ]] ||
    fail "the message is not the settings' own: ${told[0]}"
cmp -s "$SESSION/plan-before.mjp" "$plan" || fail "the plan's file changed"
note "told once that the settings could not be saved"
