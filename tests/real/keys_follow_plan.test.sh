#!/usr/bin/env bash
# The command keys of a plan (Ctrl+C/X/V/G/M/F/Z/Y, Delete, Insert,
# Shift+Insert, Ctrl+Insert) act on what the user sees selected in the
# window that has the keyboard. The table's plan situations (the tool
# windows are keys_follow_window.test.sh):
#  - right after a paste onto a folded row: each key acts on the pasted row
#    shown selected, as it would on that row clicked;
#  - a second plan: each key acts on that plan's row, the first plan keeps
#    its rows and its current row, and the second plan's years grid stays
#    beside its element grid;
#  - a click in a data cell, which makes a row current but chooses none:
#    copy, cut and the group edit each say that nothing is chosen;
#  - the two plans side by side: Tab from the year box stays with the plan
#    whose range it shows.
source "$(dirname "$0")/keys_table.sh"

open_example_maximised
wait_probe '^places "vsPlan" .* rows 1:'

# ---- a paste onto a folded row -------------------------------------------------
# GEV06 copied, then pasted onto 27.01 folded: the paste unfolds 27.01 and
# shows the pasted GEV06 current and selected. Each key then acts on that
# row, as it would on GEV06 clicked: the insert keys open the same kind of
# new element as on the GEV06 clicked here.
expand_row_of_code 'VW.01'
expand_row_of_code '21.01'
click_row_of_code 'GEV06'
declare -A NEW_TITLE
for key in Insert ctrl+Insert; do
    keys "$key"
    wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || fail "$key on GEV06 opened no element window"
    NEW_TITLE[$key]=$(probe | grep '^modal ' | sed -E 's/^modal "(.*)"$/\1/')
    keys Escape
    wait_for 30 '! probe | grep -q "^modal \"[^\"]"' || fail "Escape left the new element open"
done
NEW_TITLE[shift+Insert]=${NEW_TITLE[Insert]}
select_row_of_code 'GEV06'
keys ctrl+c
fail_if_asked "copying GEV06 asked something"
# The row key ("data=...") of a grid row.
row_key() { grid_lines vsPlan | awk -v r="$1" '$2 == r { print $4 }'; }
ORIGINAL_KEY=$(row_key "$(current_plan_row)")
[[ "$ORIGINAL_KEY" == data=ACT* ]] || fail "GEV06 under 21.01 has no action's key: '$ORIGINAL_KEY'"
before_paste=$(plan_row_count)
PASTED=0  # the rows one paste of GEV06 adds

