# One table of typed numbers at every kind of numeric entry, for the
# real-program tests, in the notation the sourcing test names
# (NOTATION=dutch or english): each text is typed with real keys into every
# entry, the plan saved once with Ctrl+S, and what the plan file holds read
# back with sqlite3; the toolbar's years are read from their boxes, the
# report options from the report definitions' file once the chooser stored
# them. A refused text comes with a message and leaves the stored value as it
# was; keys a field cannot hold are not taken ("kept"). Never a silent 0 nor
# another number than the one typed.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

# The entries under test, one part a test so that each stays short: the
# element grid's cells and the group edit (grid), the element window and
# the toolbar's years (window), the report options window (report), every
# entry of a year or a cycle (years: in the view VIEW=Aantallen the years
# grid's quantities, in Bedragen the others; YEAR_TEXTS picks texts). The
# report's rows, each through a preview, are split in two halves
# (ROWS=first or second); every part runs the whole table otherwise.
case "${PART:-}" in
grid | window | report | years) ;;
*) echo "PART must be grid, window, report or years" >&2; exit 2 ;;
esac
case "${VIEW:=Bedragen}" in
Bedragen | Aantallen) ;;
*) echo "VIEW must be Bedragen or Aantallen" >&2; exit 2 ;;
esac
case "${ROWS:-all}" in
all | first | second) ;;
*) echo "ROWS must be all, first or second" >&2; exit 2 ;;
esac

case "${NOTATION:-}" in
dutch) export LANG=nl_NL.UTF-8 LANGUAGE=nl; column=2 ;;
english) export LANG=en_US.UTF-8 LANGUAGE=en; column=3 ;;
*) echo "NOTATION must be dutch or english" >&2; exit 2 ;;
esac

# What a price or quantity holds after each text, in Dutch and in English
# notation: a grouping mark groups thousands, a calculation is worked out, a
# mistyped number is refused. The other entries differ where their keys
# differ (grid_expect, window_expect, group_expect, year_expect,
# report_year_expect).
TABLE="
1.250,00     1250        1250
1.250        1250        1.25
1250         1250        1250
1250,5       1250.5      1250.5
1,250.00     1250        1250
12,5         12.5        12.5
2*3          6           6
-5           -5          -5
abc          refused     refused
<empty>      0           0
1,250,00     refused     refused
2030         2030        2030
99999999999  99999999999 99999999999
"

# The first resource M1.03 of the example (price 55, quantity 1160).
ELEMENT=106

# The resource after it, M2.07, for the group edit.
GROUP_ELEMENT=107

