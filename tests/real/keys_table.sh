# The table of a plan's command keys (Ctrl+C/X/V/G/M/F/Z/Y, Delete, Insert,
# Shift+Insert, Ctrl+Insert), sourced by the scripts that walk it: each
# situation's wrong rows are listed before its script fails, so that one
# session shows every key that acts on another window or row than the one
# the user sees selected. The table is split over scripts that ctest runs
# side by side.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/plan_grids.sh"

# Whether the input holds a text (a fixed string, not a pattern).
has() { grep -F -- "$1" >/dev/null; }

WRONG=()
wrong() { WRONG+=("$*"); note "WRONG: $*"; }

# The table's end: every wrong row listed, then the failure.
finish_table()
{
    if [ "${#WRONG[@]}" -gt 0 ]; then
        printf '  %s\n' "${WRONG[@]}" >&2
        fail "${#WRONG[@]} keys acted on another window or row than the one the user sees selected"
    fi
    program_running || fail "the program ended"
}

# What a key must not change unseen: the question or dialog shown, the
# program's windows, and the row count of each plan's element grid.
snapshot()
{
    probe | awk '
        /^modal / { print }
        /^window / { match($0, /title="[^"]*"/); print "window " substr($0, RSTART, RLENGTH) }
        /^grid / && /holder="vsPlan"/ { match($0, / rows=[0-9]+/); print "plan grid" substr($0, RSTART, RLENGTH) }' | sort
}

# Best effort back to the state before a wrong row: questions answered with
# Escape, windows a key opened closed as a user would.
recover()
{
    local i
    for i in 1 2 3; do
        probe | grep -q '^modal "[^"]' || break
        keys Escape
        probe | grep -q '^modal "[^"]' && keys alt+n
    done
}

# A key that has nothing to do in the window with the keyboard: no question,
# no window, no plan row changes, and that window keeps the keyboard. The
# key has been handled, and what it set off has run, when keys returns.
expect_nothing_else()
{
    local where=$1 key=$2 before after
    before=$(snapshot)
    keys "$key"
    after=$(snapshot)
    if [ "$before" != "$after" ]; then
        wrong "$key in $where changed: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | tr '\n' ' ')"
        recover
    elif ! [[ "$(active_title)" =~ $where ]]; then
        wrong "$key in $where took the keyboard to '$(active_title)'"
    fi
}
