# Steps on a plan window's two grids for the real-program tests, built on
# session.sh: choosing a view and years in the main window, folding rows,
# and reading the grids through the probe.

# The probe's lines of one grid of the plan window (vsPlan or vsTaken).
grid_lines()
{
    probe | awk -v holder="holder=\"$1\"" '
        /^grid / { inside = index($0, holder) > 0; next }
        /^(window|sub|control|modal|focus) / { inside = 0 }
        inside && /^row / { print }'
}

# "row y" of each visible data row of a grid.
grid_rows()
{
    grid_lines "$1" | awk '$2 != "0" { for (i = 1; i <= NF; i++) if ($i ~ /^y=/) y = substr($i, 3); print $2, y }'
}

# The probe's line of a text box or list, by its name or its holder's.
control_line() { probe | grep -E "^control [^ ]+ (\"$1\" |.* holder=\"$1\"$)" | head -1; }

# The screen place of a named text box or list: "x y" of its middle.
control_middle()
{
    control_line "$1" | sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' |
        awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'
}

# Whether the window manager has framed the main window: until then its
# frame is its client area (a busy machine shows the window a moment before
# openbox takes it), and a double click at the top is one on the menu bar.
main_window_framed()
{
    probe | grep '^window frmMain ' | head -1 |
        sed -E 's/.* geom=[-0-9]+,[-0-9]+,([0-9]+),([0-9]+) size=([0-9]+),([0-9]+).*/\1 \2 \3 \4/' |
        awk '{ exit !($2 > $4) }'
}

# The plan window fills the main window's document area, so that its rows
# are in sight: a click on the maximize button of its title bar (the second
# button from the right), as a user would.
maximize_plan_window()
{
    local line
    # The main window first, by a double click on its title bar.
    line=$(probe | grep '^window frmMain ' | head -1)
    if [[ "$line" != *"maximized=1"* ]]; then
        wait_for 100 main_window_framed || fail "the window manager did not frame the main window"
        line=$(probe | grep '^window frmMain ' | head -1)
        local mx my
        read -r mx my < <(echo "$line" | sed -E 's/.* geom=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' |
            awk '{ print $1 + int($3 / 2), $2 + 8 }')
        double_click_at "$mx" "$my"
        wait_for 50 'probe | grep "^window frmMain " | grep -q "maximized=1"' || fail "the main window could not be maximized"
    fi
    line=$(probe | grep '^sub "' | head -1)
    [[ "$line" == *"maximized=1"* ]] && return 0
    local x y
    read -r x y < <(echo "$line" | sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' |
        awk '{ print $1 + $3 - 34, $2 + 12 }')
    click_at "$x" "$y"
    # One click maximises it, as it does for a user.
    wait_for 50 'probe | grep "^sub \"" | head -1 | grep -q "maximized=1"' ||
        fail "a click on its maximize button did not maximize the plan window"
}

# Chooses an entry of the view selector by a click and the keyboard.
choose_view()
{
    local wanted=$1 place
    place=$(control_middle lstWeergave)
    [ -n "$place" ] || fail "no view selector"
    local -a entries=(Bedragen Aantallen 'Gesorteerd - Per discipline' 'Gesorteerd - Per prioriteit')
    local index
    for index in "${!entries[@]}"; do [ "${entries[$index]}" = "$wanted" ] && break; done
    click_at $place
    keys Home
    local i
    for ((i = 0; i < index; i++)); do keys Down; done
    keys Return
    wait_for 100 "control_line lstWeergave | grep -q 'text=\"$wanted\"'" || fail "view '$wanted' not chosen"
    settle
}

# Types a year into one of the two year boxes and leaves it with Tab.
set_year()
{
    local box=$1 year=$2 place
    place=$(control_middle "$box")
    [ -n "$place" ] || fail "no year box $box"
    click_at $place
    keys End shift+Home
    type_text "$year"
    keys Tab
    control_line "$box" | grep -q "text=\"$year\"" || fail "$box does not hold $year"
}

