#!/usr/bin/env bash
# A description typed into a cell and not yet confirmed when the plan closes
# (Ctrl+F4) or the program quits (Bestand > Afsluiten) is taken first: the
# save question comes, and Ja stores it. Nothing typed is lost unasked.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

PLAN_FILE=""
description() { sqlite3 "$PLAN_FILE" "SELECT mOmschrijving FROM Element WHERE sCode = 'VW.01'"; }

# VW.01's description typed over, the editor left open.
type_open_entry()
{
    click_at $(cell_middle VW.01 Omschrijving)
    keys F2 ctrl+a
    type_text "$1"
    [ "$(grid_field vsPlan editing)" = 1 ] || fail "F2 opened no editor on VW.01's description"
}

# The save question answered Ja; the file then holds `want`.
answer_ja_and_expect()
{
    local what=$1 want=$2
    wait_for 50 'probe | grep -q "qt_msgbox_label.* text=\"De begroting .* is gewijzigd, wilt U deze opslaan?\""' ||
        fail "$what with an entry open asked: '$(probe | grep qt_msgbox_label | head -1)'"
    keys alt+j
    wait_for 100 '[ "$(description)" = "$want" ]' || fail "$what, Ja: the file holds '$(description)', not '$want'"
}

open_example_maximised
PLAN_FILE="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
type_open_entry "Portiekflat, gesloten"
shot entry-open
keys ctrl+F4
answer_ja_and_expect "Ctrl+F4" "Portiekflat, gesloten"
wait_for 50 '! probe | grep -q "^sub \"[^\"]*Voorbeeld[^\"]*\" visible=1"' || fail "the plan did not close"

open_recent_plan
type_open_entry "Portiekflat, afgesloten"
keys alt+b a
answer_ja_and_expect "Afsluiten" "Portiekflat, afgesloten"
expect_clean_exit
