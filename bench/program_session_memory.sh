#!/usr/bin/env bash
# The built program's memory over a planner's session, measured from outside:
# the shipped program folder on a virtual screen with a window manager, driven
# by real X input (tests/real/session.sh), on the realistic plan of 100,000
# elements, by default without its few pictures and documents (whose bytes
# make the file larger without making the program hold more). The session:
# open the plan, maximise, 1,100 action rows unfolded, selected by a click
# and a Shift+click, copied and pasted under a building part, every view of
# the list box and back to the amounts, a price typed into a cell, Ctrl+S. After each step the program's peak resident memory
# (VmHWM) and its resident memory now (VmRSS) are read from /proc, and set
# against the plan file's size. At the end it says what holds the resident
# memory: the heap, the libraries, the X server's shared image buffer, the
# program's own code.
#
#   bench/program_session_memory.sh [build dir] [runs] [elements] [attachments]
#
# attachments: "plain" (default) for the plan without pictures and documents,
# "attachments" for the plan as the generator writes it.
# The build dir (default: build) must hold the program and its folder (the
# default target) and bench_planfile (-DTARVO4_BENCH=ON), whose generator
# writes the plan once to the temporary folder. A bench, not a test: the
# figures depend on the machine, and scripts/test does not run it. The probe
# the steps read the screen through is part of the process measured; it is
# asked for little while many rows are unfolded.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../build}" && pwd)
RUNS=${2:-3}
ELEMENTS=${3:-100000}
ATTACHMENTS=${4:-plain}
PASTED=1100

# PROGRAM may name a wrapper that ends in the program (e.g. under heaptrack);
# the figures are then the wrapper's and mean nothing.
export TARVO4_EXE="${PROGRAM:-$BUILD/program/tarvo4}"
export TARVO4_SHIPPED="$BUILD/program"
export TARVO4_ARTEFACTS="$BUILD/artefacts/bench"
[ -x "$TARVO4_EXE" ] || { echo "no program at $TARVO4_EXE: build the default target" >&2; exit 2; }

PLAN_SOURCE="${TMPDIR:-/tmp}/tarvo4_bench_realistic_v1_${ELEMENTS}.mjp"
if [ ! -f "$PLAN_SOURCE" ]; then
    [ -x "$BUILD/bench/bench_planfile" ] || { echo "no $PLAN_SOURCE and no bench_planfile to write it" >&2; exit 2; }
    echo "writing the realistic plan of $ELEMENTS elements ..." >&2
    "$BUILD/bench/bench_planfile" --benchmark_filter="BM_SavePlanAtSize/$ELEMENTS/" >/dev/null ||
        { echo "the generator failed" >&2; exit 2; }
fi
if [ "$ATTACHMENTS" = plain ]; then
    PLAIN="${TMPDIR:-/tmp}/tarvo4_bench_realistic_plain_${ELEMENTS}.mjp"
    if [ ! -f "$PLAIN" ]; then
        cp "$PLAN_SOURCE" "$PLAIN.partial"
        sqlite3 "$PLAIN.partial" "DELETE FROM Foto; DELETE FROM Document; VACUUM;" ||
            { echo "could not take the attachments out" >&2; exit 2; }
        mv "$PLAIN.partial" "$PLAIN"
    fi
    PLAN_SOURCE=$PLAIN
fi
FILE_BYTES=$(stat -c %s "$PLAN_SOURCE")

# The program answers the probe between its steps only, and opening the plan
# is one long step: at 100,000 elements it kept the probe waiting 6.5 s at a
# load of 12, so that on a busier machine the probe's deadline (10 s) ran
# out before the plan was shown. A bench waits as long as the machine needs:
# the deadlines grow with the load, unless they were given.
if [ -z "${TARVO4_TIME_SCALE:-}" ]; then
    TARVO4_TIME_SCALE=$(awk -v cores="$(nproc)" '{ scale = 1 + int(2 * $1 / cores); print scale < 2 ? 2 : scale }' /proc/loadavg)
    export TARVO4_TIME_SCALE
fi

source "$HERE/../tests/real/session.sh"
source "$HERE/../tests/real/plan_grids.sh"
TEST_NAME=program_session_memory

# VmHWM and VmRSS of the program in kB.
memory() { awk '/^VmHWM:/ { hwm = $2 } /^VmRSS:/ { rss = $2 } END { print hwm, rss }' "/proc/$PROGRAM_PID/status"; }

TABLE=""
PEAK_KB=0
record()
{
    local step=$1 hwm rss
    read -r hwm rss <<<"$(memory)"
    ((hwm > PEAK_KB)) && PEAK_KB=$hwm
    echo "  $step: VmHWM $hwm kB, VmRSS $rss kB" >&2
    TABLE+=$(printf '%-22s %9.1f %9.1f %7.2f %7.2f' "$step" "$(bc -l <<<"$hwm / 1024")" "$(bc -l <<<"$rss / 1024")" \
        "$(bc -l <<<"$hwm * 1024 / $FILE_BYTES")" "$(bc -l <<<"$rss * 1024 / $FILE_BYTES")")$'\n'
}

