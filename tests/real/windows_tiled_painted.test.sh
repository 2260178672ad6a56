#!/usr/bin/env bash
# Every plan window shows its rows after Venster > Onder elkaar, also the one
# that was maximised, restored and wheeled and lay behind a window since
# closed: the main window and the first plan's window maximised, a second
# plan opened (maximised), its VW.02 and VW.01 unfolded, the window restored
# and its element grid wheeled to the end; the first plan chosen in the
# Venster menu and closed with Ctrl+F4; a third plan opened and the windows
# put one under the other. Then once more with Trapsgewijs and Naast elkaar.
# The plans differ in size (the example without VW.02, the example, the
# example without VW.03), so that the status bar's row count changes as the
# arrangement makes one window after the other current.
# What is looked at is the screen: each grid's rows area in a screenshot
# holds the texts and lines of rows, not one flat colour.
#
# LEVELS says which levels the plans have (tests/CMakeLists.txt runs each):
# "example" the example plan's, "no-looks" its levels without an appearance
# (mOpmaak Null), "none" no Niveau rows at all.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

choose_levels

start_session
PLANS="$PROGRAM_HOME/Voorbeelden"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
for name in T1 T2 T3; do cp "$PLANS/Voorbeeld.mjp" "$PLANS/$name.mjp"; done
# The links of an element of the complex and of everything under it.
without_subtree()
{
    sqlite3 "$1" "WITH RECURSIVE under(id) AS (SELECT ID_Element FROM Element WHERE sCode = '$2'
                      UNION SELECT k.ID_Child FROM Koppel k JOIN under ON k.ID_Parent = under.id
                                                                     AND k.nParentType < 5 AND k.nChildType < 5)
                  DELETE FROM Koppel WHERE ID_Child IN under AND nChildType < 5
                                        OR ID_Parent IN under AND nParentType < 5" || fail "$2 could not be taken out of $1"
}
without_subtree "$PLANS/T1.mjp" VW.02
without_subtree "$PLANS/T3.mjp" VW.03
links() { sqlite3 "$PLANS/$1.mjp" "SELECT COUNT(*) FROM Koppel"; }
[ "$(links T1)" != "$(links T2)" ] && [ "$(links T2)" != "$(links T3)" ] && [ "$(links T1)" != "$(links T3)" ] ||
    fail "the plans are not of three sizes: $(links T1), $(links T2) and $(links T3) links"
note "plans of $(links T1), $(links T2) and $(links T3) links"
if [ -n "$LEVELS_SQL" ]; then
    for name in T1 T2 T3; do
        sqlite3 "$PLANS/$name.mjp" "$LEVELS_SQL" || fail "the levels of $name could not be changed"
    done
    note "levels: $LEVELS, $(sqlite3 "$PLANS/T2.mjp" "SELECT COUNT(*) FROM Niveau WHERE mOpmaak IS NOT NULL") with an appearance"
fi
start_program "$PLANS/T1.mjp"
wait_main_window
wait_probe '^sub "[^"]*T1'
settle
maximize_plan_window
settle

# A plan through the Openen dialog, its name typed.
open_plan()
{
    keys ctrl+o
    wait_dialog_in_front 20 >/dev/null
    type_text "$PLANS/$1.mjp"
    keys Return
    wait_probe "^sub \"[^\"]*$1[^\"]*\" visible=1"
    settle
}

# The probe's line of a grid (vsPlan or vsTaken) of the plan window of a
# name: the one whose place on the screen lies in that window's.
grid_of_window()
{
    local name=$1 holder=$2 state sx sy sw sh
    state=$(probe)
    read -r sx sy sw sh <<<"$(numbers screen "$(grep -E "^sub \"Begroting $name\"" <<<"$state" | head -1)")"
    [ -n "$sh" ] || return 0
    grep -E "^grid .*holder=\"$holder\"" <<<"$state" | while read -r line; do
        read -r x y _ _ <<<"$(numbers screen "$line")"
        ((x >= sx && x < sx + sw && y >= sy && y < sy + sh)) && { echo "$line"; break; }
    done
}

# The number of colours in the rows area of a grid on the screen, from a
# screenshot: the grid's place less its header row and scroll bars.
colours_of_grid()
{
    local name=$1 holder=$2 line x y w h
    line=$(grid_of_window "$name" "$holder")
    [ -n "$line" ] || fail "no $holder in the window of $name"
    read -r x y w h <<<"$(numbers screen "$line")"
    ((w > 60 && h > 60)) || fail "the $holder of $name is only ${w}x$h"
    import -display "$DISPLAY" -window root -crop "$((w - 30))x$((h - 50))+$((x + 4))+$((y + 24))" \
        "$SESSION/grid.png" 2>/dev/null || fail "no screenshot of the $holder of $name"
    convert "$SESSION/grid.png" -format %k info:
}

# Both grids of each window named show rows on the screen, checked again
# after a while and a move of the pointer over them: a window that is not
# painted shows a flat grey there.
expect_windows_painted()
{
    local what=$1 name holder colours
    shift
    shot "$what"
    nap 1
    xdotool mousemove 300 300 mousemove 320 320
    settle
    for name in "$@"; do
        for holder in vsPlan vsTaken; do
            colours=$(colours_of_grid "$name" "$holder")
            ((colours >= 8)) || fail "$what: the $holder of $name shows no rows on the screen ($colours colours)"
        done
    done
    note "$what: both grids of $* show their rows"
}

# The second plan opens maximised; VW.02 and VW.01 unfolded by their keys.
open_plan T2
probe | grep '^sub "[^"]*T2' | grep -q 'maximized=1' || fail "T2 did not open maximised"
row_count() { probe | grep -m1 '^status "Panel2"' | sed -E 's/.* text="(.*)"$/\1/'; }
t2_rows=$(row_count)
keys ctrl+Home Down Down ctrl+Right Up ctrl+Right
# Restored by the restore button of its maximised window in the menu bar
# (the middle of the three on the right).
read -r mx my mw mh <<<"$(numbers geom "$(probe | grep '^window frmMain ' | head -1)")"
click_at $((mx + mw - 31)) $((my + 28))
wait_for 50 'probe | grep "^sub \"[^\"]*T2" | grep -q "maximized=0"' || fail "T2 was not restored"
wheel_to_end vsPlan
shot t2-restored-and-wheeled
keys alt+v
keys 1
wait_probe '^sub "[^"]*T1[^"]*" visible=1 minimized=0 maximized=. active=1' 10
keys ctrl+F4
answer_nee_if_asked
wait_for 50 '! probe | grep -q "^sub \"[^\"]*T1"' || fail "Ctrl+F4 did not close T1"
open_plan T3
t3_rows=$(row_count)
[ -n "$t2_rows" ] && [ "$t2_rows" != "$t3_rows" ] ||
    fail "T2 and T3 do not show row counts of their own in the status bar: '$t2_rows', '$t3_rows'"
note "status bar: T2 '$t2_rows', T3 '$t3_rows'"

keys alt+v o
expect_windows_painted "onder-elkaar" T2 T3
keys alt+v t
expect_windows_painted "trapsgewijs" T3
keys alt+v n
expect_windows_painted "naast-elkaar" T2 T3
