#!/usr/bin/env bash
# In a fresh session no program owns the X clipboard. In the element window
# the planner clicks into a long-text box (Omschrijving) and pastes with
# Shift+Insert and Ctrl+V: nothing is pasted, and the program lives on.
source "$(dirname "$0")/session.sh"
start_session
start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
wait_probe '^focus QTableView'
xdotool getselection clipboard 2>/dev/null | grep -q . && fail "the clipboard is not empty"
keys Down
keys ctrl+g
wait_window '^Eigenschappen' >/dev/null
wait_probe '^window .*title="Eigenschappen[^"]*" .*active=1'
shot opened
press_until Tab 20 "probe | grep -q '^focus QPlainTextEdit'" || fail "Tab never reached a long-text box"
keys End
keys shift+Insert
program_running || { cat "$SESSION/program.log" >&2; fail "Shift+Insert from an empty clipboard ended the program"; }
keys ctrl+v
program_running || { cat "$SESSION/program.log" >&2; fail "Ctrl+V from an empty clipboard ended the program"; }
shot pasted
probe | grep -q '^window .*title="Eigenschappen[^"]*" visible=1' || fail "the element window went"
# The element window's cancel button is reached from the keyboard with
# Alt+S ("&Sluiten", shared with the tab "&Sorteercodes", so it takes the
# focus) and pressed with Space; with nothing changed it closes at once.
keys alt+s
probe | grep -q '^focus QPushButton "cmdCancel"' || fail "Alt+S did not reach the cancel button: $(probe | grep '^focus')"
keys space
# Nothing was pasted, so nothing changed: a question about dropping changes
# would mean the empty clipboard put something into the box.
probe | grep -q '^window QMessageBox .*visible=1' &&
    fail "closing after the pastes asked: $(probe | grep qt_msgbox_label | head -1)"
wait_for 50 '! probe | grep -q "^window .*title=.Eigenschappen[^ ]* .*visible=1"' || fail "Alt+S did not close the element window"
program_running || fail "the program ended"
