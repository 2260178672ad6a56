# Helpers for real-program tests that point the mouse at grid cells, read
# grid row counts from the probe and bring a plan window to a usable size.
# Sourced after session.sh.

# The screen centre of a grid's column or row from the probe's places line.
place_of()
{
    local grid=$1 what=$2 index=$3
    probe | grep -E "^places \"$grid\"" | head -1 |
        sed -E "s/.* $what //; s/ (cols|rows) .*//" | tr ' ' '\n' | grep -E "^$index:" | head -1 | cut -d: -f2
}

# The row count of the grid whose places line names it (the line before it).
grid_rows()
{
    probe | awk -v name="$1" '/^grid / { last = $0 } index($0, "places \"" name "\"") == 1 { print last; exit }' |
        sed -E 's/.* rows=([0-9]+).*/\1/'
}
plan_rows() { grid_rows vsPlan; }

# The plan window maximised with the button on its title bar, as a user
# would, so that its grids have room.
restore_plan_window()
{
    local line geom x y w main_x main_y
    line=$(probe | grep -E '^sub "[^"]*Voorbeeld' | head -1)
    geom=$(echo "$line" | sed -E 's/.* geom=([-0-9,]+).*/\1/')
    IFS=, read -r x y w _ <<<"$geom"
    echo "$line" | grep -q 'maximized=1' && return 0
    note "maximising the plan window ($geom)"
    local info
    info=$(xwininfo -id "$(find_window '^Tarvo4$')")
    main_x=$(echo "$info" | sed -nE 's/.*Absolute upper-left X: +([0-9-]+).*/\1/p')
    main_y=$(echo "$info" | sed -nE 's/.*Absolute upper-left Y: +([0-9-]+).*/\1/p')
    click_at $((main_x + x + w - 34)) $((main_y + y + 12))
    sleep 1
}

# A real drag: press, move in steps, release.
drag()
{
    local x1=$1 y1=$2 x2=$3 y2=$4 i
    xdotool mousemove --sync "$x1" "$y1"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --sync $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
        sleep 0.1
    done
    sleep 0.3
    xdotool mouseup 1
    sleep 1
}
