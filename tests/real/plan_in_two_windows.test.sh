#!/usr/bin/env bash
# The same plan opened twice (Openen of a plan that is open gives a second,
# independent window): each window's save asks before it writes over what
# the other saved since. Nee keeps the file as the other saved it and this
# window's work unsaved; Ja writes. "Opslaan als" of another plan onto the
# file says that another window has it open.
source "$(dirname "$0")/session.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
start_session
PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
OTHER="$PROGRAM_HOME/Voorbeelden/Ander.mjp"
cp "$PLAN" "$OTHER"
holds() { [ "$(sqlite3 "$PLAN" "SELECT COUNT(*) FROM Element WHERE mOmschrijving = '$1'")" -gt 0 ]; }
label() { probe | grep -m1 '^label "qt_msgbox_label"' | sed 's/.* text="//; s/"$//'; }
plan_windows() { probe | grep -c '^sub "Begroting Voorbeeld'; }

start_program "$PLAN"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
keys ctrl+o
wait_dialog_in_front 20 >/dev/null
type_text "$PLAN"
keys Return
wait_for 200 '[ "$(plan_windows)" = 2 ]' || fail "Openen of the open plan did not give a second window"
shot second-window

# The second window, chosen in "Venster", changes a description and saves.
keys alt+v 2
wait_for 100 'probe | grep "^sub" | tail -1 | grep -q "active=1"' || fail "the second window is not in front"
keys Down Right Right F2
type_text "Tweede venster"
keys Return
wait_probe '\| Tweede venster \|' 10
keys ctrl+s
wait_for 300 'holds "Tweede venster"' || fail "the second window's save did not reach the file"
wait_probe '^sub "Begroting Voorbeeld" .*active=1' 10

# The first window changes the same plan and saves: asked first.
keys alt+v 1
wait_for 100 'probe | grep "^sub" | head -1 | grep -q "active=1"' || fail "the first window did not come to the front"
keys Down Right Right F2
type_text "Eerste venster"
keys Return
wait_probe '\| Eerste venster \|' 10
keys ctrl+s
wait_probe '^modal "Tarvo4"' 20
told=$(label)
shot asked
[[ "$told" == "De begroting '$PLAN' is gewijzigd sinds dit venster deze heeft geopend of opgeslagen"* ]] ||
    fail "the save wrote over the other window's save without asking: '$told'"
keys alt+n
wait_probe '^modal ""' 10
holds "Tweede venster" || fail "Nee wrote over the other window's save"
holds "Eerste venster" && fail "Nee saved this window's work"
probe | grep -q '^sub "Begroting Voorbeeld \*"' || fail "after Nee the work no longer counts as changed"

keys ctrl+s
wait_probe '^modal "Tarvo4"' 20
keys alt+j
wait_for 300 'holds "Eerste venster"' || fail "Ja did not save"
wait_probe '^modal ""' 10
shot saved-after-ja

# Another plan "Opslaan als" onto the file that two windows have open.
keys ctrl+o
wait_dialog_in_front 20 >/dev/null
type_text "$OTHER"
keys Return
wait_probe '^sub "Begroting Ander" .*active=1' 30
keys alt+b l
wait_probe '^modal "Opslaan als"' 20
settle
keys ctrl+a
type_text "$PLAN"
keys Return
wait_probe '^modal "Tarvo4"' 10
[[ "$(label)" == "Voorbeeld.mjp bestaat al."* ]] || fail "not the question whether to replace: '$(label)'"
keys alt+j
wait_for 100 '[[ "$(label)" == "De begroting '"'$PLAN'"' is geopend in een ander venster."* ]]' ||
    fail "Opslaan als onto a plan open in another window did not say so: '$(label)'"
shot open-elsewhere
keys alt+n
wait_probe '^modal "Opslaan als"' 10
keys Escape
wait_probe '^modal ""' 10
holds "Eerste venster" || fail "the plan was replaced after Nee"