stored() { sqlite3 "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "SELECT $1 FROM Element WHERE ID_Element = ${2:-$ELEMENT}"; }

# "1250.0" and "1250" alike, as sqlite3 writes a real; an empty column is
# only the same as another empty one. In the C locale: awk in a Dutch one
# reads "1250.5" as 1250.
same_number() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN { exit !(a == "" ? b == "" : b != "" && a + 0 == b + 0) }'; }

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
    local caption=$1 i captions want at
    keys Home
    # The year columns lie far to the right: as many Tabs at once as columns
    # lie between, then one at a time (back, where hidden columns were
    # counted) until the caption's cell is current.
    captions=$(grid_lines vsPlan | grep -m1 '^row 0 ' | sed -E 's/^.* y=-?[0-9]+ [|] //' | awk -F ' [|] ' '{ for (i = 1; i <= NF; i++) print $i }')
    want=$(grep -nxF -- "$caption" <<<"$captions" | head -1 | cut -d: -f1)
    for ((i = 0; i < 16; i++)); do
        at=$(grep -nxF -- "$(grid_head vsPlan | sed -E 's/.* current="([^"]*)".*/\1/')" <<<"$captions" | head -1 | cut -d: -f1)
        [ "$at" = "$want" ] && return
        if [ -z "$want" ] || [ -z "$at" ] || ((at < want)); then
            ((i == 0)) && [ -n "$want" ] && [ -n "$at" ] && { xdotool key --clearmodifiers $(yes Tab | head -$((want - at))); settle; continue; }
            keys Tab
        else
            keys shift+Tab
        fi
    done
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
    echo "$line"
}

save_plan()
{
    keys ctrl+s
    fail_if_asked "Ctrl+S asked a question"
}

# A row that gives another outcome than it says is told and counted: the
# test goes on with the next entries and fails at its end, so that one run
# tells every difference.
MISMATCHES=0
mismatch()
{
    echo "FAIL: $*" >&2
    MISMATCHES=$((MISMATCHES + 1))
}

# Checks one entry against its row: the value now, or "refused" (a message
# came and the value stayed) or "kept" (no key was taken: nothing changed).
check_entry()
{
    local where=$1 typed=$2 want=$3 before=$4 now=$5 message asked=""
    # The question whether an unlikely year is to be used, answered Ja, is
    # no refusal: what follows it is.
    message=$(sed -E 's/label "qt_msgbox_label" in "[^"]*" text="[^"]*Wilt U het toch gebruiken\?"//g; s/^[ ;]+|[ ;]+$//g' <<<"$6")
    grep -q 'Wilt U het toch gebruiken' <<<"$6" && asked=" (asked, Ja)"
    if [ "$want" = empty ]; then
        # An emptied option holds no value: the report goes without it.
        [ -z "$message" ] && [ -z "$now" ] || mismatch "$where: '$typed' left '$now' ($message)"
    elif [ "$want" = kept ]; then
        same_number "$now" "$before" || mismatch "$where: '$typed' changed $before to $now ($message)"
    elif [ "$want" = refused ]; then
        [ -n "$message" ] || mismatch "$where: '$typed' was not refused with a message (now $now)"
        same_number "$now" "$before" || mismatch "$where: the refused '$typed' changed $before to $now"
    else
        [ -z "$message" ] || mismatch "$where: '$typed' was refused: $message"
        same_number "$now" "$want" || mismatch "$where: '$typed' gave $now, not $want"
    fi
    note "$where '$typed' -> $now$asked${message:+ (refused: $(grep -o 'text="[^"]*"' <<<"$message" | cut -c6- | tr '\n' ' '))}"
}

# The keys of a text into the box or cell that has the keyboard, over what
# it holds (selected with the keys that a number box lets through: it takes
# no Ctrl+A).
type_over()
{
    keys End shift+Home
    if [ -n "$1" ]; then type_text "$1"; else keys BackSpace; fi
}

# Entries of one text, each checked after one save: field, want, before,
# message, one line each.
PENDING=()

# A cell of the element grid: F2, the text, Return.
enter_grid()
{
    local caption=$1 field=$2 typed=$3 want=$4 message
    to_cell "$caption"
    keys F2
    wait_probe 'editing=1 .*holder="vsPlan"' 10
    type_over "$typed"
    keys Return
    message=$(answer_message) && keys Escape
    PENDING+=("grid $caption|$field|$want|$(stored "$field")|$message")
}

# The element window's number boxes (Ctrl+G on the resource's row): each
# box clicked, the text typed, Tab; a message on Tab is answered; then Ok.
enter_window()
{
    local typed=$1 want=$2 box field message
    local -a before=()
    for field in dPrijs dAantal; do before+=("$(stored "$field")"); done
    keys ctrl+g
    wait_probe '^modal "Eigenschappen' 10
    local -a messages=()
    for box in txtPrijs txtAantal; do
        click_at $(control_middle "$box")
        type_over "$typed"
        keys Tab
        messages+=("$(answer_message)")
    done
    click_at $(control_middle cmdOK)
    wait_for 100 '! probe | grep -q "^window QDialog \"frmObject\""' || fail "Ok did not close the element window"
    PENDING+=("window txtPrijs|dPrijs|$want|${before[0]}|${messages[0]}")
    PENDING+=("window txtAantal|dAantal|$want|${before[1]}|${messages[1]}")
}

# "Wijzigen selectie" (Ctrl+M) on M2.07: the price's value typed, Return,
# Alt+W applies it, Alt+S closes the window; the resource M1.03 is made
# current again.
enter_group()
{
    local typed=$1 want=$2 before message i
    before=$(stored dPrijs $GROUP_ELEMENT)
    # The group edit changes the rows selected by their headers, scrolled
    # back into sight by the wheel once the cells' Tabs took them away.
    local gx gy gw gh header
    read -r gx gy gw gh < <(grid_head vsPlan | sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/')
    for ((i = 0; i < 10; ++i)); do
        header=$(place_of vsPlan cols 0)
        [ -n "$header" ] && [ "$header" -ge 0 ] && break
        click_at $((gx + gw / 2)) $((gy + gh / 2)) 6
    done
    group_edit_code "$header" M2.07 'Prijs / Eh'
    [ -n "$typed" ] && type_text "$typed"
    [ -z "$typed" ] && keys F2 BackSpace
    keys Return
    message=$(answer_message) && keys Escape
    keys alt+w
    message=${message:-$(answer_message)}
    keys alt+s
    wait_for 50 '! probe | grep -q "^window .*title=\"Wijzigen selectie\" visible=1"' ||
        fail "Alt+S did not close the group-edit window"
    click_row_of_code M1.03
    PENDING+=("group Prijs / Eh|dPrijs|$want|$before|$message|$GROUP_ELEMENT")
}

# Saves once and checks every pending entry against the plan file.
check_pending()
{
    local entry where field want before message element now typed=$1
    save_plan
    for entry in "${PENDING[@]}"; do
        IFS='|' read -r where field want before message element <<<"$entry"
        if [[ "$where" == years* ]]; then now=$(year_quantity "$element" "$field"); else now=$(stored "$field" "$element"); fi
        check_entry "$where" "$typed" "$want" "$before" "$now" "$message"
    done
    PENDING=()
}

# The grid's number columns take either decimal key as the user's decimal
# character (as the keypad's): a grouping mark typed there is a second
# decimal, refused, and 1.250 is a fraction in either notation.
grid_expect()
{
    case "$1" in
    1.250,00 | 1,250.00) echo refused ;;
    1.250) echo 1.25 ;;
    *) echo "$2" ;;
    esac
}

# The group edit reads a number as the table says; an empty value changes
# nothing.
group_expect()
{
    case "$1" in
    '') echo kept ;;
    *) echo "$2" ;;
    esac
}