paste_onto_folded()
{
    local rows current shown
    collapse_row_of_code '27.01'
    rows=$(plan_row_count)
    keys ctrl+v
    wait_for 30 '[ "$(plan_row_count)" -gt "$rows" ]' || wrong "the paste onto folded 27.01 added no rows"
    fail_if_asked "pasting GEV06 onto 27.01 asked something"
    [ "$PASTED" -gt 0 ] || PASTED=$(($(plan_row_count) - rows))
    current=$(current_plan_row)
    shown=$(grid_lines vsPlan | grep -E "^row $current ")
    if [ -z "$shown" ]; then
        wrong "after the paste onto folded 27.01 the current row $current is hidden"
    else
        [[ "$shown" == *"| GEV06 |"* ]] || wrong "after the paste the row shown current is not the pasted GEV06: $shown"
    fi
    PASTED_KEY=$(row_key "$current")
    [ "$PASTED_KEY" != "$ORIGINAL_KEY" ] || wrong "the pasted GEV06 has the key of the one copied: $PASTED_KEY"
    ROWS=$(plan_row_count)
}
# The pasted GEV06 went, the one it was copied from under 21.01 stayed.
expect_pasted_gone()
{
    local key=$1
    ! grid_lines vsPlan | grep -qF " $PASTED_KEY " || wrong "$key after the paste left the pasted GEV06 ($PASTED_KEY)"
    grid_lines vsPlan | grep -qF " $ORIGINAL_KEY " || wrong "$key after the paste took the GEV06 under 21.01 ($ORIGINAL_KEY)"
}
# The plan's rows changed by `change` (0, +1 or -1 pastes of GEV06), 27.01 kept.
expect_rows()
{
    local key=$1 change=$2 now
    wait_for 30 '[ "$(plan_row_count)" = "$((ROWS + change * PASTED))" ]' || true
    now=$(plan_row_count)
    [ "$now" = "$((ROWS + change * PASTED))" ] ||
        wrong "$key after the paste onto folded 27.01: $now rows, not $((ROWS + change * PASTED)) (it acted on another row than the GEV06 shown)"
    grid_lines vsPlan | has "| 27.01 |" || wrong "$key after the paste onto folded 27.01 took 27.01 away"
}
# A question of the plan answered Ja; its text must name the row's kind.
answer_ja()
{
    local key=$1 want=$2
    wait_for 50 'probe | grep -q "^modal \"[^\"]"' || { wrong "$key after the paste asked nothing"; return; }
    probe | grep -q "qt_msgbox_label.* text=\"$want\"" || wrong "$key after the paste asked: $(probe | grep qt_msgbox_label | head -1)"
    keys alt+j
    wait_for 30 '! probe | grep -q "^modal \"[^\"]"' || true
}
# The question before the pasted GEV06 goes: its level, and the rows one
# paste of it adds, as elements (the message's lines joined by blanks).
delete_action_question()
{
    ((PASTED == 1)) && echo "Verwijderen Actie  Er wordt 1 element verwijderd." ||
        echo "Verwijderen Actie  Er worden $PASTED elementen verwijderd."
}
after_paste_row()
{
    local key=$1 title
    case $key in
    ctrl+g)
        keys ctrl+g
        wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || { wrong "Ctrl+G after the paste opened no element window"; return; }
        probe | grep -E '^control .*"txtCode"' | has 'text="GEV06"' ||
            wrong "Ctrl+G after the paste opened $(probe | grep -E '^control .*"txtCode"' | sed -E 's/.* text="([^"]*)".*/\1/'), not the GEV06 shown selected"
        close_element_window
        expect_rows "$key" 0 ;;
    ctrl+c)  # what is copied goes into 31.03 as one more GEV06
        keys ctrl+c
        fail_if_asked "ctrl+c after the paste asked something"
        click_row_of_code '31.03'
        keys ctrl+v
        expect_rows "$key" 1
        fail_if_asked "pasting the copy into 31.03 asked something"
        grid_lines vsPlan | grep -E "^row $(current_plan_row) " | has "| GEV06 |" ||
            wrong "ctrl+c after the paste copied another row than the GEV06 shown" ;;
    ctrl+v) keys ctrl+v; expect_rows "$key" 1; fail_if_asked "ctrl+v onto the pasted GEV06 asked something" ;;
    ctrl+x | Delete) keys "$key"; answer_ja "$key" "$(delete_action_question)"; expect_rows "$key" -1; expect_pasted_gone "$key" ;;
    ctrl+z) keys ctrl+z; expect_rows "$key" -1; expect_pasted_gone "$key" ;;
    ctrl+y)
        keys ctrl+z
        wait_for 30 '[ "$(plan_row_count)" = "$((ROWS - PASTED))" ]' || wrong "ctrl+z after the paste onto folded 27.01 took nothing back"
        keys ctrl+y
        expect_rows "$key" 0 ;;
    Insert | shift+Insert | ctrl+Insert)
        keys "$key"
        wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || { wrong "$key after the paste opened no element window"; return; }
        title=$(probe | grep '^modal ' | sed -E 's/^modal "(.*)"$/\1/')
        [ "$title" = "${NEW_TITLE[$key]}" ] || wrong "$key after the paste opened '$title', not '${NEW_TITLE[$key]}' as on GEV06"
        keys Escape
        wait_for 30 '! probe | grep -q "^modal \"[^\"]"' || fail "Escape left the new element open"
        expect_rows "$key" 0 ;;
    ctrl+m)  # the group edit offers the action's columns: it has the GEV06 selected
        keys ctrl+m
        wait_for 50 '[[ "$(active_title)" =~ ^Wijzigen\ selectie ]]' || { wrong "ctrl+m after the paste opened no group edit"; return; }
        settle
        grid_lines vsEdit | has '| Startjaar |' || wrong "ctrl+m after the paste edits no action: the GEV06 shown is not its selection"
        keys alt+s
        wait_for 50 '! probe | grep -q "^window .*title=\"Wijzigen selectie\" visible=1"' || fail "Alt+S did not close the group edit"
        expect_rows "$key" 0 ;;
    ctrl+f)
        keys ctrl+f
        wait_for 50 '[[ "$(active_title)" =~ ^Zoeken ]]' || { wrong "ctrl+f after the paste opened no find window"; return; }
        keys Escape
        wait_for 30 '! probe | grep -q "^window .*title=\"Zoeken\" visible=1"' || fail "Escape did not close Zoeken"
        expect_rows "$key" 0 ;;
    esac
}
for key in ctrl+g ctrl+c ctrl+x ctrl+v ctrl+m ctrl+f ctrl+z ctrl+y Delete Insert shift+Insert ctrl+Insert; do
    paste_onto_folded
    [ "$key" = ctrl+g ] && shot pasted-on-folded
    after_paste_row "$key"
