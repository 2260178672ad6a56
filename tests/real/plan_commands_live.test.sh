#!/usr/bin/env bash
# A plan window takes the commands as soon as it shows: opened from the
# command line and again after Bestand > Sluiten and Ctrl+O, its toolbar
# commands are live, Ctrl+G works without a click first and the status bar
# counts its rows; once it is closed the count goes. The word on a refused
# cell goes after a later edit or a command and is not left standing during
# the save question of Sluiten or Afsluiten. Ctrl+F4 closes the plan window that has the keyboard, with that
# question.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

expect_live()
{
    local what=$1 button rows
    wait_for 50 'probe | grep -q "^tool \"Save\" .*enabled=1"' || fail "$what: Opslaan is grey"
    for button in Print Preview Cut Copy Find Properties Add AddChild Delete; do
        probe | grep -qE "^tool \"$button\" .*enabled=1" || fail "$what: the button $button is grey"
    done
    rows=$(plan_row_count)
    [ "$(status_text 2)" = "rijen : $((rows - 1))" ] ||
        fail "$what: the status bar says '$(status_text 2)' for a plan of $((rows - 1)) rows"
    keys ctrl+g
    wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || fail "$what: Ctrl+G opened no element window"
    close_element_window
    note "$what: commands live, $((rows - 1)) rows counted"
}

open_example
shot opened
probe | grep '^sub "' | grep -q 'maximized=0' || note "the plan window opened maximised"
expect_live "opened from the command line"

keys alt+b t
answer_nee_if_asked
wait_for 50 '! probe | grep -q "^sub \""' || fail "Bestand > Sluiten left the plan window"
[ -z "$(status_text 2)" ] || fail "with no plan open the status bar still says '$(status_text 2)'"

keys ctrl+o
wait_dialog_in_front 20 >/dev/null
type_text "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
keys Return
wait_probe '^sub "[^"]*Voorbeeld'
settle
expect_live "opened again with Ctrl+O"

# A grey cell refuses typing with a word; a later edit takes the word away.
maximize_plan_window
# The years grid out of the way (Beeld > Jarenoverzicht), so that Kosten shows.
keys ctrl+j
refuse_a_cell()
{
    click_at $(cell_middle 'VW.02' 'Kosten')
    type_text 5
    wait_for 30 '[ "$(status_text 1)" = "Deze cel kan niet worden gewijzigd." ]' || fail "a grey cell took typing without a word"
}
refuse_a_cell
click_at $(cell_middle 'VW.02' 'Omschrijving')
keys F2 End
type_text ' x'
keys Return
[ "$(status_text 1)" != "Deze cel kan niet worden gewijzigd." ] || fail "the word on the refused cell stays after a later edit"
# A command goes on as well: Kopiëren (Ctrl+C) takes the word away. The
# click chose no row, so it says "Geen selectie", which OK closes.
refuse_a_cell
keys ctrl+c
wait_for 50 'probe | grep -q "qt_msgbox_label.* text=\"Geen selectie\""' || fail "Ctrl+C with no row chosen said nothing"
[ "$(status_text 1)" != "Deze cel kan niet worden gewijzigd." ] || fail "the word on the refused cell stays after a command"
keys Return
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "OK did not close \"Geen selectie\""
# The keys ask whether to save the changed plan, without the word of the
# cell beside the question; Annuleren (Escape) keeps the program and the plan.
expect_question_without_word()
{
    local what=$1 picture=$2 key
    shift 2
    for key in "$@"; do
        keys "$key"
    done
    wait_for 50 'probe | grep -q "^modal \"[^\"]"' || fail "$what asked nothing for a changed plan"
    shot "$picture"
    [ "$(status_text 1)" != "Deze cel kan niet worden gewijzigd." ] ||
        fail "the word on the refused cell stands during the save question of $what"
    keys Escape
    probe | grep -q '^sub "[^"]*Voorbeeld' || fail "Annuleren on the save question of $what closed the plan"
}
refuse_a_cell
expect_question_without_word "Bestand > Afsluiten" exit-question alt+b a
refuse_a_cell
shot refused
# Ctrl+F4 with the keyboard in the changed plan: the same question; Nee
# then closes the plan.
expect_question_without_word Ctrl+F4 save-question ctrl+F4
keys ctrl+F4
wait_for 50 'probe | grep -q "^modal \"[^\"]"' || fail "Ctrl+F4 asked nothing the second time"
keys alt+n
wait_for 50 '! probe | grep -q "^sub \""' || fail "Ctrl+F4 and Nee left the plan window open"
[ -z "$(status_text 2)" ] || fail "with the plan closed the status bar still says '$(status_text 2)'"
program_running || fail "the program ended"
