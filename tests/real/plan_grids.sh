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

# The plan window fills the main window's document area, so that its rows
# are in sight: a click on the maximize button of its title bar (the second
# button from the right), as a user would.
maximize_plan_window()
{
    local i line
    # The main window first, by a double click on its title bar.
    line=$(probe | grep '^window frmMain ' | head -1)
    if [[ "$line" != *"maximized=1"* ]]; then
        local mx my
        read -r mx my < <(echo "$line" | sed -E 's/.* geom=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' |
            awk '{ print $1 + int($3 / 2), $2 + 8 }')
        double_click_at "$mx" "$my"
        wait_for 50 'probe | grep "^window frmMain " | grep -q "maximized=1"' || fail "the main window could not be maximized"
    fi
    for ((i = 0; i < 3; i++)); do
        line=$(probe | grep '^sub "' | head -1)
        [[ "$line" == *"maximized=1"* ]] && return 0
        local x y
        read -r x y < <(echo "$line" | sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' |
            awk '{ print $1 + $3 - 34, $2 + 12 }')
        click_at "$x" "$y"
        # The plan window maximised shows in the probe.
        wait_for 50 'probe | grep "^sub \"" | head -1 | grep -q "maximized=1"' || true
    done
    probe | grep '^sub "' | head -1 | grep -q 'maximized=1' || fail "the plan window could not be maximized"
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
    local header=$1 code=$2 caption=$3 y row i
    read -r _ y < <(cell_middle "$code" Omschrijving)
    click_at "$header" "$y"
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

# The example plan opened with its window maximised, so every column shows.
open_example_maximised()
{
    open_example
    maximize_plan_window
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
