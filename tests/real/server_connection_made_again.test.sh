#!/usr/bin/env bash
# Another session holds the settings table locked (LOCK TABLE ini IN ACCESS
# EXCLUSIVE MODE) while the program reads the place of its Nieuw window on
# the server: the program's call runs out of time, the server's connection
# is cut and the program says that the server does not answer. The lock ends
# while it says so. From then on the program works on the server again, on
# a new connection: the library window opens at its place stored on the
# server (with no connection it opened at a first place of its own), and its
# new place and the plan opened in the run are on the server once the
# program has ended.
source "$(dirname "$0")/server.sh"
start_session
start_server
make_workstation ws1
plan="$SESSION/ws1/program/Voorbeelden/Voorbeeld.mjp"

library_place='1500|1500|12000|7500|0'
server_sql "INSERT INTO ini (\"user\", section, entry, data) VALUES ('Tarvo4', 'Position', 'frmBibliotheek', '$library_place')"
server_sql "DELETE FROM ini WHERE section = 'Recent'"

start_workstation ws1
wait_main_window
settle

# The other session: its statements through a pipe, held open until it ends.
mkfifo "$SESSION/locker-in"
"$PG_BIN/psql" -Atq <"$SESSION/locker-in" >"$SESSION/locker.log" 2>&1 &
locker=$!
exec {to_locker}>"$SESSION/locker-in"
echo "BEGIN; LOCK TABLE ini IN ACCESS EXCLUSIVE MODE; SELECT 'locked';" >&"$to_locker"
wait_for 100 'grep -q locked "$SESSION/locker.log"' || fail "the other session did not lock the table: $(cat "$SESSION/locker.log")"

note "Bestand > Nieuw while the settings table is locked"
keys alt+b n
wait_for 300 'probe | grep -q "qt_msgbox_label"' || fail "the program did not tell that the server does not answer"
said=$(probe | grep -m1 '^label "qt_msgbox_label"')
shot silent
[[ "$said" == *'De server van de Tarvo4 database antwoordt niet!'* ]] || fail "the program says $said"
# The lock ends while the program tells of the silence, before its next call.
echo "COMMIT;" >&"$to_locker"
exec {to_locker}>&-
wait "$locker"
note "the lock has ended"
keys Return
wait_window '^Nieuw begroting$' >/dev/null
keys Escape
wait_no_window '^Nieuw begroting$'
fail_if_asked "more was told after the server did not answer"

keys ctrl+o
wait_dialog_in_front 20 >/dev/null
type_text "$plan"
keys Return
wait_probe '^sub "[^"]*Voorbeeld'
settle
keys alt+b Left Left Left Left b
wait_window '^Bibliotheek' >/dev/null
wait_probe '^places "vsBiblio" .* rows 1:'
shot library
library=$(probe | grep -m1 '^window .*title="Bibliotheek')
note "the library window: $library"
# 15 twips a pixel: 1500 is 100, 12000 is 800, 7500 is 500.
[[ "$library" == *" geom=100,100,"*" size=800,500" ]] || fail "the library window is not at its place on the server: $library"
xdotool windowmove --sync "$(find_window '^Bibliotheek')" 200 150
wait_probe '^window .*title="Bibliotheek".* geom=200,150,' 10
keys alt+b Left Left Left Left b
wait_for 50 '! probe | grep -q "^window .*title=\"Bibliotheek"' || fail "Beeld > Bibliotheek did not close the library"

keys alt+b a
answer_nee_if_asked
told=()
answer_until_ended 300 told
[ "${#told[@]}" = 0 ] || fail "the end of the run told: ${told[*]}"
place=$(stored Position frmBibliotheek)
recent=$(stored Recent Begroting_1)
note "on the server: the library window at $place, the first recent plan $recent"
[ "$place" = '3000|2250|12000|7500|0' ] || fail "the library window's new place was not written: $place"
[ "$recent" = "$plan" ] || fail "the plan is not the first recent file: '$recent'"