year_text() { control_line "$1" | sed -E 's/.* text="([^"]*)".*/\1/'; }

# A toolbar year box: clicked, typed over, Tab. The plan's years show in
# the boxes, a refused year comes back with a message.
enter_year()
{
    local box=$1 typed=$2 want=$3 before message
    before=$(year_text "$box")
    click_at $(control_middle "$box")
    type_over "$typed"
    keys Tab
    message=$(answer_message)
    check_entry "year $box" "$typed" "$want" "$before" "$(year_text "$box")" "$message"
}

# The element window's boxes filter keys: a text none of whose keys they take
# leaves them as they were; a calculation is not worked out there.
window_expect()
{
    case "$1" in
    abc) echo kept ;;
    '2*3') echo refused ;;
    *) echo "$2" ;;
    esac
}

# A year of the toolbar is a whole number from 1500 to 2500 and the range
# runs forwards: of the table's texts only 2030 is one.
year_expect()
{
    case "$1" in
    abc) echo kept ;;
    2030) echo 2030 ;;
    *) echo refused ;;
    esac
}

# The report options of the chosen definition (the first, 1), as its row in
# the report definitions' file holds them; the default row (0) until it has
# a row of its own.
REPORT_FIELDS="uPercOpslag:fPercOpslag uPercBTW:fPercBTW uJaaroverzichtVan:nVanafJaar uJaarOverzichtAantal:nAantalJaar"
report_stored()
{
    sqlite3 "$PROGRAM_HOME/rapport/rapport.zqr" \
        "SELECT $1 FROM RapportDefOpties WHERE DEF_ID IN (0, 1) ORDER BY DEF_ID DESC LIMIT 1"
}

# A refused year stays in its box, which keeps the keyboard until it holds
# a year: the old value is typed back.
restore_report_box()
{
    click_at $(control_middle "$1")
    type_over "$2"
    keys Tab
}

