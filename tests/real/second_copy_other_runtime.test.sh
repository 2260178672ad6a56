#!/usr/bin/env bash
# A second copy of the program, started by the same user with a runtime
# folder of its own (another login's environment) but the same temporary
# folder, while the first copy holds a plan with work not yet saved. The
# second copy is refused as any second copy is: it never takes the first
# copy's working copy for what a crash left behind (asking to recover it, and
# removing it on "Nee"). The first copy then saves its work without a word.
source "$(dirname "$0")/session.sh"
start_session
PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"

start_program "$PLAN"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
keys Down Right Right F2
type_text "Nog niet opgeslagen"
keys Return
wait_probe '^row 2 .*\| Nog niet opgeslagen \|' 10
working=$(find "$TMPDIR" -maxdepth 2 -name 'Kw4*.tmp' | head -1)
[ -n "$working" ] || fail "the first copy has no working copy"
FIRST_PID=$PROGRAM_PID
FIRST_PROBE=$PROBE

mkdir -p "$SESSION/run2" "$SESSION/probe2"
chmod 700 "$SESSION/run2"
(cd "$HOME" && XDG_RUNTIME_DIR="$SESSION/run2" TARVO4_PROBE="$SESSION/probe2" exec "$TARVO4_EXE") \
    >"$SESSION/second.log" 2>&1 &
PROGRAM_PID=$!
PROBE="$SESSION/probe2"
wait_probe '^modal "[^"]' 60
told=$(probe | grep -m1 '^label "qt_msgbox_label"' | sed 's/.* text="//; s/"$//')
shot second-copy
[ "$told" = "Er kan maar één Tarvo4 per computer actief zijn!" ] || fail "the second copy said '$told'"
keys Return
wait_program_exit 30
[ -f "$working" ] || fail "the second copy removed the first copy's working copy"

PROGRAM_PID=$FIRST_PID
PROBE=$FIRST_PROBE
xdotool windowactivate --sync "$(find_window "Tarvo4 - ")"
keys ctrl+s
wait_for 200 '! probe | grep -q "^sub \"[^\"]*\\*"' || fail "Ctrl+S left the plan unsaved"
probe | grep -q '^modal "[^"]' && fail "the save said: $(probe | grep -m1 '^label "qt_msgbox_label"')"
[ "$(sqlite3 "$PLAN" "SELECT COUNT(*) FROM Element WHERE mOmschrijving = 'Nog niet opgeslagen'")" = 1 ] ||
    fail "the saved plan lacks the edit"
shot saved
