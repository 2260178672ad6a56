#!/usr/bin/env bash
# The rows painted selected in the library window's overview are the rows
# its commands take into a plan (Ctrl+C there and Ctrl+V in the plan, or a
# drag onto the plan), each read back from the plan's working copy as the
# library elements pasted under the plan's first row:
#  - keys only (arrows, Shift+arrows, End, Home, PgDn) after a click on a
#    row's tree cell: the first key leaves no row painted, and Ctrl+C takes
#    the row the frame stands on;
#  - Ctrl+clicks (one of them undone by a second): Ctrl+C takes the rows
#    painted, and so does a drag from one of them;
#  - a Shift+click across a node folded again: the rows shown between are
#    painted and taken, not the row folded away;
#  - a drag from a row outside the selection: that row alone is painted and
#    taken.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
require_screen_reading

# ---- the library's overview ---------------------------------------------------------

# The screen place "x y" of a cell of an overview row: its tree cell near
# the right edge (away from the fold button), or the column of a number.
tree_cell() { echo "$(($(place_of vsBiblio cols 0) + 36)) $(place_of vsBiblio rows "$1")"; }
cell_of() { echo "$(place_of vsBiblio cols "$2") $(place_of vsBiblio rows "$1")"; }
# The probe tells the library's grids under the main window and under their
# own: each row once.
library_lines() { grid_lines vsBiblio | awk '!seen[$2]++'; }
shown_rows() { library_lines | awk '$2 != "0" { print $2 }' | paste -sd' '; }
code_at() { library_lines | awk -v r="$1" '$2 == r' | awk -F ' [|] ' '{ print $3 }'; }
codes_at() { local row; for row in "$@"; do code_at "$row"; done | LC_ALL=C sort | paste -sd' '; }
painted() { painted_on_screen vsBiblio | paste -sd' '; }
library_row() { grid_field vsBiblio row; }

# The library window given the keyboard by a click on its title bar, which
# leaves its rows as they are.
to_library()
{
    local x y w h
    read -r x y w h <<<"$(numbers geom "$(probe | grep '^window QWidget "frmBibliotheek"')")"
    click_at $((x + w / 2)) $((y + 8))
    wait_active '^Bibliotheek'
}

expect_painted()
{
    local what=$1 wanted=$2
    wait_for 30 '[ "$(painted)" = "$wanted" ]' ||
        fail "$what: rows '$(painted)' are painted selected, not '$wanted'"
}

# ---- the plan ------------------------------------------------------------------------

# The codes of the elements under the plan's first row (VW, element 101)
# with IDs above a number: the ones a paste added.
added_since() { sqlite3 "$(example_working_copy)" "SELECT e.sCode FROM Koppel k JOIN Element e ON e.ID_Element = k.ID_Child
                                            WHERE k.ID_Parent = 101 AND k.ID_Child > $1 ORDER BY e.sCode" | paste -sd' '; }
last_id() { sqlite3 "$(example_working_copy)" "SELECT MAX(ID_Element) FROM Element"; }

# What a command put under the plan's first row: the codes wanted.
expect_taken()
{
    local what=$1 since=$2 wanted=$3
    wait_for 50 '[ -n "$(added_since "$since")" ]' || true
    fail_if_asked "$what: the plan asked something"
    [ "$(added_since "$since")" = "$wanted" ] ||
        fail "$what: the plan got '$(added_since "$since")', the library showed '$wanted' selected"
    note "$what: $wanted taken"
}

# Ctrl+C in the library, Ctrl+V on the plan's first row.
copy_and_paste()
{
    local what=$1 wanted=$2 since
    since=$(last_id)
    keys ctrl+c
    fail_if_asked "$what: Ctrl+C in the library asked something"
    # A drop leaves the plan's current cell where its roll-up wrote, its
    # first columns maybe scrolled away: a click on the first row's first
    # cell in sight, then Ctrl+Home.
    click_at "$(grid_field vsPlan colx | tr ',' '\n' | grep -v '^-' | head -1)" "$(place_of vsTaken rows 1)"
    wait_active Tarvo4
    keys ctrl+Home
    wait_for 30 '[ "$(current_plan_row)" = 1 ]' || fail "$what: a click on the plan's first row left row $(current_plan_row) current"
    keys ctrl+v
    expect_taken "$what, Ctrl+C and Ctrl+V" "$since" "$wanted"
}

# A drag from the description cell of an overview row onto the plan's first row.
drag_to_plan()
{
    local what=$1 row=$2 wanted=$3 since
    since=$(last_id)
    drag $(cell_of "$row" 2) "$(place_of vsPlan cols 2)" "$(place_of vsPlan rows 1)"
    expect_taken "$what, dragged" "$since" "$wanted"
}

# ---- the session ---------------------------------------------------------------------

open_example_maximised
wait_probe '^places "vsPlan" .* rows 1:'
open_library_below_plan
# The objects' top rows: 1, 3, 5, ... each folded over the row under it.
rows=$(shown_rows)
note "overview rows $rows: $(codes_at $rows)"
read -r r1 r2 r3 r4 r5 r6 r7 _ <<<"$rows"

# Keys only, after a click that selects a row.
click_at $(tree_cell "$r1")
expect_painted "a click on the tree cell of $(code_at "$r1")" "$r1"
for key in Down shift+Down End Home Next; do
    before=$(library_row)
    keys "$key"
    expect_painted "$key" ""
    note "$key: row $before -> $(library_row)"
done
[ "$(library_row)" -gt 0 ] || fail "the keys left no current row in the library"
shot keys
copy_and_paste "keys only" "$(code_at "$(library_row)")"

# Ctrl+clicks, one undone by a second.
to_library
click_at $(tree_cell "$r1")
click_with_key ctrl $(tree_cell "$r3")
click_with_key ctrl $(tree_cell "$r5")
click_with_key ctrl $(tree_cell "$r3")
expect_painted "Ctrl+clicks" "$r1 $r5"
shot ctrl-clicks
copy_and_paste "Ctrl+clicks" "$(codes_at "$r1" "$r5")"
to_library
expect_painted "back in the library" "$r1 $r5"
drag_to_plan "Ctrl+clicks" "$r5" "$(codes_at "$r1" "$r5")"

# A Shift+click across a node opened and folded again.
to_library
click_at $(tree_cell "$r6")
keys ctrl+Right
wait_for 50 '[ "$(shown_rows)" != "$rows" ]' || fail "Ctrl+Right opened no row under $(code_at "$r6")"
keys ctrl+Left
wait_for 50 '[ "$(shown_rows)" = "$rows" ]' || fail "Ctrl+Left did not fold $(code_at "$r6") again"
click_at $(tree_cell "$r5")
click_with_key shift $(tree_cell "$r7")
expect_painted "a Shift+click from $(code_at "$r5") to $(code_at "$r7")" "$r5 $r6 $r7"
shot shift-click
copy_and_paste "a Shift+click" "$(codes_at "$r5" "$r6" "$r7")"

# A drag from a row outside the selection.
to_library
expect_painted "back in the library" "$r5 $r6 $r7"
drag_to_plan "a row outside the selection" "$r2" "$(code_at "$r2")"
expect_painted "after the drag of $(code_at "$r2")" "$r2"
shot dragged
