#!/usr/bin/env bash
# The element window writes what the user changed and nothing else: an
# element of every kind the plan window shows (objects, an action, a budget
# line, a resource, and in the defects' view a defect) is opened with
# Ctrl+G, one field changed by real keys (its code or its description), and
# the window left with Ok or with
# "Volgend >>" (the next element then closed with Ok unchanged). After one
# Ctrl+S every stored field of the plan file, read with sqlite3, is as it
# was but the fields changed: no quantity taken from a fixed link's factor,
# no price rounded to what the window shows.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

# code     kind      ID   field changed  left with   opened under
ROWS="
24.01      object    160  mOmschrijving  Ok          VW.01
27.01      object    218  sCode          Ok          -
31.01      object    254  mOmschrijving  Volgend     -
GEV06      action    140  mOmschrijving  Ok          21.01
B30.01     line      105  mOmschrijving  Ok          GEV01
M1.03      resource  106  sCode          Ok          B30.01
G01        defect    156  mOmschrijving  Ok          VW.01,21.01
"

plan_file() { echo "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"; }

# Every stored field of the element tables, one line each: table, key,
# column, value.
stored_fields()
{
    local spec table key col
    for spec in Element:ID_Element Koppel:ID_Child Cyclus:ID_Element Gebrek:ID_Element SorteerKoppel:ID_Koppel; do
        table=${spec%%:*} key=${spec#*:}
        for col in $(sqlite3 "$(plan_file)" "SELECT name FROM pragma_table_info('$table')"); do
            sqlite3 "$(plan_file)" "SELECT '$table ' || $key || ' $col ' || quote($col) FROM $table"
        done
    done | sort
}

element_window_open() { probe | grep -q '^window QDialog "frmObject"'; }

# One field changed by keys: the code gets an "x", the description a " x"
# at its end (Tab from the code box reaches it).
change_field()
{
    click_at $(control_middle txtCode)
    case "$1" in
    sCode) keys End; type_text "x" ;;
    mOmschrijving) keys Tab ctrl+End; type_text " x" ;;
    esac
}

press_ok()
{
    click_at $(control_middle cmdOK)
    wait_for 100 '! element_window_open' || fail "Ok did not close the element window"
}

edit_row()
{
    local code=$1 field=$2 leave=$3 shown
    click_row_of_code "$code"
    keys ctrl+g
    wait_probe '^modal "Eigenschappen' 10
    control_line txtCode | grep -qF "text=\"$code\"" || fail "the element window shows $(control_line txtCode), not $code"
    change_field "$field"
    if [ "$leave" = Volgend ]; then
        click_at $(control_middle cmdMove1)
        wait_for 100 '! control_line txtCode | grep -qF "text=\"${code}"' || fail "Volgend >> did not go on from $code"
        note "$code left with Volgend >>, then $(control_line txtCode | sed -E 's/.* text="([^"]*)".*/\1/') closed with Ok"
    fi
    press_ok
}

# The rows of the kinds a view shows ("defect" or the others), each opened
# under the rows given (apart by commas).
edit_rows()
{
    local want=$1 code kind id field leave under parent
    while read -r code kind id field leave under; do
        [ -n "$code" ] || continue
        if [ "$want" = defect ]; then [ "$kind" = defect ] || continue; else [ "$kind" != defect ] || continue; fi
        if [ "$under" != - ]; then
            for parent in ${under//,/ }; do expand_row_of_code "$parent"; done
        fi
        edit_row "$code" "$field" "$leave"
        expected+=("Element $id $field")
        note "$kind $code: $field changed, left with $leave"
    done <<<"$ROWS"
}

# A plan shows its defects only in the view it was stored in: no command
# chooses that view. The plan is saved and closed, its view made the
# defects' in the file, and opened again from the recent files.
open_in_defect_view()
{
    keys ctrl+s
    fail_if_asked "Ctrl+S asked a question"
    close_plan
    sqlite3 "$(plan_file)" "UPDATE INI SET Data = '-3' WHERE Section = 'Taken' AND Entry = 'Weergave'"
    open_recent_plan
}

open_example_maximised
before=$(stored_fields)
expected=()
edit_rows other
open_in_defect_view
edit_rows defect
shot edited
keys ctrl+s
wait_for 100 '[ "$(stored_fields | md5sum)" != "$(md5sum <<<"$before")" ]' || fail "Ctrl+S stored nothing"
fail_if_asked "Ctrl+S asked a question"
after=$(stored_fields)

# The fields that differ, as "table key column".
changed=$(diff <(echo "$before") <(echo "$after") | sed -nE 's/^[<>] ([^ ]+ [^ ]+ [^ ]+) .*/\1/p' | sort -u)
for want in "${expected[@]}"; do
    grep -qxF "$want" <<<"$changed" || fail "$want was not stored"
done
unexpected=$(grep -vxF -f <(printf '%s\n' "${expected[@]}") <<<"$changed" || true)
if [ -n "$unexpected" ]; then
    diff <(echo "$before") <(echo "$after") | grep -F -f <(echo "$unexpected") | head -20 >&2
    fail "the element window changed fields nobody changed: $(tr '\n' ' ' <<<"$unexpected")"
fi
note "only the changed fields were written: ${#expected[@]}"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