status_text() { probe | grep -E "^status \"Panel$1\"" | sed -E 's/^status "[^"]*" text="(.*)"$/\1/'; }
selected_count()
{
    local text
    text=$(status_text 2)
    [[ "$text" == selectie* ]] && sed -E 's/^selectie : ([0-9]+) .*/\1/' <<<"$text" || echo 0
}

# The element grid's rows in sight: "row y level data" a line.
rows_in_sight()
{
    grid_lines vsPlan | awk '{ for (i = 1; i <= NF; i++) { if ($i ~ /^y=/) y = substr($i, 3); if ($i ~ /^level=/) l = substr($i, 7); if ($i ~ /^data=/) d = substr($i, 6) } if (y >= 0) print $2, y, l, d }'
}

# The x of the tree cell (near the right edge of the first column, away
# from the fold button).
tree_x()
{
    local head middle left
    head=$(grid_head vsPlan)
    middle=$(echo "$head" | sed -E 's/.* colx=([^ ]*).*/\1/' | cut -d, -f1)
    left=$(echo "$head" | sed -E 's/.* screen=([-0-9]+),.*/\1/')
    echo $((2 * middle - left - 4))
}

# The wheel over the element grid, `notches` down (negative: up).
wheel()
{
    local notches=$1 x y
    read -r x y <<<"$(grid_middle vsPlan)"
    xdotool mousemove "$x" "$y"
    if ((notches > 0)); then xdotool click --repeat "$notches" --delay 2 5; else xdotool click --repeat $((-notches)) --delay 2 4; fi
    settle
}

# The first row current, by a click on its code, the grid wheeled to its top.
to_first_row()
{
    local y codex
    wheel -3000
    wait_for 100 'grid_field vsPlan vscroll | grep -q "^0,"' || fail "the wheel did not reach the top"
    y=$(rows_in_sight | awk '$1 == 1 { print $2 }')
    codex=$(grid_head vsPlan | sed -E 's/.* colx=([^ ]*).*/\1/' | cut -d, -f2)
    click_at "$codex" "$y"
    wait_for 50 '[ "$(grid_field vsPlan row)" = 1 ]' || fail "the first row is not current"
}

# The program's resident memory by what holds it (the heap, other
# anonymous memory, each file mapped), largest first.
resident_by_mapping()
{
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anonymous]"; if (name ~ /\.so/) name = "[libraries]" }
         /^Rss:/ { rss[name] += $2 }
         END { for (n in rss) if (rss[n] >= 1024) printf "  %8.1f %s\n", rss[n] / 1024, n }' "/proc/$PROGRAM_PID/smaps" | sort -rn
}

