#!/usr/bin/env bash
# The folder where the program keeps its single-copy lock cannot be written
# by the user who runs it, so a second copy of the program cannot be noticed.
# Each copy started then says so at its start ("Er kan niet worden nagegaan
# of Tarvo4 al actief is") or is refused ("Er kan maar één Tarvo4 per computer
# actief zijn!"): never do two copies start without a word. Root may write
# any folder, so under root the program runs as the user nobody.
source "$(dirname "$0")/server.sh"
start_session
start_server
[ "$(id -u)" = 0 ] && RUN_AS=nobody
make_workstation ws1
# The runtime folder and the temporary folder, where the program looks for a
# place for its lock, are the user's own but closed for writing.
chmod 500 "$SESSION/ws1/run" "$SESSION/ws1/tmp"
if ${RUN_AS:+runuser -u "$RUN_AS" --} touch "$SESSION/ws1/run/probeer" 2>/dev/null; then
    fail "the runtime folder can still be written"
fi

# What the driven copy says at its start (TOLD), closed with OK; it fails
# when the copy shows its main window without a word.
listen_at_start()
{
    wait_probe '^modal "[^"]|^window frmMain .*visible=1' 60
    local state
    state=$(probe)
    shot "start-$WORKSTATION"
    grep -q '^modal ""' <<<"$state" && fail "$WORKSTATION started without a word"
    TOLD=$(grep -m1 '^label "qt_msgbox_label"' <<<"$state" | sed 's/.* text="//; s/"$//')
    keys Return
}

start_workstation ws1
listen_at_start
[[ "$TOLD" == "Er kan niet worden nagegaan of Tarvo4 al actief is: het bestand '$SESSION/ws1/"*"' kan niet worden aangemaakt!"* ]] ||
    fail "the first copy did not say that a second goes unnoticed: '$TOLD'"
note "the first copy said: $TOLD"
wait_main_window

COPY=2 start_workstation ws1
listen_at_start
case "$TOLD" in
"Er kan niet worden nagegaan of Tarvo4 al actief is"*)
    wait_main_window
    note "the second copy runs, and said that it goes unnoticed" ;;
"Er kan maar één Tarvo4 per computer actief zijn!")
    wait_workstation_exit
    note "the second copy was refused" ;;
*) fail "the second copy started without saying that it goes unnoticed: '$TOLD'" ;;
esac
shot both