done
shot after-folded-rows

# The first plan's 57.01 back in sight for when the plans lie one under the other.
collapse_row_of_code '27.01'
collapse_row_of_code '21.01'

# ---- a second plan ----------------------------------------------------------
SECOND="$PROGRAM_HOME/Voorbeelden/Tweede.mjp"
cp "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "$SECOND"
keys ctrl+o
wait_dialog_in_front 20 >/dev/null
type_text "$SECOND"
keys Return
wait_probe '^sub "[^"]*Tweede'
settle
keys alt+v o
shot two-plans

# The probe's row lines of a grid (vsPlan or vsTaken) of the plan window
# whose title matches, and that grid's own line.
plan_grid()
{
    probe | awk -v want="$1" -v holder="holder=\"$2\"" -v what="$3" '
        BEGIN { sx = -1; sy = -1; sw = 0; sh = 0 }
        function rect(line, a,   s) { s = line; sub(/.* screen=/, "", s); sub(/ .*/, "", s); split(s, a, ",") }
        /^sub "/ { t = $0; sub(/^sub "/, "", t); sub(/".*/, "", t); if (t ~ want) { rect($0, r); sx = r[1]; sy = r[2]; sw = r[3]; sh = r[4] } next }
        /^grid / { rect($0, g); inside = index($0, holder) > 0 && g[1] + 0 >= sx && g[2] + 0 >= sy && g[1] + 0 < sx + sw && g[2] + 0 < sy + sh
                   if (inside && what == "head") print; next }
        /^(window|control|modal|focus|places|status|label|tool|list|header|page) / { inside = 0 }
        inside && what == "rows" && /^row / { print }'
}
plan_rows_of() { plan_grid "$1" vsPlan head | sed -E 's/.* rows=([0-9]+).*/\1/'; }
# A click on a row of a plan window by its code: on the code cell, or with
# `column` 1 on the row's first column.
click_code_in()
{
    local title=$1 code=$2 column=${3:-2} line x y
    line=$(plan_grid "$title" vsPlan rows | grep -F "| $code |" | head -1)
    [ -n "$line" ] || fail "no row $code in $title"
    y=$(echo "$line" | sed -E 's/.* y=(-?[0-9]+).*/\1/')
    x=$(plan_grid "$title" vsPlan head | sed -E 's/.* colx=([^ ]*).*/\1/' | cut -d, -f"$column")
    [ "$y" -ge 0 ] && [ "$x" -ge 0 ] || fail "the row of $code in $title is out of sight"
    click_at "$x" "$y"
}
# Both grids of a plan show the same rows from the same top row. (After a
# paste in a tiled plan the years grid's rows can stand a few pixels lower
# than the element grid's; the rows themselves are beside each other.)
expect_plan_in_step()
{
    local title=$1 what=$2 elements years
    elements=$(plan_grid "$title" vsPlan rows | awk '$2 != "0" { for (i = 1; i <= NF; i++) if ($i ~ /^y=/) y = substr($i, 3); if (y >= 0) print $2 }' | head -8)
    years=$(plan_grid "$title" vsTaken rows | awk '$2 != "0" { for (i = 1; i <= NF; i++) if ($i ~ /^y=/) y = substr($i, 3); if (y >= 0) print $2 }' | head -8)
    [ -n "$elements" ] || fail "$what: no rows in $title"
    [ "$elements" = "$years" ] || wrong "$what: the years grid of $title is out of step with its element grid" \
        "(rows in sight): elements $(head -8 <<<"$elements" | tr '\n' ' '); years $(head -8 <<<"$years" | tr '\n' ' ')"
}

