#!/usr/bin/env bash
# Every window that the menus, the tool bar and the keys open, walked in one
# program session with real keys, from a first start (no stored places):
# each opens by its keys, inside the main window's area and at its designed
# size, with every text whole; F1 opens its own help page and Escape closes
# that help again; Escape closes the window as its Annuleren or Sluiten does;
# Return presses its default button (or, in a grid of cells, opens the cell,
# which a first Escape then drops; in the library, whose keyboard is on its
# overview grid, the arrows browse and Return leaves it open; in a window
# without a default button, Return in its first box leaves it open).
source "$(dirname "$0")/session.sh"

# name | keys that open it from the plan grid | object name | help page |
# what Return does | designed inner size in pixels ("-": sized to its content)
# [| "centred": its first place is centred over the main window
# [| keys that close the window it was opened from, back to the plan]]
WINDOWS=(
    "Niveau's|alt+e n|frmNiveau|4.1 Niveaus.htm|close|593,325"
    "Sorteercodes|alt+e s|frmSorteerCodes|4.2 Sorteercodes.htm|edit|-"
    "Eenheden|alt+e e|frmEenheid|4.3 Eenheden.htm|edit|472,325"
    "Zoeken|ctrl+f|frmZoeken|3.4 Zoeken en selecteren.htm|-|-"
    "Wijzigen selectie|ctrl+m|frmEdit|3.3.3 Groepsgewijs wijzigen.htm|-|456,305"
    "element window|ctrl+g|frmObject|3.3.2 Wijzigen in het Eigenschappenvenster.htm|stay|-"
    "Nieuw begroting|ctrl+n|frmNewPlan|2.2 Initiële begrotingen.htm|new_plan|582,312"
    "Rapporten|alt+b d|frmRapport|5.2 Printrapporten.htm|preview|516,336"
    "Actualiseren prijzen|alt+e a|frmActualiseren|4.4 Actualiseren prijzen.htm|-|-|centred"
    "Eigenschappen van de begroting|alt+b e|frmEigenschappen|-|stay|-"
    "Openen|ctrl+o|QFileDialog|-|-|-"
    "Over Tarvo4|alt+h t|frmAbout|-|close|-"
    "Help|F1|frmHelp|-|-|600,533"
    # Beeld shares B with Bestand and Bewerken: the third Alt+B opens it;
    # "Sortering" has no letter of its own, the arrows reach it.
    "Sortering|alt+b alt+b alt+b Down Down Down Return|frmSorteerBeeld|-|edit|472,389"
    # A tool window beside the plan, with the keyboard on its overview grid.
    "Bibliotheek|alt+b alt+b alt+b b|frmBibliotheek|2.3 Bibliotheek.htm|browse|-"
    # The windows of a report definition, opened from Rapporten, which
    # Escape then closes too. The page set-up is Qt's where the system has a
    # printer, the program's own where printing goes to PDF only.
    "Pagina-instelling|alt+b d @frmRapport alt+i|[uiQ:]*PageSetupDialog|-|-|-|-|Escape"
)

# A window by its object name or, for Qt's own dialogs, its class.
window_line() { probe | grep -m1 -E "^window ([A-Za-z]+ \"$1\"|$1 \"[^\"]*\") .*visible=1"; }
window_title() { window_line "$1" | sed -E 's/.* title="([^"]*)".*/\1/'; }
# wait_for shifts its own arguments: the condition names the window by a
# variable of this function, not by $1, which there is the condition itself.
wait_gone()
{
    # shellcheck disable=SC2034  # read by the condition
    local gone_window=$1
    wait_for 80 '[ -z "$(window_line "$gone_window")" ]' || fail "$2"
}
main_geom() { numbers geom "$(window_line frmMain)"; }

# The keys that open a window, each handled (a menu open) before the next
# one comes; "@name" waits for the window of that object name to be up (a
# window opened from another).
open_by_keys()
{
    local key
    for key in "$@"; do
        if [[ "$key" == @* ]]; then
            wait_for 300 '[ -n "$(window_line "${key#@}")" ]' || fail "${key#@} does not open"
            settle
            continue
        fi
        keys "$key"
    done
}

