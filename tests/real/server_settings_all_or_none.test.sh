#!/usr/bin/env bash
# The settings a run changed are written at its end all together or not at
# all. The server's recent files are Plan2 to Plan5; a planner opens the
# example plan (from then on the first recent file, the others one down) and
# quits while another session holds a row lock on the third recent row for
# longer than the program waits for the server. The program says "De
# instellingen konden niet worden opgeslagen!", and once the lock has ended
# the server holds the recent files as they were, not a mix of the run's rows
# and the old ones that no workstation had.
source "$(dirname "$0")/server.sh"
start_session
start_server
make_workstation ws1
plan="$SESSION/ws1/program/Voorbeelden/Voorbeeld.mjp"
recent() { local i; for i in 1 2 3 4; do stored Recent "Begroting_$i"; done | tr '\n' ' '; }

server_sql "DELETE FROM ini WHERE section = 'Recent'"
for i in 1 2 3 4; do
    server_sql "INSERT INTO ini (\"user\", section, entry, data) VALUES ('Tarvo4', 'Recent', 'Begroting_$i', 'Plan$((i + 1)).mjp')"
done
before=$(recent)
[ "$before" = "Plan2.mjp Plan3.mjp Plan4.mjp Plan5.mjp " ] || fail "the recent files were not set: $before"

start_workstation ws1 "$plan"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
settle

# Another session holds the third recent row for 25 s.
"$PG_BIN/psql" -Atq >"$SESSION/locker.log" 2>&1 <<'SQL' &
BEGIN;
SELECT 'locked' FROM ini WHERE "user" = 'Tarvo4' AND section = 'Recent' AND entry = 'Begroting_3' FOR UPDATE;
SELECT pg_sleep(25);
COMMIT;
SQL
locker=$!
wait_for 100 'grep -q locked "$SESSION/locker.log"' || fail "the other session did not lock the row: $(cat "$SESSION/locker.log")"

keys alt+b a
answer_nee_if_asked
told=()
answer_until_ended 600 told
note "told: ${told[*]}"
[[ "${told[*]}" == *'De instellingen konden niet worden opgeslagen!'* ]] || fail "the cut write was not told: ${told[*]}"
wait "$locker"
after=$(recent)
note "recent files after the lock ended: $after"
[ "$after" = "$before" ] || fail "the cut write was applied by half: the server holds $after, it held $before"