# Makes the element grid's row of a code current by a click on its code cell
# or, with `column` 1, chooses it (current and selected) by a click on its
# first column.
click_row_of_code()
{
    local code=$1 column=${2:-2} state x y
    state=$(probe)
    local line
    line=$(echo "$state" | awk -v holder='holder="vsPlan"' '
        /^grid / { inside = index($0, holder) > 0; if (inside) { for (i = 1; i <= NF; i++) if ($i ~ /^colx=/) cols = substr($i, 6) } next }
        /^(window|sub|control) / { inside = 0 }
        inside && /^row / { print }' | grep -F "| $code |" | head -1)
    [ -n "$line" ] || fail "no visible row with code $code"
    y=$(echo "$line" | sed -E 's/.* y=(-?[0-9]+).*/\1/')
    [ "$y" -ge 0 ] || fail "the row of $code is out of sight"
    x=$(echo "$state" | grep -E '^grid .*holder="vsPlan"' | sed -E 's/.* colx=([^ ]*).*/\1/' | cut -d, -f"$column")
    [ "$x" -ge 0 ] || fail "column $column is out of sight"
    click_at "$x" "$y"
}
select_row_of_code() { click_row_of_code "$1" 1; }

expand_row_of_code() { click_row_of_code "$1"; keys ctrl+Right; }
collapse_row_of_code() { click_row_of_code "$1"; keys ctrl+Left; }

# Both grids show the same rows in the same order at the same heights.
expect_grids_in_step()
{
    local what=$1 plan years
    plan=$(grid_rows vsPlan)
    years=$(grid_rows vsTaken)
    [ -n "$plan" ] || fail "$what: the element grid shows no rows"
    if [ "$plan" != "$years" ]; then
        diff <(echo "$plan") <(echo "$years") | head -20 >&2
        fail "$what: the years grid is out of step with the element grid"
    fi
    note "$what: $(echo "$plan" | wc -l) rows in step"
}

# The probe's line of a grid itself (vsPlan or vsTaken).
grid_head() { probe | grep -E "^grid .*holder=\"$1\"" | head -1; }

# A field of the grid's own line, e.g. grid_field vsPlan colkey.
grid_field() { grid_head "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }

# The row number of the group-edit grid ("Wijzigen selectie") whose column is
# `caption`, and a field of that grid's probe line.
edit_row_of()
{
    probe | awk -v caption="$1" '
        /^grid / { inside = index($0, "holder=\"vsEdit\"") > 0; next }
        inside && /^row / { split($0, cells, / \| /); if (cells[2] == caption) { print $2; exit } }'
}
edit_field() { grid_field vsEdit "$1"; }

# "Wijzigen selectie" (Ctrl+M) on the row of CODE alone, chosen by a click on
# its row header (at x HEADER), with the keyboard on the row of the column
# CAPTION.
group_edit_code()
{
    local header=$1 code=$2 caption=$3 y
    read -r _ y < <(cell_middle "$code" Omschrijving)
    click_at "$header" "$y"
    group_edit_on_row "$caption"
}

# "Wijzigen selectie" (Ctrl+M) on the rows selected, with the keyboard on the
# row of the column CAPTION.
group_edit_on_row()
{
    local caption=$1 row i
    keys ctrl+m
    wait_active '^Wijzigen selectie$'
    wait_probe '^row 1 .*\| Code \|' 10
    row=$(edit_row_of "$caption")
    [ -n "$row" ] || fail "no row '$caption' in the group-edit window"
    for ((i = $(edit_field row); i < row; ++i)); do keys Down; done
}

# The cells of the element grid's row of a code, one a line.
row_cells()
{
    grid_lines vsPlan | grep -F "| $1 |" | head -1 | sed -E 's/^.* y=-?[0-9]+ [|] //' | awk -F ' [|] ' '{ for (i = 1; i <= NF; i++) print $i }'
}

# The screen's middle of a cell of the element grid: the row of a code and
# the column of a caption.
cell_middle()
{
    local code=$1 caption=$2 state header line index x y
    state=$(probe)
    header=$(echo "$state" | awk '/^grid .*holder="vsPlan"/ { inside = 1; next } /^(grid|window|sub|control|status) / { inside = 0 } inside && /^row 0 / { print; exit }')
    index=$(echo "$header" | sed -E 's/^.* y=-?[0-9]+ [|] //' | awk -F ' [|] ' -v want="$caption" '{ for (i = 1; i <= NF; i++) if ($i == want) { print i; exit } }')
    [ -n "$index" ] || fail "no column '$caption'"
    x=$(echo "$state" | grep -E '^grid .*holder="vsPlan"' | sed -E 's/.* colx=([^ ]*).*/\1/' | cut -d, -f"$index")
    line=$(echo "$state" | awk '/^grid .*holder="vsPlan"/ { inside = 1; next } /^(grid|window|sub|control|status) / { inside = 0 } inside && /^row / { print }' | grep -F "| $code |" | head -1)
    [ -n "$line" ] || fail "no visible row with code $code"
    y=$(echo "$line" | sed -E 's/.* y=(-?[0-9]+).*/\1/')
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || fail "the cell '$caption' of $code is out of sight"
    echo "$x $y"
}

# The text of a cell of the element grid by code and caption.
cell_text()
{
    local code=$1 caption=$2 header index
    header=$(grid_lines vsPlan | grep '^row 0 ' | head -1)
    index=$(echo "$header" | sed -E 's/^.* y=-?[0-9]+ [|] //' | awk -F ' [|] ' -v want="$caption" '{ for (i = 1; i <= NF; i++) if ($i == want) { print i; exit } }')
    [ -n "$index" ] || fail "no column '$caption'"
    row_cells "$code" | sed -n "${index}p"
}

# The text of a cell of the element grid as the grid paints it (a figure in
# its column's format), by code and caption: the probe's "shown" line under
# the row where one cell differs from the text it holds, else the row itself.
shown_text()
{
    local code=$1 caption=$2 header index line
    header=$(grid_lines vsPlan | grep '^row 0 ' | head -1)
    index=$(echo "$header" | sed -E 's/^.* y=-?[0-9]+ [|] //' | awk -F ' [|] ' -v want="$caption" '{ for (i = 1; i <= NF; i++) if ($i == want) { print i; exit } }')
    [ -n "$index" ] || fail "no column '$caption'"
    line=$(probe | awk -v holder='holder="vsPlan"' -v code="| $code |" '
        /^grid / { inside = index($0, holder) > 0; next }
        /^(window|sub|control|modal|focus) / { inside = 0 }
        inside && /^row / { if (found) exit; if (index($0, code)) { found = 1; print; } next }
        inside && found && /^shown / { print; exit }' | tail -1)
    [ -n "$line" ] || fail "no visible row with code $code"
    echo "$line" | sed -E 's/^row .* y=-?[0-9]+ [|] //; s/^shown [0-9]+ [|] //' | awk -F ' [|] ' -v i="$index" '{ print $i }'
}

# The example plan opened with its window maximised, so every column shows:
# in a fresh session, or (show_example_maximised) in the session begun.
open_example_maximised()
{
    start_session
    show_example_maximised
}
show_example_maximised()
{
    show_example
    maximize_plan_window
    settle
}

# A fresh session with the example plan opened in the view MODE (-2, -1,
# -3 or a sort view's ID), stored in its file as the view it was left in.
open_example_in_view()
{
    start_session
    PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
    sqlite3 "$PLAN" "UPDATE INI SET Data = '$1' WHERE Section = 'Taken' AND Entry = 'Weergave'" ||
        fail "the plan's view could not be set"
    start_program "$PLAN"
    wait_main_window
    wait_probe '^sub "[^"]*Voorbeeld'
    wait_probe '^places "vsPlan" .* rows 1:'
    settle
}

# The screen centre of a grid's column or row from the probe's places line.
place_of()
{
    local grid=$1 what=$2 index=$3
    probe | grep -E "^places \"$grid\"" | head -1 |
        sed -E "s/.* $what //; s/ (cols|rows) .*//" | tr ' ' '\n' | grep -E "^$index:" | head -1 | cut -d: -f2
}

# The row count of the grid whose places line names it (the line before it).
grid_row_count()
{
    probe | awk -v name="$1" '/^grid / { last = $0 } index($0, "places \"" name "\"") == 1 { print last; exit }' |
        sed -E 's/.* rows=([0-9]+).*/\1/'
}
plan_row_count() { grid_row_count vsPlan; }

# The screen middle "x y" of the shown push button with this text.
button_middle()
{
    probe | grep -E "^control QPushButton .* text=\"$1\"" | head -1 |
        sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' |
        awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'
}

# The element grid's current row.
current_plan_row() { grid_field vsPlan row; }

# Walks down the element grid from its current row, opening every node on
# the way, to the first row of a code.
walk_to_code()
{
    local code=$1 i r
    for ((i = 0; i < 120; i++)); do
        r=$(current_plan_row)
        grid_lines vsPlan | grep -qE "^row $r .*\| $code \|" && return
        keys ctrl+Right Down
        # A slow program may not have taken the keys yet: the next look at
        # the current row waits for the step, or a row would be skipped.
        wait_for 50 '[ "$(current_plan_row)" != "$r" ]' || true
    done
    fail "$code not reached"
}

# Sluiten of the element window; a question whether to drop what was
# changed in its fields answered Ja.
close_element_window()
{
    local cx cy ja=""
    read -r cx cy <<<"$(probe | grep -E '^control QPushButton "cmdCancel"' | head -1 |
        sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' |
        awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }')"
    click_at "$cx" "$cy"
    wait_for 50 'ja=$(button_middle "&Ja"); [ -n "$ja" ] || ! probe | grep -q "^window .*title=\"Eigenschappen"' || true
    [ -n "$ja" ] && click_at $ja
    wait_for 50 '! probe | grep -q "^window .*title=\"Eigenschappen"' || fail "the element window does not close"
}

# The screen's middle "x y" of a grid's rows (vsPlan or vsTaken).
grid_middle()
{
    grid_head "$1" | sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' |
        awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'
}

# The vertical scroll bar of a grid: "value max".
grid_scroll() { grid_field "$1" vscroll | tr ',' ' '; }

# The last row a grid shows (not folded away).
last_shown_row() { grid_rows "$1" | tail -1 | cut -d' ' -f1; }

# Turns the wheel over a grid until its scroll bar stands at its end.
wheel_to_end()
{
    local grid=$1 x y value max i
    read -r x y <<<"$(grid_middle "$grid")"
    xdotool mousemove --sync "$x" "$y"
    for ((i = 0; i < 60; i++)); do
        xdotool click --repeat 10 --delay 20 5
        wait_for 20 'read -r value max <<<"$(grid_scroll "$grid")"; [ "$value" = "$max" ]' && return 0
    done
    fail "the wheel never brought $grid to the end of its range"
}

# The current row of a grid is its last shown row.
expect_on_last_row()
{
    local grid=$1 what=$2 last
    last=$(last_shown_row "$grid")
    wait_for 100 '[ "$(grid_field "$grid" row)" = "$last" ]' ||
        fail "$what: the current row of $grid is $(grid_field "$grid" row), not the last row $last"
}

# A click on a year cell of the row of a code: the years grid has the keyboard.
click_years_of_code()
{
    local code=$1 row y x
    row=$(grid_lines vsPlan | grep -F "| $code |" | head -1 | awk '{ print $2 }')
    y=$(grid_lines vsTaken | awk -v r="$row" '$2 == r { for (i = 1; i <= NF; i++) if ($i ~ /^y=/) print substr($i, 3) }')
    x=$(grid_field vsTaken colx | cut -d, -f1)
    [ -n "$y" ] && [ "$y" -ge 0 ] && [ "$x" -ge 0 ] || fail "no year cell of $code in sight"
    click_at "$x" "$y"
}

# The last rows of both grids in step, with the element grid and then the
# years grid driving: Ctrl+End, Home, the wheel to the end of the range and
# Down held to the last row.
expect_last_rows_in_step()
{
    local what=$1 grid first rows
    for grid in vsPlan vsTaken; do
        keys ctrl+Home
        if [ "$grid" = vsPlan ]; then click_row_of_code 'VW.01'; else click_years_of_code 'VW.01'; fi
        keys ctrl+End
        expect_on_last_row "$grid" "$what, $grid, Ctrl+End"
        expect_grids_in_step "$what, $grid, Ctrl+End"
        keys Home
        expect_grids_in_step "$what, $grid, Ctrl+End and Home"
        keys ctrl+Home
        wheel_to_end "$grid"
        expect_grids_in_step "$what, the wheel over $grid to the end"
        keys ctrl+Home
        rows=$(grid_rows vsPlan | wc -l)
        xdotool key --clearmodifiers --delay 20 --repeat "$rows" Down
        expect_on_last_row "$grid" "$what, $grid, Down held"
        expect_grids_in_step "$what, $grid, Down held to the last row"
    done
    shot "last-rows-$(echo "$what" | tr ' ,' '--')"
    keys ctrl+Home
}

# Bestand > Sluiten on the example plan, a question whether to save answered
# Nee; the plan window gone.
close_plan()
{
    keys alt+b t
    answer_nee_if_asked
    wait_for 50 '! probe | grep -q "^sub \"[^\"]*Voorbeeld[^\"]*\" visible=1"' || fail "the plan did not close"
}

# A new plan, by keys only: Bestand > Nieuw, the first initial plan, Ok.
new_plan_by_keys()
{
    keys alt+b n
    wait_active '^Nieuw begroting$'
    for _ in 1 2 3 4 5 6; do
        probe | grep -q '^focus QListWidget "lvNew"' && break
        keys shift+Tab
    done
    keys Down alt+o
    wait_probe '^sub "Begroting' 120
    settle
}

# Beeld > Bibliotheek (the first menu, then four to the left, round past
# Help), the library moved below the plan, as a planner would: it opens over
# it.
open_library_below_plan()
{
    keys alt+b Left Left Left Left b
    wait_probe '^places "vsBiblio" .* rows 1:'
    xdotool windowmove "$(find_window '^Bibliotheek')" 0 520
    settle
    wait_probe '^places "vsBiblio" .* rows 1:[5-9][0-9][0-9]'
}

# The working copy of the example plan among the program's temporary files.
example_working_copy()
{
    local file
    for file in $(find "$TMPDIR" -name 'Kw4*.tmp'); do
        [ "$(sqlite3 "$file" "SELECT COUNT(*) FROM Element WHERE sCode = 'VW.02'" 2>/dev/null)" = 1 ] && { echo "$file"; return; }
    done
    fail "no working copy of the plan in $TMPDIR"
}

# Tab pressed until the keyboard is in the control of this holder (a grid's
# holder, a box's name); fails when 30 presses do not reach it.
tab_to()
{
    local holder=$1 i
    for ((i = 0; i < 30; i++)); do
        probe | grep -q "^focus .* holder=\"$holder\"" && return 0
        keys Tab
    done
    probe | grep -q "^focus .* holder=\"$holder\"" || fail "Tab never reached $holder: $(probe | grep '^focus')"
}

# A query on the example plan's working copy.
in_copy() { sqlite3 "$(example_working_copy)" "$1"; }

# The first of the recent plans opened again from the Bestand menu.
open_recent_plan()
{
    keys alt+b 1
    wait_probe '^sub "[^"]*Voorbeeld[^"]*" visible=1'
    settle
}

# Bestand > Opslaan als with NAME typed over the file name, then Return.
save_as_name()
{
    local x y
    keys alt+b l
    wait_probe '^modal "Opslaan als"'
    settle
    read -r x y < <(control_middle fileNameEdit)
    click_at "$x" "$y"
    keys ctrl+a
    type_text "$1"
    keys Return
}

# Bestand > Opslaan als a report, as a planner does it: the file type chosen
# in the dialog's list (DOWNS places below the plan's own, its caption TYPE),
# the NAME typed over the file name, the report chooser's OK clicked. Waits
# until FILE is written and the program is done with it.
save_report_as()
{
    local downs=$1 type=$2 name=$3 file=$4 x y i
    keys alt+b l
    wait_probe '^modal "Opslaan als"'
    settle
    read -r x y < <(control_middle fileTypeCombo)
    click_at "$x" "$y"
    for ((i = 0; i < downs; ++i)); do keys Down; done
    keys Return
    wait_probe "^control QComboBox \"fileTypeCombo\" .*text=\"$type\""
    read -r x y < <(control_middle fileNameEdit)
    click_at "$x" "$y"
    keys ctrl+a
    type_text "$name"
    shot save-as
    keys Return

    wait_probe '^modal "Rapporten"'
    settle
    shot chooser
    read -r x y < <(button_middle OK)
    [ -n "$x" ] || fail "no OK button in the report chooser"
    click_at "$x" "$y"
    wait_for 300 '[ -s "$file" ] && ! probe | grep -q "^modal \"[^\"]"' ||
        { ls -la "$(dirname "$file")" >&2; fail "no $file was written"; }
    settle
    shot exported
}

# The plan's levels a test runs with, from LEVELS: "example" as shipped,
# "no-looks" levels without appearance (mOpmaak Null), "none" no Niveau rows;
# LEVELS_SQL is the change that makes them on a copy of a plan.
choose_levels()
{
    LEVELS=${LEVELS:-example}
    case "$LEVELS" in
        example) LEVELS_SQL="" ;;
        no-looks) LEVELS_SQL="UPDATE Niveau SET mOpmaak = NULL" ;;
        none) LEVELS_SQL="DELETE FROM Niveau" ;;
        *) echo "unknown LEVELS '$LEVELS'" >&2; exit 2 ;;
    esac
}