# Inside the main window's area, at the designed size, and centred over
# it when the row says so.
check_place()
{
    local name=$1 object=$2 size=$3 place=${4:--} line mx my mw mh x y w h
    line=$(window_line "$object")
    read -r mx my mw mh <<<"$(main_geom)"
    read -r x y w h <<<"$(numbers geom "$line")"
    ((x >= mx && y >= my && x + w <= mx + mw && y + h <= my + mh)) ||
        fail "$name opens at $x,$y ${w}x$h, outside the main window $mx,$my ${mw}x$mh"
    [ "$size" = - ] || [ "$(numbers size "$line" | tr ' ' ,)" = "$size" ] ||
        fail "$name opens at $(numbers size "$line" | tr ' ' x), not at its designed size ${size/,/x}"
    [ "$place" = centred ] || return 0
    local off_x=$(((x + w / 2) - (mx + mw / 2))) off_y=$(((y + h / 2) - (my + mh / 2)))
    ((off_x * off_x <= 40 * 40 && off_y * off_y <= 40 * 40)) ||
        fail "$name opens at $x,$y ${w}x$h, not centred over the main window $mx,$my ${mw}x$mh"
}

# The window a row's window was opened from closed again by the row's keys.
back_to_plan()
{
    [ "${1:--}" = - ] && return 0
    # shellcheck disable=SC2086
    open_by_keys $1
    wait_active 'Tarvo4'
}

check_whole_texts()
{
    local name=$1 title clipped
    title=$(window_title "$2")
    clipped=$(probe | grep -m1 -F "clipped \"$title\" ")
    [[ "$clipped" == *" count=0: "* ]] || fail "$name shows texts cut short: ${clipped#*: }"
}

# F1 opens the window's own page in the help window; Escape there closes
# the help and the window has the keyboard again.
check_help()
{
    local name=$1 object=$2 page=$3 title
    [ "$page" = - ] && return 0
    title=$(window_title "$object")
    keys F1
    wait_probe "^page \"brwHelp\" .* file=\"$page\"" 20
    wait_active 'Help$'
    keys Escape
    wait_gone frmHelp "Escape does not close the help window opened from $name"
    wait_active "^${title//[()]/.}$"
}

# Return in a grid of cells opens the current cell; Escape drops the entry
# and leaves the window open.
return_edit()
{
    local name=$1 object=$2 title
    title=$(window_title "$object")
    keys Return
    wait_probe "^grid .* in \"$title\" .*editing=1" 5
    keys Escape
    wait_probe "^grid .* in \"$title\" .*editing=0" 5
    [ -n "$(window_line "$object")" ] || fail "Escape in the open cell closed $name"
}

return_close()
{
    keys Return
    wait_gone "$2" "Return does not close $1 by its default button"
}

# The element window and the plan's properties have no default button:
# Return in the box where the keyboard starts leaves the window open.
return_stay()
{
    keys Return
    [ -n "$(window_line "$2")" ] || fail "Return closed $1, which has no default button"
}

# Bibliotheek has no default button: opened by the menu, the keyboard is on
# its overview grid, where Down goes on to the next element (and fills the
# substantiation below), and Return leaves the window open.
return_browse()
{
    local name=$1 object=$2 row
    overview_row() { numbers row "$(probe | grep -m1 '^grid .* holder="vsBiblio"')"; }
    row=$(overview_row)
    keys Down
    wait_for 50 '[ "$(overview_row)" -gt "$row" ]' || fail "Down in $name does not reach its overview grid"
    keys Return
    [ -n "$(window_line "$object")" ] || fail "Return closed $name"
}

# Zoeken: Return searches; after "Niet gevonden!" (title whole) F1 is still
# the search window's help.
return_not_found()
{
    type_text "zzqqxx"
    keys Return
    wait_probe '^window QMessageBox .*active=1' 10
    local title
    title=$(probe | grep -m1 '^window QMessageBox' | sed -E 's/.* title="([^"]*)".*/\1/')
    probe | grep -m1 -F "clipped \"$title\" " | grep -q ' count=0: ' || fail "the message Niet gevonden! shows cut texts"
    shot not-found
    keys Return
    wait_active '^Zoeken$'
    check_help "Zoeken after Niet gevonden!" frmZoeken "3.4 Zoeken en selecteren.htm"
}