first_rows=$(plan_rows_of 'Voorbeeld')
second_rows=$(plan_rows_of 'Tweede')
[ -n "$first_rows" ] && [ -n "$second_rows" ] || fail "the two plan windows are not both in sight"
# Copied in the first plan (its own 57.01, chosen by its first column),
# pasted in the second on VW.01.
click_code_in 'Voorbeeld' '57.01' 1
keys ctrl+c
fail_if_asked "copying 57.01 asked something"
click_code_in 'Tweede' 'VW.01'
keys ctrl+v
wait_for 30 '[ "$(plan_rows_of 'Tweede')" -gt "$second_rows" ]' || true
fail_if_asked "the paste into the second plan asked something"
shot second-pasted
[ "$(plan_rows_of 'Tweede')" -gt "$second_rows" ] || wrong "ctrl+v in the second plan pasted nothing there"
[ "$(plan_rows_of 'Voorbeeld')" = "$first_rows" ] || wrong "ctrl+v in the second plan changed the first plan"
expect_plan_in_step 'Tweede' "after the paste"
keys ctrl+z
wait_for 30 '[ "$(plan_rows_of 'Tweede')" = "$second_rows" ]' || true
[ "$(plan_rows_of 'Tweede')" = "$second_rows" ] || wrong "ctrl+z in the second plan did not undo its paste"
[ "$(plan_rows_of 'Voorbeeld')" = "$first_rows" ] || wrong "ctrl+z in the second plan changed the first plan"
expect_plan_in_step 'Tweede' "after the undo"
keys ctrl+y
wait_for 30 '[ "$(plan_rows_of 'Tweede')" -gt "$second_rows" ]' || true
[ "$(plan_rows_of 'Tweede')" -gt "$second_rows" ] || wrong "ctrl+y in the second plan did not redo its paste"
[ "$(plan_rows_of 'Voorbeeld')" = "$first_rows" ] || wrong "ctrl+y in the second plan changed the first plan"
expect_plan_in_step 'Tweede' "after the redo"
# The rest of the table: each key pressed in the second plan acts on its
# row shown selected; the first plan keeps its rows and its current row, and
# the second plan's years grid stays beside its element grid.
plan_field() { plan_grid "$1" vsPlan head | tr ' ' '\n' | sed -n "s/^$2=//p"; }
count_code_in() { plan_grid "$1" vsPlan rows | grep -cF "| $2 |"; }
second_row()
{
    local key=$1 first_current rows line
    first_rows=$(plan_rows_of 'Voorbeeld')
    first_current=$(plan_field 'Voorbeeld' row)
    rows=$(plan_rows_of 'Tweede')
    case $key in
    ctrl+c)  # Tweede's 21.01 chosen by its first column, copied, pasted onto its VW.01
        click_code_in 'Tweede' '21.01' 1
        local copies
        copies=$(count_code_in 'Tweede' '21.01')
        keys ctrl+c
        click_code_in 'Tweede' 'VW.01'
        keys ctrl+v
        wait_for 30 '[ "$(plan_rows_of 'Tweede')" -gt "$rows" ]' || true
        fail_if_asked "pasting the second plan's copy asked something"
        [ "$(count_code_in 'Tweede' '21.01')" -gt "$copies" ] ||
            wrong "ctrl+c in the second plan did not copy its 21.01 (the paste shows no second 21.01)"
        expect_plan_in_step 'Tweede' "after ctrl+c and ctrl+v"
        keys ctrl+z
        wait_for 30 '[ "$(plan_rows_of 'Tweede')" = "$rows" ]' || wrong "ctrl+z after ctrl+v in the second plan did not bring its rows back" ;;
    ctrl+x | Delete)
        # Its first column selects the row: a click on a data cell only
        # makes it current, which Cut and Copy (unlike Delete) do not take.
        click_code_in 'Tweede' '57.01' 1
        keys "$key"
        wait_for 50 'probe | grep -q "^modal \"[^\"]"' || { wrong "$key in the second plan asked nothing"; return; }
        probe | grep -q 'qt_msgbox_label.* text="Verwijderen ' ||
            { wrong "$key in the second plan said: $(probe | grep qt_msgbox_label | head -1)"; keys Return; return; }
        keys alt+j
        wait_for 30 '[ "$(plan_rows_of 'Tweede')" -lt "$rows" ]' || true
        [ "$(plan_rows_of 'Tweede')" -lt "$rows" ] || wrong "$key in the second plan took nothing away there"
        expect_plan_in_step 'Tweede' "after $key"
        keys ctrl+z
        wait_for 30 '[ "$(plan_rows_of 'Tweede')" = "$rows" ]' || true
        [ "$(plan_rows_of 'Tweede')" = "$rows" ] || wrong "ctrl+z after $key in the second plan did not bring its rows back" ;;
    Insert | shift+Insert | ctrl+Insert)
        local code="ZZ.0${#key}"
        click_code_in 'Tweede' 'VW'
        keys "$key"
        wait_for 50 'probe | grep -q "^modal \"Eigenschappen .* <nieuw>"' || { wrong "$key in the second plan opened no new element"; return; }
        type_text "$code"
        keys alt+o
        wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || { wrong "the new element $code was not taken"; recover; return; }
        settle
        [ "$(plan_rows_of 'Tweede')" = $((rows + 1)) ] || wrong "$key in the second plan did not add $code there"
        expect_plan_in_step 'Tweede' "after $key" ;;
    ctrl+m)  # Tweede's VW.03 selected, its description replaced
        click_code_in 'Tweede' 'VW.03' 1  # its first column selects it
        keys ctrl+m
        wait_for 50 '[[ "$(active_title)" =~ ^Wijzigen\ selectie ]]' || { wrong "ctrl+m in the second plan opened no group edit"; return; }
        settle
        keys Down
        type_text "Tweede gewijzigd"
        keys Return alt+w
        keys alt+s
        wait_for 50 '! probe | grep -q "^window .*title=\"Wijzigen selectie\" visible=1"' || fail "Alt+S did not close the group edit"
        plan_grid 'Tweede' vsPlan rows | grep -F "| VW.03 |" | has "| Tweede gewijzigd |" ||
            wrong "ctrl+m in the second plan did not change its selected VW.03"
        plan_grid 'Voorbeeld' vsPlan rows | has "| Tweede gewijzigd |" && wrong "ctrl+m in the second plan changed the first plan"
        expect_plan_in_step 'Tweede' "after ctrl+m" ;;
    ctrl+f)  # the search runs in the second plan
        click_code_in 'Tweede' 'VW.01'
        keys ctrl+f
        wait_for 50 '[[ "$(active_title)" =~ ^Zoeken ]]' || { wrong "ctrl+f in the second plan opened no find window"; return; }
        type_text "VW.03"
        keys Return
        line=$(plan_grid 'Tweede' vsPlan rows | grep -E "^row $(plan_field 'Tweede' row) ")
        [[ "$line" == *"| VW.03 |"* ]] || wrong "ctrl+f in the second plan did not find its VW.03 (current: ${line:0:80})"
        keys Escape
        wait_for 30 '! probe | grep -q "^window .*title=\"Zoeken\" visible=1"' || fail "Escape did not close Zoeken"
        expect_plan_in_step 'Tweede' "after ctrl+f" ;;
    ctrl+g)
        click_code_in 'Tweede' 'VW.02'
        keys ctrl+g
        wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || { wrong "Ctrl+G in the second plan opened no element window"; return; }
        probe | grep -E '^control .*"txtCode"' | grep -q 'text="VW.02"' || wrong "Ctrl+G in the second plan opened another element than its VW.02"
        close_element_window ;;
    esac
    [ "$(plan_rows_of 'Voorbeeld')" = "$first_rows" ] || wrong "$key in the second plan changed the first plan's rows"
    [ "$(plan_field 'Voorbeeld' row)" = "$first_current" ] || wrong "$key in the second plan moved the first plan's current row"
}
for key in ctrl+c ctrl+x Delete; do
    second_row "$key"
