#!/usr/bin/env bash
# The first report a new user looks at: the example plan's print preview,
# reached through the plan's File menu ("Afdrukvoorbeeld") and the report
# chooser confirmed with its "Voorbeeld" button on the shipped default
# definition. The preview shows the pages; Esc closes it and the program
# stays up and ends cleanly. The screenshots show the columns of the first
# page as a reader sees them.
source "$(dirname "$0")/session.sh"
open_example
keys alt+b d
wait_window '^Rapporten$' >/dev/null
settle
shot chooser
keys alt+v
wait_window '^Afdrukvoorbeeld' 60 >/dev/null
settle
shot preview
probe | grep -q 'frmRapportXPrev.*visible=1' || fail "the probe does not see the preview"
keys Escape
wait_for 100 '! probe | grep -q "frmRapportXPrev.*visible=1"' || fail "the preview stays open"
program_running || fail "the program ended when the preview closed"
shot closed
keys alt+b a
answer_nee_if_asked
expect_clean_exit