# The text of a panel of the main window's status bar (2: the rows).
status_text() { probe | grep -E "^status \"Panel$1\"" | sed -E 's/^status "[^"]*" text="(.*)"$/\1/'; }

# The number of rows the status bar says are selected (0 for none).
selected_count()
{
    local text
    text=$(status_text 2)
    [[ "$text" == selectie* ]] && sed -E 's/^selectie : ([0-9]+) .*/\1/' <<<"$text" || echo 0
}

# The screen place "x y" of the tree cell of a row of the element grid,
# the first shown row of a code or the row of a number (`tree_cell_of_row`):
# near the cell's right edge, away from the fold button.
tree_cell_of_code() { tree_cell_of_line "$1" "| $1 |"; }
tree_cell_of_row() { tree_cell_of_line "row $1" "row $1 " start; }
tree_cell_of_line()
{
    local what=$1 text=$2 from=${3:-} state head line middle left x y
    state=$(probe)
    line=$(echo "$state" | awk '/^grid .*holder="vsPlan"/ { inside = 1; next } /^(grid|window|sub|control|status|places) / { inside = 0 } inside && /^row / { print }' |
        if [ -n "$from" ]; then grep -F "$text" | grep "^$text"; else grep -F "$text"; fi | head -1)
    [ -n "$line" ] || fail "no visible row with $what"
    y=$(echo "$line" | sed -E 's/.* y=(-?[0-9]+).*/\1/')
    head=$(echo "$state" | grep -E '^grid .*holder="vsPlan"' | head -1)
    middle=$(echo "$head" | sed -E 's/.* colx=([^ ]*).*/\1/' | cut -d, -f1)
    left=$(echo "$head" | sed -E 's/.* screen=([-0-9]+),.*/\1/')
    x=$((2 * middle - left - 4))
    [ "$y" -ge 0 ] && [ "$middle" -ge 0 ] || fail "the tree cell of $what is out of sight"
    echo "$x $y"
}