done
# The second plan's buildings folded again, so that all of them are in sight.
click_code_in 'Tweede' 'VW.01'
keys ctrl+Left
for key in Insert shift+Insert ctrl+Insert ctrl+m ctrl+f ctrl+g; do
    second_row "$key"
done
shot second-plan-rows

# ---- a click in a data cell ---------------------------------------------------------
# The row of Tweede's VW.02 made current by a click on its code, none chosen:
# each key tells why it does nothing, and nothing changes.
data_cell_row()
{
    local key=$1 want=$2 rows
    click_code_in 'Tweede' 'VW.02'
    rows=$(plan_rows_of 'Tweede')
    probe | grep -E '^window .*title="Wijzigen selectie" visible=1' >/dev/null && fail "the group edit is open before $key"
    keys "$key"
    if ! wait_for 50 'probe | grep -q "^modal \"[^\"]"'; then
        wrong "$key after a click in a data cell said nothing"
    else
        probe | grep -q "qt_msgbox_label.* text=\"$want\"" ||
            wrong "$key after a click in a data cell said: $(probe | grep qt_msgbox_label | head -1)"
        recover
    fi
    settle
    if probe | grep -qE '^window .*title="Wijzigen selectie" visible=1'; then
        wrong "$key after a click in a data cell opened the group edit, which changes nothing"
        keys alt+s
        wait_for 50 '! probe | grep -q "^window .*title=\"Wijzigen selectie\" visible=1"' || fail "Alt+S did not close the group edit"
    fi
    [ "$(plan_rows_of 'Tweede')" = "$rows" ] || wrong "$key after a click in a data cell changed Tweede's rows"
}
data_cell_row ctrl+c "Geen selectie"
data_cell_row ctrl+x "Geen selectie"
data_cell_row ctrl+m "Er is niets geselecteerd!"