# Nieuw begroting: Down chooses the first initial plan ("Standaard"),
# Return makes the new plan; it is closed again without saving.
return_new_plan()
{
    local plans
    plans=$(probe | grep -c '^sub ')
    keys Down
    probe | grep -E '^list "lvNew" .*selected=\([^)]' >/dev/null || fail "Down chose no initial plan"
    keys Return
    wait_gone frmNewPlan "Return does not make the chosen plan"
    wait_for 100 '[ "$(probe | grep -c "^sub ")" -gt "$plans" ]' || fail "Return made no new plan"
    settle
    keys alt+b t
    answer_nee_if_asked
    wait_for 100 '[ "$(probe | grep -c "^sub ")" -eq "$plans" ]' || fail "the new plan does not close"
}

# Rapporten: the keyboard starts on the list, Return is Voorbeeld; the
# preview then answers F1 with the reports' page and closes on Escape.
return_preview()
{
    probe | grep -q '^focus .*FlexGrid\|^focus QTableView' || fail "Rapporten starts with the keyboard on $(probe | grep '^focus')"
    keys Return
    wait_for 600 '[ -n "$(window_line frmRapportXPrev)" ]' || fail "Return in Rapporten shows no preview"
    wait_active '^Afdrukvoorbeeld'
    settle
    shot preview
    check_help "the print preview" frmRapportXPrev "5.2 Printrapporten.htm"
    keys Escape
    wait_gone frmRapportXPrev "Escape does not close the print preview"
}

open_example
settle
# First start: the main window takes most of the screen, the plan window
# lies inside its document area, scroll bars in sight.
read -r _ _ mw mh <<<"$(main_geom)"
((mw >= 1280 * 3 / 4 && mh >= 1024 * 3 / 4)) || fail "the main window opens at ${mw}x$mh on a 1280x1024 screen"
read -r cw ch <<<"$(numbers size "$(window_line frmMain)")"
read -r px py pw ph <<<"$(numbers geom "$(probe | grep -m1 '^sub ')")"
((px >= 0 && py >= 0 && px + pw <= cw && py + ph <= ch)) ||
    fail "the plan window ($px,$py ${pw}x$ph) does not fit in the main window (${cw}x$ch)"
shot first-start

for entry in "${WINDOWS[@]}"; do
    IFS='|' read -r name open object page ret size place back <<<"$entry"
    note "$name"
    # The plan grid has the keyboard before each window opens: a click on
    # its first row, as a user works.
    wait_active 'Tarvo4'
    IFS=, read -r gx gy _ <<<"$(probe | sed -n 's/^sub ".*screen=\([0-9-]*,[0-9-]*\).*/\1/p' | head -1)"
    # The pointer leaves the row first: xdotool's --sync waits for a move,
    # and a move to where the pointer already is never comes.
    xdotool mousemove --sync 1 1
    click_at $((gx + 120)) $((gy + 45))
    # shellcheck disable=SC2086
    open_by_keys $open
    wait_for 300 '[ -n "$(window_line "$object")" ]' || fail "$open does not open $name"
    title=$(window_title "$object")
    wait_active "^${title//[()]/.}$"
    settle
    shot "${object//[^A-Za-z0-9_:]/}"
    check_place "$name" "$object" "$size" "$place"
    check_whole_texts "$name" "$object"
    check_help "$name" "$object" "$page"
    keys Escape
    wait_gone "$object" "Escape does not close $name"
    # A window opened from a modal one leaves that one modal.
    [ "$back" = - ] || [ -z "$back" ] && fail_if_asked "closing $name unchanged asked a question"
    back_to_plan "$back"
    [ "$ret" = - ] && continue
    # The keyboard is back with the main window before the keys open it again.
    wait_active 'Tarvo4'
    # shellcheck disable=SC2086
    open_by_keys $open
    wait_for 300 '[ -n "$(window_line "$object")" ]' || fail "$open does not open $name again"
    wait_active "^${title//[()]/.}$"
    settle
    "return_$ret" "$name" "$object"
    if [ -n "$(window_line "$object")" ]; then
        keys Escape
        wait_gone "$object" "Escape does not close $name"
    fi
    back_to_plan "$back"
done
program_running || fail "the program ended"
# A page set-up without a printer of the system has nothing to say on the console.
if grep 'QPageSetupDialog' "$SESSION/program.log" >&2; then
    fail "the page set-up wrote to the console"
fi
