#!/usr/bin/env bash
# A program database without the program's tables (an empty database that was
# never set up) stops the start as a failed connection: "Fout bij het
# verbinden!", then "Kan de Tarvo4 database niet vinden!", each closed with
# OK, and the program ends without a main window and without writing to it.
source "$(dirname "$0")/session.sh"
start_session

echo 'CREATE TABLE Leeg (ID LONG);' >"$SESSION/leeg.sql"
rm -f "$PROGRAM_HOME/Tarvo4.mjd"
"$TARVO4_BUILD/mkdb" "$PROGRAM_HOME/Tarvo4.mjd" "$SESSION/leeg.sql" || fail "mkdb could not make the empty database"
cp "$PROGRAM_HOME/Tarvo4.mjd" "$SESSION/before.mjd"

start_program
for step in verbinden niet-gevonden; do
    wait_probe '^window QMessageBox .*active=1' 30
    probe | grep -q '^window frmMain' && fail "the main window came up before the message '$step'"
    shot "$step"
    keys Return
done
expect_clean_exit
cmp -s "$SESSION/before.mjd" "$PROGRAM_HOME/Tarvo4.mjd" || fail "the start wrote to the database without tables"
note "told twice and ended"