# Bestand > Afdrukvoorbeeld, Opties: the percentages (their check boxes
# ticked the first time) and the year overview's first year, each clicked,
# typed over and left with Tab; Ok takes them, Voorbeeld stores them.
REPORT_TICKED=""
enter_report()
{
    local typed=$1 percent=$2 year=$3 count=$4 pair box field before message x y
    keys alt+b d
    wait_window '^Rapporten$' >/dev/null
    settle
    click_at $(button_middle Opties)
    wait_probe '^control QLineEdit "uPercBTW"' 20
    if [ -z "$REPORT_TICKED" ]; then
        # The check boxes stand on the rows of their percentages, to the left.
        for box in uPercOpslag uPercBTW; do
            read -r x y < <(control_line "$box" | sed -E 's/.* screen=([-0-9]+),([-0-9]+),.*/\1 \2/')
            click_at $((x - 160)) $((y + 9))
        done
        REPORT_TICKED=1
    fi
    for pair in $REPORT_FIELDS; do
        box=${pair%%:*} field=${pair#*:}
        before=$(report_stored "$field")
        click_at $(control_middle "$box")
        type_over "$typed"
        keys Tab
        message=$(answer_message)
        [ -n "$message" ] && restore_report_box "$box" "${before%.0}"
        local want=$percent
        [ "$field" = nVanafJaar ] && want=$year
        [ "$field" = nAantalJaar ] && want=$count
        PENDING+=("report $box|$field|$want|$before|$message")
    done
    click_at $(control_middle cmdOK)
    wait_for 100 '! probe | grep -q "^control QLineEdit \"uPercBTW\""' || fail "Ok did not close the options window"
    # The chooser writes the options to the file when it goes on to the
    # preview, which Esc closes.
    keys alt+v
    wait_window '^Afdrukvoorbeeld' 60 >/dev/null
    wait_active '^Afdrukvoorbeeld' 30
    settle
    keys Escape
    wait_for 100 '! probe | grep -q "frmRapportXPrev.*visible=1"' || fail "Escape did not close the preview"
    local entry where want message
    for entry in "${PENDING[@]}"; do
        IFS='|' read -r where field want before message <<<"$entry"
        check_entry "$where" "$typed" "$want" "$before" "$(report_stored "$field")" "$message"
    done
    PENDING=()
}

# The percentage boxes filter keys as the element window's boxes do.
# The year box takes four digits at most and completes two (23 is 2023);
# what is no year of four digits is refused.
report_year_expect()
{
    case "$1" in
    abc) echo kept ;;
    1.250,00 | 1.250 | 1,250.00 | 1,250,00 | '' | 12,5 | -5 | '2*3') echo refused ;;
    1250 | 1250,5) echo 1250 ;;
    99999999999) echo 9999 ;;
    *) echo "$1" ;;
    esac
}

# The year overview's number of years is a 16-bit whole number, a half
# rounded to even; it takes every key, and what is no such number is refused.
report_count_expect()
{
    case "$1" in
    abc | '2*3' | 99999999999 | 1,250,00) echo refused ;;
    '') echo empty ;;
    *) LC_ALL=C awk -v n="$2" 'BEGIN { printf "%.0f\n", n }' ;;
    esac
}

# Whether the table's row number n (from 1) is in the rows asked for.
in_rows()
{
    case "${ROWS:-all}" in
    first) (($1 <= 7)) ;;
    second) (($1 > 7)) ;;
    *) true ;;
    esac
}

