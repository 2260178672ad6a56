# Typed numbers at every kind of entry, for the real-program tests: each
# text is typed with real keys, the plan saved with Ctrl+S, and what the plan
# file holds read back with sqlite3; a refused text leaves the stored value
# as it was. Sourced with LANG set to the notation under test.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

# The first resource M1.03 of the example (price 55, quantity 1160).
ELEMENT=106

stored() { sqlite3 "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "SELECT $1 FROM Element WHERE ID_Element = $ELEMENT"; }

# "1250.0" and "1250" alike, as sqlite3 writes a real.
same_number() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 == b + 0 && a != "") }'; }

# The resource's row made current by clicks, its parents opened.
to_element()
{
    local code
    for code in VW.01 21.01 GEV01 B30.01; do expand_row_of_code "$code"; done
    click_row_of_code M1.03
    # A slow program may not have taken the click yet.
    wait_for 100 'grid_lines vsPlan | grep -qF "row $(current_plan_row) level=5 data=MDL$ELEMENT|"' ||
        fail "the current row is not element $ELEMENT: $(grid_head vsPlan)"
    [ "$(stored 'dPrijs || "/" || dAantal')" = "55.0/1160.0" ] || fail "element $ELEMENT is not the first M1.03"
}

# The element grid's own row of the resource, the keyboard on its cell of
# a caption.
to_cell()
{
    local caption=$1 i
    keys Home
    for ((i = 0; i < 12; i++)); do grid_head vsPlan | grep -q "current=\"$caption\"" && return; keys Tab; done
    fail "Tab did not reach $caption: $(grid_head vsPlan)"
}

# A refusal or warning the program shows now is answered with Return; its
# text is printed.
answer_message()
{
    local line
    line=$(probe | grep -m1 '^label "qt_msgbox_label"')
    [ -n "$line" ] || return 1
    keys Return
    sleep 0.4
    echo "$line"
}

save_plan()
{
    keys ctrl+s
    sleep 1
    fail_if_asked "Ctrl+S asked a question"
}

# Checks one row of a table: the field after the entry, or "refused" (a
# message came and the field kept what it held).
expect_stored()
{
    local where=$1 field=$2 typed=$3 want=$4 before=$5 message=$6 now
    save_plan
    now=$(stored "$field")
    if [ "$want" = kept ]; then
        # Keys that the field cannot hold are not taken: nothing changed.
        same_number "$now" "$before" || fail "$where: '$typed' changed $field from $before to $now"
    elif [ "$want" = refused ]; then
        [ -n "$message" ] || fail "$where: '$typed' was not refused with a message (stored $now)"
        same_number "$now" "$before" || fail "$where: the refused '$typed' changed $field from $before to $now"
    else
        [ -z "$message" ] || fail "$where: '$typed' was refused: $message"
        same_number "$now" "$want" || fail "$where: '$typed' stored $field $now, not $want"
    fi
    note "$where '$typed' -> $now"
}

# Each row: the typed text, then what it stores, or "refused".
run_grid_table()
{
    local caption=$1 field=$2 typed want before message
    shift 2
    while [ $# -gt 0 ]; do
        typed=$1 want=$2
        shift 2
        before=$(stored "$field")
        to_cell "$caption"
        keys F2
        wait_probe 'editing=1 .*holder="vsPlan"' 10
        keys ctrl+a BackSpace
        [ -n "$typed" ] && type_text "$typed"
        keys Return
        sleep 0.5
        message=$(answer_message) && keys Escape && sleep 0.3
        expect_stored "grid $caption" "$field" "$typed" "$want" "$before" "$message"
    done
}

# The toolbar's first year: clicked, typed, Tab. A refused year comes back
# with a message; the plan's start year is stored in its settings table.
run_year_table()
{
    local typed want before message place now
    while [ $# -gt 0 ]; do
        typed=$1 want=$2
        shift 2
        before=$(control_line txtJaar0 | sed -E 's/.* text="([^"]*)".*/\1/')
        place=$(control_middle txtJaar0)
        click_at $place
        sleep 0.3
        [ -n "$typed" ] && type_text "$typed"
        [ -z "$typed" ] && keys BackSpace
        keys Tab
        sleep 0.5
        message=$(answer_message)
        now=$(control_line txtJaar0 | sed -E 's/.* text="([^"]*)".*/\1/')
        if [ "$want" = kept ]; then
            # Keys that a year cannot hold are not taken: nothing changed.
            [ -z "$message" ] && [ "$now" = "$before" ] || fail "Van: '$typed' left $now ($message)"
        elif [ "$want" = refused ]; then
            [ -n "$message" ] || fail "Van: '$typed' was not refused with a message (shows $now)"
            [ "$now" = "$before" ] || fail "Van: the refused '$typed' left $now, not $before"
        else
            [ -z "$message" ] || fail "Van: '$typed' was refused: $message"
            [ "$now" = "$want" ] || fail "Van: '$typed' shows $now, not $want"
        fi
        note "Van '$typed' -> $now"
    done
}

# The element window's number field of a name (txtPrijs): opened with
# Ctrl+G on the resource's row, the field clicked, the text typed, Tab, then
# Ok. A message on Tab is answered and the window still closed with Ok.
run_window_table()
{
    local box=$1 field=$2 typed want before message
    shift 2
    while [ $# -gt 0 ]; do
        typed=$1 want=$2
        shift 2
        before=$(stored "$field")
        keys ctrl+g
        wait_probe '^modal "Eigenschappen' 10
        click_at $(control_middle "$box")
        # Typed over the selected text: keys the field cannot hold leave it.
        keys ctrl+a
        [ -n "$typed" ] && type_text "$typed"
        [ -z "$typed" ] && keys BackSpace
        keys Tab
        sleep 0.5
        message=$(answer_message)
        click_at $(control_middle cmdOK)
        wait_for 100 '! probe | grep -q "^window QDialog \"frmObject\""' || fail "Ok did not close the element window"
        expect_stored "window $box" "$field" "$typed" "$want" "$before" "$message"
    done
}