one_run()
{
    TABLE="" PEAK_KB=0
    start_session
    local plan="$HOME/Sessie.mjp"
    cp "$PLAN_SOURCE" "$plan"
    local elements_before
    elements_before=$(sqlite3 "$plan" "SELECT COUNT(*) FROM Element")
    start_program "$plan"
    wait_main_window 120
    wait_probe '^sub "[^"]*Sessie' 120
    settle
    record "open"
    maximize_plan_window
    settle
    record "maximised"
    # Unfold from the top, row by row, well past 1,100 actions.
    local line row y
    to_first_row
    local walk=$((PASTED * 3 / 2)) args=() i
    for ((i = 0; i < walk; i++)); do args+=(ctrl+Right Down); done
    xdotool key --clearmodifiers --delay 1 "${args[@]}"
    settle
    wait_for 600 '[ "$(grid_field vsPlan row)" -ge "$walk" ]' || fail "the walk did not get down $walk rows"
    record "rows unfolded"

    # The first action as the anchor, the last by a Shift+click: 1,100 actions.
    wheel -$((walk))
    wait_for 100 'grid_field vsPlan vscroll | grep -q "^0,"' || fail "the wheel did not reach the top"
    line=$(rows_in_sight | awk '$4 ~ /^ACT/' | head -1)
    read -r row y _ <<<"$line"
    local anchor=$row part
    part=$(rows_in_sight | awk -v r="$anchor" '$1 < r' | tail -1 | awk '{ print $2 }')
    local tx
    tx=$(tree_x)
    click_at "$tx" "$y"
    wait_for 50 '[ "$(selected_count)" = 1 ]' || fail "the click on the first action selected '$(status_text 2)'"
    # Rows are scrolled into sight by the wheel; the Shift+click lands
    # where the actions up to it number 1,100, read back from the status bar.
    local target=$((anchor + PASTED * 108 / 100)) count=0 try
    for ((try = 0; try < 6 && count != PASTED; try++)); do
        for ((i = 0; i < 400; i++)); do
            rows_in_sight | awk -v t="$target" '$1 >= t { found = 1 } END { exit !found }' && break
            wheel 10
        done
        line=$(rows_in_sight | awk -v t="$target" '$1 >= t && $4 ~ /^ACT/' | head -1)
        [ -n "$line" ] || fail "no action row in sight at row $target"
        read -r row y _ <<<"$line"
        click_with_key shift "$tx" "$y"
        wait_for 100 '[ "$(selected_count)" -gt 1 ]' || fail "the Shift+click selected '$(status_text 2)'"
        count=$(selected_count)
        note "Shift+click on row $row: $count selected"
        if ((count > PASTED)); then
            # The actions selected past 1,100 taken out again by Ctrl+clicks,
            # from the last one back.
            line=$(rows_in_sight | awk -v r="$row" '$1 <= r && $4 ~ /^ACT/' | tail -n $((count - PASTED)))
            if (($(wc -l <<<"$line") == count - PASTED)); then
                local extra
                while read -r extra y _; do click_with_key ctrl "$tx" "$y"; done < <(tac <<<"$line")
                wait_for 100 '[ "$(selected_count)" = "$PASTED" ]' || true
                count=$(selected_count)
                note "the actions past $PASTED taken out by Ctrl+clicks: $count selected"
            else
                target=$((row - (count - PASTED) - 5))
            fi
        elif ((count < PASTED)); then
            target=$((row + (PASTED - count) + 1))
        fi
    done
    ((count == PASTED)) || fail "$count actions selected, not $PASTED"
    count=$(selected_count)
    keys ctrl+c
    settle
    fail_if_asked "Ctrl+C asked something"
    record "copied $count"

    # Pasted under the building part of the first action.
    wheel -$((walk))
    wait_for 100 'grid_field vsPlan vscroll | grep -q "^0,"' || fail "the wheel did not reach the top"
    line=$(rows_in_sight | awk -v r="$anchor" '$1 < r' | tail -1)
    read -r row y _ <<<"$line"
    click_at "$tx" "$y"
    local rows_before
    rows_before=$(grid_field vsPlan rows)
    keys ctrl+v
    wait_for 1200 '[ "$(grid_field vsPlan rows)" -ge $((rows_before + count)) ]' ||
        fail "the paste added $(($(grid_field vsPlan rows) - rows_before)) rows, not $count"
    fail_if_asked "the paste asked something"
    shot pasted
    record "pasted"

    local view
    for view in Aantallen 'Gesorteerd - Per discipline' 'Gesorteerd - Per prioriteit' Bedragen; do
        choose_view "$view"
        record "view ${view#Gesorteerd - }"
    done
    shot views

    # A price typed into the first action row in sight.
    line=$(rows_in_sight | awk '$4 ~ /^ACT/' | head -1)
    if [ -z "$line" ]; then
        to_first_row
        for ((i = 0; i < 4; i++)); do keys ctrl+Right Down; done
        line=$(rows_in_sight | awk '$4 ~ /^ACT/' | head -1)
    fi
    [ -n "$line" ] || fail "no action row in sight for the price"
    read -r row y _ <<<"$line"
    local codex
    codex=$(grid_head vsPlan | sed -E 's/.* colx=([^ ]*).*/\1/' | cut -d, -f2)
    click_at "$codex" "$y"
    for ((i = 0; i < 12; i++)); do [ "$(grid_field vsPlan colkey)" = dPrijs ] && break; keys Right; done
    [ "$(grid_field vsPlan colkey)" = dPrijs ] || fail "the price cell was not reached"
    type_text 13
    keys Return
    wait_for 50 'probe | grep -q "^sub \"[^\"]*Sessie[^\"]*\\*"' || note "no * in the title after the price"
    record "price typed"

    local stamp
    stamp=$(stat -c %Y.%s "$plan")
    keys ctrl+s
    wait_for 1200 '! probe | grep -q "^sub \"[^\"]*\\*"' || fail "Ctrl+S left the plan unsaved"
    record "saved"
    local elements_after
    elements_after=$(sqlite3 "$plan" "SELECT COUNT(*) FROM Element")
    ((elements_after == elements_before + count)) ||
        fail "the saved plan holds $elements_after elements, not $elements_before + $count"
    [ "$stamp" != "$(stat -c %Y.%s "$plan")" ] || fail "Ctrl+S did not write the file"
    shot saved
    local where
    where=$(resident_by_mapping)
    end_session
    printf 'run %d: %s, file %.2f MB, %d actions pasted, load %s\n' "$1" "$(basename "$TARVO4_EXE")" \
        "$(bc -l <<<"$FILE_BYTES / 1000000")" "$count" "$(cut -d' ' -f1-3 /proc/loadavg)"
    printf '%-22s %9s %9s %7s %7s\n' step 'HWM MiB' 'RSS MiB' 'HWM/f' 'RSS/f'
    printf '%s' "$TABLE"
    printf 'peak %.1f MiB = %.2f x the file\n' "$(bc -l <<<"$PEAK_KB / 1024")" "$(bc -l <<<"$PEAK_KB * 1024 / $FILE_BYTES")"
    printf 'resident at the end, MiB, by mapping:\n%s\n\n' "$where"
}

for ((run = 1; run <= RUNS; run++)); do
    (one_run "$run")
done
