#!/usr/bin/env bash
# Typed numbers in English notation at the element grid's price and quantity,
# the element window's price and the toolbar's first year: 1,250.00 is
# 1250 and 1.250 one and a quarter; a number plainly typed the Dutch way
# (12,5, 1.250,00) still reads as such; a calculation is worked out, and
# a text that is no number is refused with a message, never stored as 0;
# a price below zero is stored as typed.
source "$(dirname "$0")/number_entries.sh"
export LANG=en_US.UTF-8 LANGUAGE=en
open_example_maximised
to_element

run_grid_table 'Prijs / Eh' dPrijs \
    '1.250,00' 1250  '12,5' 12.5  '1.250' 1.25  '1250' 1250  'abc' refused \
    '1250,5' 1250.5  '2*3' 6  '1,250.00' 1250  '1,250,00' refused  '-5' -5  '' 0  '99999999999' 99999999999
run_grid_table 'Hoeveelheid' dAantal \
    '1.250' 1.25  '1,250' 1250  'abc' refused  '2*3' 6  '-5' -5
run_window_table txtPrijs dPrijs '1.250,00' 1250  '1.250' 1.25  'abc' kept  '-5' -5  '1,250.00' 1250  '1,2,3' refused
run_year_table '2030' 2030  '2060' refused  '99999999999' refused  '1250' refused  'abc' kept
keys alt+b a
answer_nee_if_asked
expect_clean_exit
