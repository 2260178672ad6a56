#!/usr/bin/env bash
# Two workstations on one program database on a server, running at once:
# planner1 (program folder ws1) opens a plan, makes the main window larger and
# quits, after a restart of the server while both ran (the program connects
# again, without a word); the server then holds the plan as the first recent
# file and the new place of the main window. planner2 (ws2), who changed nothing, quits after
# that, and both settings stay as planner1 left them: a workstation writes
# back only what its own run changed: every settings row stays as planner1
# left it. Neither opened the library: its window's shared place, set by
# another workstation before, stays too.
source "$(dirname "$0")/server.sh"
start_session
start_server
make_workstation ws1
make_workstation ws2
plan="$SESSION/ws1/program/Voorbeelden/Voorbeeld.mjp"

# Quits the driven workstation from its File menu, a save question answered Nee.
quit_workstation()
{
    xdotool windowactivate --sync "$(main_window)"
    wait_for 50 '[ "$(active_window)" = "$(main_window)" ]' || fail "$WORKSTATION's main window does not take the keyboard"
    keys alt+b a
    answer_nee_if_asked
    wait_workstation_exit 30
    [ "$EXIT_CODE" = 0 ] || { cat "$SESSION/$WORKSTATION.log" >&2; fail "$WORKSTATION ended with code $EXIT_CODE"; }
}

library_place='8100|5850|15810|9000|0'
server_sql "INSERT INTO ini (\"user\", section, entry, data) VALUES ('Tarvo4', 'Position', 'frmBibliotheek', '$library_place')"
# Every settings row, one a line, as the server holds it.
all_settings() { server_sql "SELECT \"user\" || '|' || section || '|' || entry || '=' || COALESCE(data, '<null>') FROM ini ORDER BY 1"; }

start_workstation ws2
wait_main_window
start_workstation ws1 "$plan"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
old_place=$(stored Position frmMain)
[ "$old_place" != "<none>" ] || fail "the start stored no place of the main window"
shot both-started

note "planner1 makes the main window larger and quits"
old_size=$(probe_line '^window frmMain' | sed 's/.* size=//')
xdotool windowmove --sync "$(main_window)" 0 0 windowsize --sync "$(main_window)" 1260 990
wait_for 50 '[ "$(probe_line "^window frmMain" | sed "s/.* size=//")" != "$old_size" ]' ||
    fail "the main window keeps its size $old_size"
shot larger
note "the server restarts while both run"
restart_server
quit_workstation
place=$(stored Position frmMain)
[ "$(stored Recent Begroting_1)" = "$plan" ] || fail "planner1's plan is not the first recent file: '$(stored Recent Begroting_1)'"
[ "$place" != "$old_place" ] || fail "planner1's larger main window was not stored ($place)"

[ "$(stored Position frmBibliotheek)" = "$library_place" ] ||
    fail "planner1 reset the library window's place: '$(stored Position frmBibliotheek)'"

note "planner2, who changed nothing, quits"
use_workstation ws2
fail_if_asked "planner2 was asked something before quitting"
before=$(all_settings)
quit_workstation
after=$(all_settings)
[ "$after" = "$before" ] || fail "planner2 wrote back settings it did not change: $(diff <(echo "$before") <(echo "$after"))"
[ "$(stored Recent Begroting_1)" = "$plan" ] || fail "planner2 wiped the recent file: '$(stored Recent Begroting_1)'"
[ "$(stored Position frmMain)" = "$place" ] ||
    fail "planner2 put back the main window's place: '$(stored Position frmMain)', planner1 left '$place'"
note "planner1's settings kept: $plan, $place"
