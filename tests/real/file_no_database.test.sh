#!/usr/bin/env bash
# A file under a plan's name that holds no database, and a plan whose
# database is damaged (its table list, or the first page of a table), are
# refused when opened from the command line and through Bestand > Openen:
# the message names the file and says in Dutch what is wrong with it, never
# in the engine's English. The program goes on (the example plan opens
# after it) and the refused file stays as it was.
source "$(dirname "$0")/session.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
start_session

folder="$PROGRAM_HOME/Voorbeelden"
example="$folder/Voorbeeld.mjp"

# Writes eight bytes over a file at an offset: the first given (octal), the
# rest 0xff.
spoil() { printf "\\$3\\377\\377\\377\\377\\377\\377\\377" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
# The offset of the first page of a plan's table.
table_page()
{
    local page size
    page=$(sqlite3 "$1" "SELECT rootpage FROM sqlite_master WHERE name = '$2'")
    size=$(sqlite3 "$1" "PRAGMA page_size")
    echo $(((page - 1) * size))
}
# The three files, each made over a copy of the example plan.
text_file() { head -c 2048 /dev/zero | tr '\0' x >"$1"; }
table_list_spoiled() { spoil "$1" 100 377; }
table_page_spoiled() { spoil "$1" "$(table_page "$1" Element)" 007; }

no_database="is geen database: de inhoud is van een ander soort bestand."
damaged="is beschadigd: de gegevens erin kunnen niet worden gelezen."
# Each case: its file's name, how it is made, and what the message says of it.
cases=(
    "Tekst|text_file|$no_database"
    "Tabellenlijst|table_list_spoiled|$damaged"
    "Tabel|table_page_spoiled|$damaged"
)

# The message shown now, closed with Return after it is checked to name the
# file and the cause under the refusal's heading; `how` says how it was opened.
expect_refusal()
{
    local how=$1 said
    wait_for 300 'probe | grep -q "qt_msgbox_label"' || fail "$name, $how: no message"
    said=$(probe | grep -m1 '^label "qt_msgbox_label"')
    shot "$name-$how"
    note "$name, $how: $said"
    [[ "$said" == *'text="Kan de brondatabase niet openen!'*"MELDING : Het bestand '$file' $cause\"" ]] ||
        fail "$name, $how: the message says $said"
    [[ "$said" =~ (not a database|malformed|disk image|file is) ]] && fail "$name, $how: the engine's words show: $said"
    keys Return
    wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "$name, $how: more was told: $(probe | grep -m1 qt_msgbox_label)"
}

# Bestand > Openen, the path typed into the chooser's name and Return.
open_through_chooser()
{
    keys alt+b o
    wait_dialog_in_front 20 >/dev/null
    wait_probe '^modal "Selecteer een bestand"' 10
    type_text "$1"
    keys Return
}

for case in "${cases[@]}"; do
    IFS='|' read -r name make cause <<<"$case"
    file="$folder/$name.mjp"
    cp "$example" "$file"
    "$make" "$file"
    before=$(md5sum <"$file")
    sqlite3 "$file" "SELECT * FROM Element" >/dev/null 2>&1 &&
        fail "$name: the spoiled file still reads as a sound database"

    start_program "$file"
    expect_refusal "opdrachtregel"
    wait_main_window
    open_through_chooser "$file"
    expect_refusal "openen"
    probe | grep -q '^sub "' && fail "$name: a plan window was opened: $(probe | grep -m1 '^sub ')"

    open_through_chooser "$example"
    wait_probe '^sub "[^"]*Voorbeeld' 30
    keys alt+b a
    answer_nee_if_asked
    expect_clean_exit
    [ "$(md5sum <"$file")" = "$before" ] || fail "$name: the refused file changed"
done
