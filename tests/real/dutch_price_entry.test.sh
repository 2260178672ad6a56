#!/usr/bin/env bash
# In Dutch regional settings the price of resource M1.03 is typed with the
# point as its decimal key: F2, "1.250", Enter stores 1,25; a thousands mark
# ("1.250,00") is refused with a message, never stored as 0 or another
# number; "1250" is 1250.
source "$(dirname "$0")/session.sh"
start_session
# The program reads its number notation from the environment's locale
# (Qt's own locale data, so the C library's nl_NL need not be generated).
export LANG=nl_NL.UTF-8 LANGUAGE=nl
start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
plan() { probe | grep -m1 '^grid .* in "Tarvo4" .*cols=16 '; }
current_row() { plan | sed -n 's/.* row=\([0-9]*\) .*/\1/p'; }
row_line() { probe | grep -m1 -E "^row $1 .*\| Metselaar / voeger" ; }

# Walk down the tree, opening every node on the way, to the first M1.03.
found=""
for ((i = 0; i < 80; i++)); do
    r=$(current_row)
    if probe | grep -qE "^row $r .*\| M1\.03 \| Metselaar"; then found=$r; break; fi
    keys ctrl+Right Down
done
[ -n "$found" ] || fail "M1.03 not reached"
note "M1.03 is row $found"
probe | grep -E "^row $found " | grep -q '| 55 | 1160 | 63800 | 0,8 |' || fail "the grid does not show Dutch numbers: $(probe | grep -E "^row $found ")"
keys Home
press_until Tab 8 "plan | grep -q 'current=\"Prijs / Eh\"'" || fail "Tab did not reach the price: $(plan)"
shot before

# Either decimal key is the decimal comma in a number column, as the
# keypad's is: 1.250 is one and a quarter, never 1250.
price_entry()
{
    keys F2
    wait_probe 'in "Tarvo4" .*cols=16 .*editing=1'
    keys ctrl+a BackSpace
    type_text "$1"
    keys Return
}
price_entry '1.250'
probe | grep -E "^row $found " | grep -q '| uur | 1,25 | 1160 | 1450 |' || fail "1.250 was not stored as 1,25: $(probe | grep -E "^row $found ")"
shot stored

# A thousands mark typed is a second decimal comma: refused with a word, the
# price kept, never read as another number.
price_entry '1.250,00'
wait_probe '^window QMessageBox .*active=1' 10
shot refused
keys Return
keys Escape
probe | grep -E "^row $found " | grep -q '| uur | 1,25 | 1160 | 1450 |' || fail "the refused entry changed the price: $(probe | grep -E "^row $found ")"

price_entry '1250'
probe | grep -E "^row $found " | grep -q '| uur | 1250 | 1160 | 1450000 |' || fail "1250 was not stored as 1250: $(probe | grep -E "^row $found ")"
program_running || fail "the program ended"