click_tree_of_code() { click_at $(tree_cell_of_code "$1"); }
ctrl_click_tree_of_code()
{
    local x y
    read -r x y <<<"$(tree_cell_of_code "$1")"
    click_with_key ctrl "$x" "$y"
}
shift_click_tree_of_code()
{
    local x y
    read -r x y <<<"$(tree_cell_of_code "$1")"
    click_with_key shift "$x" "$y"
}

# A command on the selection with no row selected says "Geen selectie" and
# changes no row.
refused_without_selection()
{
    local key=$1 rows
    rows=$(plan_row_count)
    keys "$key"
    wait_for 50 'probe | grep -q "^modal \"[^\"]"' || fail "$key with no row selected said nothing"
    probe | grep -q 'qt_msgbox_label.* text="Geen selectie"' ||
        fail "$key with no row selected said: $(probe | grep qt_msgbox_label | head -1)"
    keys Return
    wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the message after $key stays"
    [ "$(plan_row_count)" = "$rows" ] || fail "$key with no row selected changed the rows"
}

# Reading painted rows off the screen takes ImageMagick's convert.
require_screen_reading()
{
    command -v convert >/dev/null || { echo "SKIP: convert is not installed"; exit 77; }
}

# The rows of a grid (the element grid unless a holder is named) painted in
# its selection colour on the screen, by grid row, one a line: a screenshot
# of the grid's rows, and along the middle line of each row in sight the
# pixels of that colour counted (the frame round the current cell crosses
# the line at two points; a painted cell fills it but for its text).
painted_on_screen()
{
    local holder=${1:-vsPlan} state head x y w h colour
    state=$(probe)
    head=$(grep -E "^grid .*holder=\"$holder\"" <<<"$state" | head -1)
    read -r x y w h <<<"$(numbers screen "$head")"
    colour=$(sed -E 's/.* selback=(#[0-9a-fA-F]{6}).*/\1/' <<<"$head" | tr a-f A-F)
    [[ "$colour" =~ ^#[0-9A-F]{6}$ ]] || fail "the probe tells no selection colour of $holder"
    import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$SESSION/grid.png" 2>/dev/null ||
        fail "no screenshot of $holder"
    awk -v holder="holder=\"$holder\"" '/^grid / { inside = index($0, holder) > 0; next }
         /^(window|sub|control|status|places|modal|focus) / { inside = 0 }
         inside && /^row / && $2 != "0" { for (i = 1; i <= NF; i++) if ($i ~ /^y=/) print $2, substr($i, 3) }' \
        <<<"$state" >"$SESSION/rows.txt"
    convert "$SESSION/grid.png" -depth 8 txt:- | awk -v colour="$colour" -v top="$y" '
        FILENAME == ARGV[1] { if ($2 >= 0) row[$2 - top] = $1; next }
        /^#/ { next }
        { split($1, at, /[,:]/); if (toupper($3) == colour) count[at[2]]++ }
        END { for (line in row) if (count[line] > 12) print row[line] }' "$SESSION/rows.txt" - | sort -n
}

# The shown rows right under a row of a grid (the element grid unless a
# holder is named), by grid row.
children_of()
{
    grid_lines "${2:-vsPlan}" | awk -v r="$1" '
        { l = $3; sub(/^level=/, "", l) }
        $2 == r { level = l; inside = 1; next }
        inside && l <= level { exit }
        inside && l == level + 1 { print $2 }'
}

# The decimal character of the locale the test runs in, as the program reads
# it (LC_ALL, LC_NUMERIC, LANG): "," in Dutch, "." otherwise.
decimal_char()
{
    case "${LC_ALL:-${LC_NUMERIC:-${LANG:-C}}}" in
    nl_*) echo ',' ;;
    *) echo '.' ;;
    esac
}

