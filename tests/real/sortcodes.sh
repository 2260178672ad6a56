# Steps of the tests of Extra > Sorteercodes (source after session.sh).

# The example opened and Extra > Sorteercodes shown over it; PLAN is the
# example's file.
open_sort_codes()
{
    open_example
    PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
    keys alt+e s
    wait_window '^Sorteercodes$' >/dev/null
    wait_probe '^grid .* in "Sorteercodes" visible=1'
    settle
}

# The probe's line of the code grid.
codes() { probe | grep -m1 '^grid .* holder="vsSorteercode"'; }
# The probe's line of a row of the code grid (a row's painted cells may
# follow it on a line of their own).
code_row() { probe | awk -v r="$1" '/^grid / { inside = /holder=\"vsSorteercode\"/; next } inside && $1 == "row" && $2 == r { print; exit }'; }
no_message() { probe | grep -q '^window QMessageBox .*visible=1' && fail "$1: a message came: $(probe | grep '^label')"; return 0; }
