#!/usr/bin/env bash
# Two plans "Onder elkaar", one changed and closed without saving (Ctrl+F4,
# Nee): the other plan takes the keyboard while the closed one goes. Walked in
# both orders (the first plan closed first, the second first), then after the
# print preview both changed plans are left by Afsluiten: the program stays
# up until it is quit and then ends cleanly. The sanitizer build
# runs this walk with its memory checks, where a window that goes while the
# document area still tells it of an activation aborts the program.
source "$(dirname "$0")/session.sh"
start_session
FIRST="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
SECOND="$PROGRAM_HOME/Voorbeelden/Kopie.mjp"
cp "$FIRST" "$SECOND"
start_program "$FIRST"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld[^"]*" visible=1'

open_count() { probe | grep -c '^sub "[^"]*" visible=1'; }

# A plan through the Openen dialog, its name typed; it is the active one.
open_plan()
{
    keys ctrl+o
    wait_dialog_in_front 20 >/dev/null || exit 1
    type_text "$1"
    keys Return
    wait_probe "^sub \"[^\"]*$2[^\"]*\" visible=1 .*active=1"
}

# Both plans from their files, laid one below the other, the first active.
open_both()
{
    local name
    for name in Voorbeeld Kopie; do
        probe | grep -q "^sub \"[^\"]*$name[^\"]*\" visible=1" || open_plan "$PROGRAM_HOME/Voorbeelden/$name.mjp" "$name"
    done
    keys alt+v o
    settle
    activate Voorbeeld
    [ "$(open_count)" = 2 ] || fail "not both plans are open"
}

# A plan window made active by a click on its first row.
activate()
{
    local place gx gy
    place=$(probe | grep -m1 "^sub \"[^\"]*$1[^\"]*\" visible=1" | sed -E 's/.* screen=([0-9-]+),([0-9-]+).*/\1 \2/')
    read -r gx gy <<<"$place"
    xdotool mousemove --sync 1 1
    click_at $((gx + 120)) $((gy + 45))
    wait_probe "^sub \"[^\"]*$1[^\"]*\" visible=1 .*active=1" 10
}

# The description of the active plan's second row typed over.
change_a_cell()
{
    keys Down Right F2
    type_text "Gewijzigd $1"
    keys Return
    wait_probe "^row 2 .*\\| Gewijzigd $1 \\|" 10
}

# Ctrl+F4 on the active plan, a save question answered Nee: the plan goes,
# the other stays and the program runs on.
close_plan()
{
    local before
    before=$(open_count)
    keys ctrl+F4
    wait_for 200 'probe | grep -q "^modal \"[^\"]" || [ "$(open_count)" -lt "$before" ]' ||
        fail "Ctrl+F4 neither asks nor closes $1"
    answer_nee_if_asked
    wait_for 100 '[ "$(open_count)" -lt "$before" ]' || fail "Ctrl+F4, Nee does not close $1"
    settle
    program_running || { cat "$SESSION/program.log" >&2; fail "the program ended when $1 was closed"; }
    probe | grep -q "^sub \"[^\"]*$1[^\"]*\" visible=1" && fail "$1 is still open"
    shot "closed-$1"
}

note "the changed first plan closed first"
open_plan "$SECOND" Kopie
open_both
change_a_cell 1
close_plan Voorbeeld
activate Kopie
close_plan Kopie

note "the changed second plan closed first, then the first after the print preview"
open_both
activate Kopie
change_a_cell 2
close_plan Kopie
open_both
change_a_cell 3
keys alt+b d
wait_for 300 '[ -n "$(probe | grep -m1 "^window [A-Za-z]* \"frmRapport\" .*visible=1")" ]' || fail "Rapporten does not open"
settle
keys Return
wait_for 600 '[ -n "$(probe | grep -m1 "^window [A-Za-z]* \"frmRapportXPrev\" .*visible=1")" ]' || fail "no print preview"
settle
keys Escape
wait_for 100 '[ -z "$(probe | grep -m1 "^window [A-Za-z]* \"frmRapportXPrev\" .*visible=1")" ]' || fail "the preview stays"
if probe | grep -q '^window [A-Za-z]* "frmRapport" .*visible=1'; then
    keys Escape
    wait_for 100 '[ -z "$(probe | grep -m1 "^window [A-Za-z]* \"frmRapport\" .*visible=1")" ]' || fail "Rapporten stays"
fi
wait_active 'Tarvo4'

note "both changed, the program quit with Afsluiten"
activate Kopie
change_a_cell 4
keys alt+b a
for _ in 1 2; do
    wait_for 100 'probe | grep -q "^modal \"[^\"]" || ! program_running' || fail "Afsluiten asks nothing"
    program_running || break
    keys alt+n
    settle
done
expect_clean_exit 60
if grep -q 'AddressSanitizer' "$SESSION/program.log"; then
    cat "$SESSION/program.log" >&2
    fail "the sanitizer found a memory fault"
fi
