#!/usr/bin/env bash
# The server of the program database is lost while the program runs with a
# plan open and a setting changed (the main window made larger). Afsluiten
# then says once "De instellingen konden niet worden opgeslagen!" and ends:
# no data-error window, no second message for the same failed writes, and
# the plan's file stays as it was.
source "$(dirname "$0")/server.sh"
start_session
open_example_on_workstation
xdotool windowsize --sync "$(main_window)" 1200 960
wait_probe '^window frmMain .* size=1200,960' 10
stop_server
shot server-stopped

keys alt+b a
# Every window that asks or tells something until the program ends, each
# closed with Return.
told=()
answer_until_ended 150 told
[ "${#told[@]}" = 1 ] || fail "${#told[@]} windows told of the lost server, not one"
[[ "${told[0]}" == "window QMessageBox "*'text="De instellingen konden niet worden opgeslagen!'* ]] ||
    fail "the message is not the settings' own: ${told[0]}"
expect_example_unchanged
note "told once that the settings could not be saved"
