# Every defect cell of the defects view worked with real keys as a planner
# does: Zwaarte typed, Belang, Omvang, Intensiteit and Conditie picked from
# their lists, Return, Ctrl+S. The saved file (read with sqlite3) holds in
# the cell's field what the cell shows and every other field of the defect
# as it was (the score where the entry derives it anew); the parents' and
# ancestors' Conditie shown is the weighted mean that a reading of the file
# gives; Ctrl+Z and Ctrl+S give the file as before. An entry there once
# ended the program.
#
# Sourced with NOTATION (dutch or c: the user's notation of numbers) and
# LEVELS (all: the example's Niveau rows; none: its Niveau table emptied,
# the levels then come from the links).
case "${NOTATION:-}" in
dutch) export LANG=nl_NL.UTF-8 LANGUAGE=nl; point=, ;;
c) export LANG=C.UTF-8 LANGUAGE=C; point=. ;;
*) echo "NOTATION must be dutch or c" >&2; exit 2 ;;
esac
CELL_STEPS_ONLY=1
source "$(dirname "${BASH_SOURCE[0]}")/grid_cells.sh"

# The mean score of an element and its weight ("mean weight"; nothing for
# one that shows none), read from the file: a parent of links on the defect
# level (link level 3, where the example's actions and defects hang) weighs
# its defects' scores by their weights, a resolved one as 1, a missing score
# or weight as 1; a row above weighs its children's means; halves go to the
# even neighbour.
read_mean()
{
    local id=$1 child pair sum=0 weight=0 any=""
    if [ "$(sqlite3 "$(plan_file)" "SELECT COUNT(*) FROM Koppel WHERE ID_Parent = $id AND nNiveau = 3")" -gt 0 ]; then
        read -r sum weight < <(sqlite3 -separator ' ' "$(plan_file)" "SELECT
            COALESCE(SUM(CASE WHEN COALESCE(g.bVerholpen, 0) <> 0 THEN 1 ELSE COALESCE(g.nConditie, 1) END * COALESCE(g.nZwaarte, 1)), 0),
            COALESCE(SUM(COALESCE(g.nZwaarte, 1)), 0)
            FROM Koppel k JOIN Gebrek g ON g.ID_Element = k.ID_Child WHERE k.ID_Parent = $id AND k.nChildType = 5")
        any=1
    else
        for child in $(sqlite3 "$(plan_file)" "SELECT ID_Child FROM Koppel WHERE ID_Parent = $id"); do
            pair=$(read_mean "$child")
            [ -n "$pair" ] || continue
            any=1
            sum=$((sum + ${pair% *} * ${pair#* }))
            weight=$((weight + ${pair#* }))
        done
    fi
    [ -n "$any" ] || return 0
    awk -v s="$sum" -v w="$weight" 'BEGIN {
        q = s / (w == 0 ? 1 : w); m = int(q); d = q - m
        if (d > 0.5 || (d == 0.5 && m % 2 == 1)) m++
        print m, w }'
}

# The Conditie that the rows of the codes show (the first visible row of
# each), against the reading of the file.
conditions_as_read()
{
    local spec code id pair wanted shown
    for spec in "$@"; do
        code=${spec%%:*} id=${spec#*:}
        pair=$(read_mean "$id")
        wanted=${pair% *}
        [ -n "$pair" ] && [ "$wanted" -gt 0 ] || wanted=""
        shown=$(cell_text "$code" Conditie)
        [ "$shown" = "$wanted" ] || { note "$code ($id) shows Conditie '$shown', the file gives '$wanted'"; return 1; }
    done
}

start_session
sqlite3 "$(plan_file)" "UPDATE INI SET Data = '-3' WHERE Section = 'Taken' AND Entry = 'Weergave'"
[ "${LEVELS:-all}" = none ] && sqlite3 "$(plan_file)" "DELETE FROM Niveau"
show_example_maximised
keys ctrl+j
show_row G03
shot defects-view
# The rows above G03 and G02 (27.01 under VW.01 under VW, and 21.01), as the
# file gives them, before and after every entry.
ABOVE="27.01:218 21.01:103 VW.01:102 VW:101"
conditions_as_read $ABOVE || fail "the defects view does not show the scores the file gives"
CHECK_AFTER_ENTRY='conditions_as_read $ABOVE'

# G03 (element 252): Belang 1, Omvang 3, Intensiteit 2, Zwaarte 5, Conditie 4.
check_cell "Zwaarte typed" G03 Zwaarte 252 "Gebrek nZwaarte" 2 "type:2" ""
check_cell "Zwaarte typed halfway" G03 Zwaarte 252 "Gebrek nZwaarte" 4 "type:3${point}5" ""
check_cell "Belang picked" G03 Belang 252 "Gebrek nBelang" 2 "pick:1" "nConditie"
check_cell "Omvang picked" G03 Omvang 252 "Gebrek nOmvang" 5 "pick:2" "nConditie"
# A computed score: the one picked is written, then the table's over it.
check_cell "Conditie picked" G03 Conditie 252 "Gebrek nConditie" 4 "pick:1" ""
# G02 (element 158): Intensiteit 1 (Laag) to Hoog, its score follows.
show_row G02
check_cell "Intensiteit picked" G02 Intensiteit 158 "Gebrek nIntensiteit" 2 "pick:1" "nConditie"
CHECK_AFTER_ENTRY=""
conditions_as_read $ABOVE || fail "after the entries and their undo the scores are not as the file gives"
program_running || fail "the program ended"