run_table()
{
    local typed want n=0
    while read -r typed dutch english; do
        [ -n "$typed" ] || continue
        n=$((n + 1))
        in_rows "$n" || continue
        [ "$typed" = "<empty>" ] && typed=""
        want=$dutch
        [ "$column" = 3 ] && want=$english
        case "$PART" in
        grid)
            enter_grid 'Prijs / Eh' dPrijs "$typed" "$(grid_expect "$typed" "$want")"
            enter_grid Hoeveelheid dAantal "$typed" "$(grid_expect "$typed" "$want")"
            enter_group "$typed" "$(group_expect "$typed" "$want")"
            check_pending "$typed"
            ;;
        window)
            enter_window "$typed" "$(window_expect "$typed" "$want")"
            check_pending "$typed"
            enter_year txtJaar0 "$typed" "$(year_expect "$typed")"
            enter_year txtJaar1 "$typed" "$(year_expect "$typed")"
            ;;
        report)
            local count
            count=$(report_count_expect "$typed" "$want")
            want=$(window_expect "$typed" "$want")
            [ -z "$typed" ] && want=empty
            enter_report "$typed" "$want" "$(report_year_expect "$typed")" "$count"
            ;;
        esac
    done <<<"$TABLE"
}

# --- Years and cycles (PART=years) -------------------------------------------
# Every entry of a year or a cycle, each on an element of its own so that
# one entry never changes what another starts from: the grid's Startjaar of
# GEV03 (end year 0), Eindjaar of GEV05 (start year 2033) and Cyclus of
# GEV04; the element window of GEV06 (2030, no end year, cycle 10) with its
# Eindjaar, Startjaar, Cyclus and Factor typed in that order; the Kosten of
# the resource M1.03 in its element window (quantity 1160: the cost sets its
# price); in the view Aantallen (VIEW=Aantallen, a part of its own) the
# years grid's quantity of GEV06 in 2030, a year of its cycle, and in 2031,
# a year without work, which the quantity makes an extra year. Each column
# says what the plan file holds after the save, or "refused" (a message,
# the old value kept) or "kept" (no key taken). A question whether a year
# that "lijkt niet geldig" is to be used is answered Ja. After every save
# each action's row of the years grid shows the occurrences its stored cycle
# gives in the plan's years, 2027 to 2046, and so it does once the plan is
# opened again after the last text.
#
# An end year before the start year is refused in the element window's Eindjaar,
# taken in the grid's, where it sets the start year too. The window's Cyclus
# holds 1 to 100 only. A year is a whole number: 12,5 is 12 in the grid.
#
# text       g.start      g.end        g.cycle      w.end        w.start      w.cycle      factor       kosten       q.2030       q.2031
YEARS_TABLE="
2020         2020         2020         2020         refused      2020         refused      2020         2020         2020         2020
2032         2032         2032         2032         2032         2032         refused      2032         2032         2032         2032
16000        16000        16000        16000        16000        16000        refused      16000        16000        16000        16000
99999999999  refused      refused      refused      refused      refused      refused      99999999999  99999999999  99999999999  99999999999
12,5         12           refused      12           refused      refused      refused      12.5         12.5         12.5         12.5
-5           -5           refused      -5           refused      refused      refused      -5           -5           -5           -5
0            0            0            0            0            0            refused      0            0            0            0
<empty>      0            0            0            0            0            refused      0            0            0            0
abc          refused      refused      refused      kept         kept         kept         kept         kept         refused      refused
1.250        1250         refused      1250         refused      1250         refused      1250         1250         1250         1250
"

# The elements of the years part, and the cycle each action is given back
# after every text (start end cycle), so that each text starts from it.
declare -A YEAR_ID=([GEV03]=124 [GEV04]=148 [GEV05]=132 [GEV06]=140 [M1.03]=106)
declare -A YEAR_BASE=([GEV03]="2032 0 10" [GEV04]="2033 0 15" [GEV05]="2033 0 10" [GEV06]="2030 0 10")

# A column of an element's cycle or link, read through its element's row.
cycle_field() { echo "(SELECT $1 FROM Cyclus WHERE ID_Element = Element.ID_Element)"; }
link_field() { echo "(SELECT $1 FROM Koppel WHERE ID_Child = Element.ID_Element)"; }

# The keys of a text into the current cell of a grid (vsPlan or vsTaken):
# F2, the text, Return; a question or refusal is answered with Return (Ja),
# and a refused cell's editor, which stays open, left with Escape (the cell
# keeps its old value). The message, if any, is printed.
type_in_cell()
{
    local grid=$1 typed=$2 message
    keys F2
    wait_probe "editing=1 .*holder=\"$grid\"" 10
    type_over "$typed"
    keys Return
    settle
    message=$(answer_message) || true
    # A year asked about and then found before the start year: a second message.
    message="$message ; $(answer_message)" || true
    grid_head "$grid" | grep -q 'editing=1' && keys Escape && settle
    echo "$message"
}

