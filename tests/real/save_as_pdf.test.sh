#!/usr/bin/env bash
# Bestand > Opslaan als with the file type "Adobe PDF-formaat", as a planner
# does it: the type chosen in the dialog's list, a name typed without its
# extension, the report chosen and OK clicked. The report lands beside the
# plan as a PDF that a PDF reader takes whole, and the plan itself stays
# what it was (its window keeps its name, no plan file is written).
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v pdftotext >/dev/null || { echo "SKIP: pdftotext is not installed"; exit 77; }

open_example
# The file types: the plan, the first plan, then the PDF. The type's
# extension is added as the list gives it: "*.PDF".
pdf="$PROGRAM_HOME/Voorbeelden/Begroting.PDF"
save_report_as 2 "Adobe PDF-formaat" Begroting "$pdf"

pdftotext -layout "$pdf" "$SESSION/report.txt" || fail "pdftotext cannot read the PDF"
grep -q "Complex De Vogelwijk" "$SESSION/report.txt" || fail "the PDF does not show the plan's complex"
grep -q "Totalen" "$SESSION/report.txt" || fail "the PDF has no totals"
grep -q "!" "$SESSION/report.txt" && fail "the PDF shows amounts cut to '!'"
note "$(pdfinfo "$pdf" | grep -E '^(Pages|Page size)' | tr '\n' ' ')"
pdfinfo "$pdf" | grep -qE 'Page size: +84[12](\.[0-9]+)? x 595' || fail "the PDF is not A4 landscape"

[ -e "$PROGRAM_HOME/Voorbeelden/Begroting.mjp" ] && fail "a plan file was written beside the PDF"
probe | grep -q '^sub "[^"]*Voorbeeld' || fail "the plan window no longer carries the plan's name"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
