#!/usr/bin/env bash
# Two plans open: "Venster" lists both plan windows, the active one checked,
# and choosing the other brings it to the front; "Trapsgewijs" leaves both in
# the normal state at a working size, one a title bar below the other.
source "$(dirname "$0")/session.sh"
start_session
SECOND="$PROGRAM_HOME/Voorbeelden/Tweede.mjp"
cp "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$SECOND"
start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'

# The second plan through the Openen dialog, its name typed.
keys ctrl+o
wait_dialog_in_front 20 >/dev/null || exit 1
type_text "$SECOND"
keys Return
wait_probe '^sub "[^"]*Tweede[^"]*" visible=1 minimized=0 maximized=0 active=1'
shot two-open

keys alt+v
shot window-menu
active=$(probe_line '^sub "[^"]*Tweede')
# The list: 1 the first plan, 2 the second (active); choosing 1 activates it.
keys 1
wait_probe '^sub "[^"]*Voorbeeld[^"]*" visible=1 minimized=0 maximized=0 active=1' 10
shot first-chosen

keys alt+v t
shot cascaded
probe | grep '^sub' > "$SESSION/subs.txt"
cat "$SESSION/subs.txt"
[ "$(grep -c 'visible=1 minimized=0 maximized=0' "$SESSION/subs.txt")" = 2 ] ||
    fail "after Trapsgewijs not both plan windows are in the normal state"
while read -r line; do
    read -r _ _ width height <<<"$(numbers geom "$line")"
    ((width >= 400 && height >= 250)) || fail "Trapsgewijs shrank a plan window to ${width}x${height}"
done <"$SESSION/subs.txt"
[ "$(numbers geom "$(sed -n 1p "$SESSION/subs.txt")")" != "$(numbers geom "$(sed -n 2p "$SESSION/subs.txt")")" ] ||
    fail "Trapsgewijs put both plan windows in the same place"
