#!/usr/bin/env bash
# Bestand > Opslaan als with the file type "Brenx8 XML-export", from a report
# definition over 2027 to 2036 that leaves the level "Bouwdeel" out, as a
# planner's options leave it: every action of the example plan lands in the
# XML under the building it is printed under in the PDF, none beside the
# complex, and no building stays empty. xmllint reads the file.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v xmllint >/dev/null || { echo "SKIP: xmllint is not installed"; exit 77; }
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

start_session
# Every plan level but Bouwdeel (link level 2, bit 4 of the selection).
sqlite3 "$PROGRAM_HOME/rapport/rapport.zqr" \
    "UPDATE RapportDefOpties SET nVanafJaar = 2027, nTmJaar = 2036, dSelectieNiveaus = 1020 - 16" ||
    fail "the report definitions cannot be set up"
start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
settle

xml="$PROGRAM_HOME/Voorbeelden/Zonder bouwdelen.XML"
save_report_as 4 "Brenx8 XML-export" "Zonder bouwdelen" "$xml"
cp "$xml" "$ARTEFACTS/"

xmllint --noout "$xml" || fail "xmllint does not take the XML"
count() { xmllint --xpath "count($1)" "$xml"; }
acties=$(count "//ACTIE")
note "ACTIE nodes: $acties"
[ "$acties" -gt 0 ] || fail "the XML holds no action"
[ "$(count "//BEGROTING/ACTIE")" = 0 ] || fail "actions stand beside the complex: $(count "//BEGROTING/ACTIE")"
[ "$(count "//ACTIE[not(parent::OBJECT[@niveau='1'])]")" = 0 ] || fail "actions outside a building"
[ "$(count "//OBJECT[@niveau='1'][not(ACTIE)]")" = 0 ] || fail "a building without actions"
[ "$(count "//OBJECT[@niveau='1'][not(parent::OBJECT[@niveau='0'])]")" = 0 ] || fail "a building outside its complex"

keys alt+b a
answer_nee_if_asked
expect_clean_exit