# A figure written with a point, in the notation of that locale (2.585 is
# typed 2,585 in Dutch).
local_text()
{
    local sep
    sep=$(decimal_char)
    echo "${1//./$sep}"
}

# Whether the plan is no longer marked changed and, when it was marked
# (`marked` 1), its file is no longer the one stamped `before`.
plan_saved()
{
    local file=$1 before=$2 marked=$3
    probe | grep -q '^sub "[^"]*\*"' && return 1
    ((marked)) || return 0
    [ "$(stat -c %i.%.9Y.%s "$file")" != "$before" ]
}

# Ctrl+S, waiting until the plan file (given) is written anew; a question
# then fails the test. A plan not marked changed has nothing to lose, and
# may be left as it is.
save_plan()
{
    local file=$1 before marked=0
    before=$(stat -c %i.%.9Y.%s "$file")
    probe | grep -q '^sub "[^"]*\*"' && marked=1
    keys ctrl+s
    wait_for 100 'plan_saved "$file" "$before" $marked || probe | grep -q "^modal \"[^\"]"' || true
    fail_if_asked "Ctrl+S asked a question"
    plan_saved "$file" "$before" $marked || fail "Ctrl+S did not save the plan: $(probe | grep '^sub')"
}

# Fails when a plan file holds an element (object to resource) whose stored
# cost or price is not what its children add up to, or its own quantity
# times its price (tests/data/wrong_figures.sql).
expect_balanced()
{
    local file=$1 what=$2 query wrong
    query="$(dirname "${BASH_SOURCE[0]}")/../data/wrong_figures.sql"
    [ -r "$query" ] || fail "no query of wrong figures"
    wrong=$(sqlite3 "$file" <"$query" 2>&1)
    [ -z "$wrong" ] || fail "$what: stored figures that are not their children's: $(head -5 <<<"$wrong" | tr '\n' ';')"
}

# The program started on a plan file of the session (which the test may have
# changed first), its window maximised so every column shows.
open_plan_maximised()
{
    start_program "$1"
    wait_main_window
    wait_probe '^sub "[^"]*Voorbeeld'
    settle
    maximize_plan_window
    settle
}