# ---- the year box beside two plans ---------------------------------------------------
# "Naast elkaar"; in the right-hand plan t/m is clicked, 2050 typed, Tab: the
# right-hand plan keeps the keyboard (the box keeps showing its 2050) and
# Down moves its current row, not the other plan's.
keys alt+v n
settle
sub_x() { probe | grep -E "^sub \"[^\"]*$1" | head -1 | sed -E 's/.* screen=(-?[0-9]+),.*/\1/'; }
if [ "$(sub_x Tweede)" -gt "$(sub_x Voorbeeld)" ]; then right=Tweede left=Voorbeeld; else right=Voorbeeld left=Tweede; fi
shot side-by-side
click_code_in "$right" 'VW.02'
right_row=$(plan_field "$right" row)
left_row=$(plan_field "$left" row)
place=$(control_middle txtJaar1)
[ -n "$place" ] || fail "no year box t/m"
click_at $place
keys End shift+Home
type_text 2050
keys Tab
wait_for 30 'control_line txtJaar1 | grep -q "text=\"2050\""' ||
    wrong "after Tab from t/m the year box shows $(control_line txtJaar1 | sed -E 's/.* text="([^"]*)".*/\1/'), not the 2050 of the right-hand plan"
keys Down
wait_for 30 '[ "$(plan_field "$right" row)" != "$right_row" ]' ||
    wrong "Down after Tab from t/m did not move the right-hand plan's current row"
[ "$(plan_field "$left" row)" = "$left_row" ] || wrong "Down after Tab from t/m moved the other plan's current row"
shot year-box-tab

finish_table
