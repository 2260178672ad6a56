#!/usr/bin/env bash
# A view shows the same rows for the same plan whatever was done before. The
# amounts view shows no defects: the roof 27.02 of VW.02 shows none when the
# plan is opened, nor after VW.02 was deleted and brought back by Ctrl+Z, nor
# when 27.02 is copied and pasted under VW.03; the grid counts as many rows as
# the plan has elements of the view's kinds in its file (sqlite3), and no
# more after the reopening.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

PLAN_FILE=""
# The links of elements the amounts view shows, each a row of the grid.
view_rows() { sqlite3 "$PLAN_FILE" "SELECT COUNT(*) FROM Koppel WHERE nChildType IN (1, 2, 3, 4)"; }
# Every row of the grid by its key: GBR<n> is a defect's.
defect_rows() { grid_lines vsPlan | grep -c 'data=GBR' || true; }
expect_rows()
{
    local when=$1 want=$2
    wait_for 50 '[ "$(plan_row_count)" = "$((want + 1))" ]' ||
        fail "$when: the grid has $(($(plan_row_count) - 1)) rows where the view holds $want ($(status_text 2))"
    expand_row_of_code VW.02
    expand_row_of_code 27.02
    [ "$(defect_rows)" = 0 ] || fail "$when: the amounts view shows defect rows: $(grid_lines vsPlan | grep 'data=GBR' | head -3)"
    note "$when: $want rows, no defects ($(status_text 2))"
}

open_example_maximised
PLAN_FILE="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
rows=$(view_rows)
expect_rows "opened" "$rows"

# (a) VW.02 deleted and taken back.
select_row_of_code VW.02
keys Delete
wait_for 50 '[ -n "$(button_middle "&Ja")" ]' || fail "Del asked nothing"
click_at $(button_middle "&Ja")
wait_for 50 '! grid_lines vsPlan | grep -qF "| VW.02 |"' || fail "VW.02 was not deleted"
keys ctrl+z
wait_for 50 'grid_lines vsPlan | grep -qF "| VW.02 |"' || fail "Ctrl+Z did not bring VW.02 back"
shot undone
expect_rows "after Del and Ctrl+Z" "$rows"

# (b) 27.02 copied and pasted under VW.03.
select_row_of_code 27.02
keys ctrl+c
click_row_of_code VW.03
before=$(plan_row_count)
keys ctrl+v
fail_if_asked "the paste asked a question"
wait_for 50 '[ "$(plan_row_count)" -gt "$before" ]' || fail "the paste of 27.02 under VW.03 added no rows"
shot pasted
save_plan "$PLAN_FILE"
[ "$(view_rows)" -gt "$rows" ] || fail "the file holds $(view_rows) rows of the view after the paste, as many as before"
rows=$(view_rows)
expect_rows "after Ctrl+C on 27.02 and Ctrl+V on VW.03" "$rows"

# The same plan read anew shows the same rows.
close_plan
open_recent_plan
maximize_plan_window
expect_rows "reopened" "$rows"

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