# Home first: the year columns scrolled the code column out of sight.
click_code() { keys Home; settle; click_row_of_code "$1"; }

# A text into a cell of an element's row.
type_in_row()
{
    local code=$1 caption=$2 typed=$3
    click_code "$code"
    to_cell "$caption"
    type_in_cell vsPlan "$typed"
}

# A cell of the grid's year columns, as the table's text row.
enter_year_cell()
{
    local code=$1 caption=$2 field=$3 typed=$4 want=$5 before message
    before=$(stored "$field" "${YEAR_ID[$code]}")
    message=$(type_in_row "$code" "$caption" "$typed")
    PENDING+=("grid $caption $code|$field|$want|$before|$message|${YEAR_ID[$code]}")
}

# The middle of a box of the element window: the last of its name, as the
# main window's year boxes bear the names of the window's own.
window_box_middle()
{
    local line
    line=$(probe | grep -E "^control [^ ]+ (\"$1\" |.* holder=\"$1\"$)" | tail -1)
    [ -n "$line" ] || fail "no box $1 in the element window"
    sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' <<<"$line" |
        awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'
}

# The element window of a row: the boxes typed in order, each left with Tab
# and its message answered with Return (Ja); then Ok.
enter_window_boxes()
{
    local code=$1 typed=$2 pair box field want message
    shift 2
    local -a befores=() messages=()
    for pair in "$@"; do befores+=("$(stored "${pair#*=}" "${YEAR_ID[$code]}")"); done
    click_code "$code"
    keys ctrl+g
    wait_probe '^modal "Eigenschappen' 10
    for pair in "$@"; do
        box=${pair%%=*}
        click_at $(window_box_middle "$box")
        type_over "$typed"
        keys Tab
        settle
        message=$(answer_message) || true
        # A year asked about and then found before the start year: a second message.
        message="$message ; $(answer_message)" || true
        messages+=("$message")
    done
    click_at $(control_middle cmdOK)
    wait_for 100 '! probe | grep -q "^window QDialog \"frmObject\""' || fail "Ok did not close the element window"
    local i=0
    for pair in "$@"; do
        field=${pair#*=} want=${WANTS[$i]}
        PENDING+=("window ${pair%%=*} $code|$field|$want|${befores[$i]}|${messages[$i]}|${YEAR_ID[$code]}")
        i=$((i + 1))
    done
}

# The element grid's row of an action: the years grid's row beside it has
# the same number.
plan_row_of() { grid_lines vsPlan | grep -F "data=ACT$1|" | head -1 | awk '{ print $2 }'; }

# The years in which an action's row of the years grid shows something.
shown_years()
{
    local id=$1 header row
    header=$(grid_lines vsTaken | grep '^row 0 ' | head -1 | sed -E 's/^.* y=-?[0-9]+ [|] //')
    row=$(grid_lines vsTaken | grep -E "^row $(plan_row_of "$id") " | head -1 | sed -E 's/^.* y=-?[0-9]+ [|] //')
    paste <(tr -s ' ' <<<"$header" | awk -F ' [|] ' '{ for (i = 1; i <= NF; i++) print $i }') \
        <(awk -F ' [|] ' '{ for (i = 1; i <= NF; i++) print $i }' <<<"$row") |
        awk -F '\t' '$1 ~ /^[0-9]+$/ && $2 != "" && $2 != "0" && $2 != "0,00" { printf "%s ", $1 }'
}

# The occurrences a stored cycle gives in the plan's years, 2027 to 2046
# (every cycle years from the start year, 0 the plan's first year, up to the
# end year, 0 or one before the start year the plan's last year; the years
# listed as skipped left out, the extra years added, a year of quantity 0
# empty). In the amounts view an action of quantity 0 costs nothing in any
# year.
due_years()
{
    sqlite3 -separator '|' "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" \
        "SELECT nStartjaar, nEindjaar, nCyclus, Cyclus.nType, dAantal, IFNULL(mOverslaan, ''), IFNULL(mJaren, ''),
         IFNULL(mAantallen, '') FROM Cyclus JOIN Element USING (ID_Element) WHERE ID_Element = $1" |
        LC_ALL=C awk -F '|' -v view="${VIEW:-Bedragen}" '
            function listed(list, y) { return index(";" list, ";" y ";") > 0 }
            function quantity(y,   n, i, pair) {
                n = split($8, pair, ";")
                for (i = 1; i <= n; i++) if (index(pair[i], y ":") == 1) return substr(pair[i], length(y) + 2) + 0
                return 1
            }
            { start = $1 == 0 ? 2027 : $1; end = $2 == 0 || $2 < start ? 2046 : $2; step = $4 == 1 ? 1 : $3
              if ($5 == 0 && view == "Bedragen") exit
              for (y = start; y <= end && y <= 2046; y++) {
                  due = y == start || (step > 0 && (y - start) % step == 0)
                  if (y >= 2027 && (due || listed($7, y)) && !listed($6, y) && quantity(y) != 0) printf "%s ", y
              } }'
}

check_shown_years()
{
    local code id shown due
    for code in GEV03 GEV04 GEV05 GEV06; do
        id=${YEAR_ID[$code]}
        shown=$(shown_years "$id")
        due=$(due_years "$id")
        [ "$shown" = "$due" ] || mismatch "$1: the years grid shows $code in '$shown', its cycle gives '$due' ($(stored "$(cycle_field "nStartjaar || '/' || nEindjaar || '/' || nCyclus")" "$id"))"
        note "$1: $code in ${shown:-no year}"
    done
}

# Gives every action its cycle back, and the resource its price and GEV06
# its factor and its own years: undone step by step, back to the plan as it
# was opened, and saved; what the file then still holds of a text is typed
# back (end year first, so that the start year never lies after it).
undo_enabled() { probe | grep -q '^tool "Undo" .* enabled=1'; }

restore_years()
{
    local code id start end cycle i typed=""
    for ((i = 0; i < 30; i++)); do undo_enabled || break; keys ctrl+z; done
    save_plan
    for code in "${!YEAR_BASE[@]}"; do
        id=${YEAR_ID[$code]}
        read -r start end cycle <<<"${YEAR_BASE[$code]}"
        same_number "$(stored "$(cycle_field nEindjaar)" "$id")" "$end" || typed+=$(type_in_row "$code" Eindjaar "$end")x
        same_number "$(stored "$(cycle_field nStartjaar)" "$id")" "$start" ||
            typed+=$(type_in_row "$code" Startjaar "$start")x
        same_number "$(stored "$(cycle_field nCyclus)" "$id")" "$cycle" || typed+=$(type_in_row "$code" Cyclus "$cycle")x
    done
    same_number "$(stored "$(link_field dHoeveelheid)" 140)" 1 || typed+=$(type_in_row GEV06 Factor 1)x
    same_number "$(stored dPrijs 106)" 55 || typed+=$(type_in_row M1.03 'Prijs / Eh' 55)x
    [ -z "$typed" ] || { note "undo left values to be typed back"; save_plan; }
    [ -z "$(stored "$(cycle_field "IFNULL(mJaren, '') || IFNULL(mAantallen, '')")" 140)" ] ||
        mismatch "undo left GEV06 its own years: $(stored "$(cycle_field "mJaren || '/' || mAantallen")" 140)"
}

# The years grid's cell of an action's row in a year (Aantallen): F2, the
# text, Return, as in the element grid.
enter_year_quantity()
{
    local code=$1 year=$2 typed=$3 want=$4 id=${YEAR_ID[$1]} before message x y row
    before=$(year_quantity "$id" "$year")
    click_code "$code"
    row=$(plan_row_of "$id")
    y=$(grid_lines vsTaken | awk -v r="$row" '$1 == "row" && $2 == r { for (i = 1; i <= NF; i++) if ($i ~ /^y=/) print substr($i, 3) }' | head -1)
    x=$(place_of vsTaken cols $((year - 2027)))
    [ -n "$y" ] && [ "$y" -ge 0 ] && [ -n "$x" ] && [ "$x" -ge 0 ] || fail "the year $year of $code is out of sight"
    click_at "$x" "$y"
    message=$(type_in_cell vsTaken "$typed")
    PENDING+=("years $year $code|$year|$want|$before|$message|$id")
}

# The quantity the plan file gives an action in a year: its own in
# mAantallen, else 1 in a year of the cycle or an extra year, else none (0).
year_quantity()
{
    sqlite3 -separator '|' "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" \
        "SELECT IFNULL(mJaren, ''), IFNULL(mAantallen, '') FROM Cyclus WHERE ID_Element = $1" |
        LC_ALL=C awk -F '|' -v y="$2" -v due="$(due_years "$1")" '{
            n = split($2, pair, ";")
            for (i = 1; i <= n; i++) if (index(pair[i], y ":") == 1) { printf "%.15g\n", substr(pair[i], length(y) + 2); exit }
            print (index(" " due, " " y " ") > 0 || index(";" $1, ";" y ";") > 0) ? 1 : 0 }'
}

run_years_table()
{
    local typed gstart gend gcycle wend wstart wcycle factor kosten qdue qextra first=1
    [ "$VIEW" = Aantallen ] && choose_view Aantallen
    for code in VW.01 21.01 GEV01 B30.01; do expand_row_of_code "$code"; done
    while read -r typed gstart gend gcycle wend wstart wcycle factor kosten qdue qextra; do
        [ -n "$typed" ] || continue
        [ "$typed" = "<empty>" ] && typed=""
        # YEAR_TEXTS (texts apart by spaces, "<empty>" for the empty one)
        # runs only those rows.
        [ -z "${YEAR_TEXTS:-}" ] || [[ " $YEAR_TEXTS " == *" ${typed:-<empty>} "* ]] || continue
        # The plan as it was opened for every text; the last text's plan
        # stays, to be opened again.
        [ -n "$first" ] || restore_years
        first=""
        if [ "$VIEW" = Aantallen ]; then
            enter_year_quantity GEV06 2030 "$typed" "$qdue"
            enter_year_quantity GEV06 2031 "$typed" "$qextra"
        else
            enter_year_cell GEV03 Startjaar "$(cycle_field nStartjaar)" "$typed" "$gstart"
            enter_year_cell GEV05 Eindjaar "$(cycle_field nEindjaar)" "$typed" "$gend"
            enter_year_cell GEV04 Cyclus "$(cycle_field nCyclus)" "$typed" "$gcycle"
            WANTS=("$wend" "$wstart" "$wcycle" "$factor")
            enter_window_boxes GEV06 "$typed" "txtJaar1=$(cycle_field nEindjaar)" "txtJaar0=$(cycle_field nStartjaar)" \
                "txtCyclus=$(cycle_field nCyclus)" "txtHoeveelheid=$(link_field dHoeveelheid)"
            WANTS=("$kosten")
            enter_window_boxes M1.03 "$typed" "txtKosten=ROUND(dPrijs * dAantal, 2)"
        fi
        check_pending "$typed"
        check_shown_years "'$typed'"
    done <<<"$YEARS_TABLE"
    # The plan file read again: the plan closed and opened from the recent
    # files, its rows opened, the years grid shows what the file holds.
    close_plan
    open_recent_plan
    for code in VW.01 21.01 GEV01 B30.01; do expand_row_of_code "$code"; done
    check_shown_years "opened again"
}

open_example_maximised
if [ "$PART" = years ]; then
    run_years_table
    shot years-done
    ((MISMATCHES == 0)) || fail "$MISMATCHES entries gave another outcome than their rows say"
    keys alt+b a
    answer_nee_if_asked
    expect_clean_exit
    exit 0
fi
[ "$PART" = report ] || to_element
run_table
shot table-done
((MISMATCHES == 0)) || fail "$MISMATCHES entries gave another outcome than their rows say"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
