#!/usr/bin/env bash
# Reserves of the example plan from 2027, saved as XML through Bestand >
# Opslaan als the way a planner does it, with the plan window's years set in
# its year boxes first: t/m 2036 (narrower than the plan), t/m 2046 (the
# plan's own) and, for a report to 2056, t/m 2056. Every year the reports
# share holds the same totals, whatever the window shows and however far the
# report reaches; and on every report each group row holds the sum of the
# rows printed under it, and the totals the sum of the complexes, so that no
# reserve is counted once per unit of its quantity ("12 x per jaar").
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v xmllint >/dev/null || { echo "SKIP: xmllint is not installed"; exit 77; }
command -v xsltproc >/dev/null || { echo "SKIP: xsltproc is not installed"; exit 77; }
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

definition()
{
    sqlite3 "$PROGRAM_HOME/rapport/rapport.zqr" \
        "UPDATE RapportDefOpties SET nVanafJaar = 2027, nTmJaar = $1, nBedragenAfdrukken = 1, nVanafReserveringen = 2027, nBedragenAfronden = 0" ||
        fail "the report definitions cannot be set up"
}

start_session

# The year totals of the XML's Totalen line, one "year amount" a line.
totals() { xsltproc "$SESSION/totals.xsl" "$1"; }
cat >"$SESSION/totals.xsl" <<'XSL' || fail "cannot write the stylesheet"
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="text"/>
<xsl:template match="/">
  <xsl:for-each select="//STAARTGEGEVENS/TOTAAL[1]/JAREN/JAAR">
    <xsl:value-of select="@nr"/><xsl:text> </xsl:text><xsl:value-of select="@totaal"/><xsl:text>&#10;</xsl:text>
  </xsl:for-each>
</xsl:template>
</xsl:stylesheet>
XSL

# Every row's years as "row parent year amount" lines (the totals as row
# "Totalen" under nothing), for the sums below.
cat >"$SESSION/rows.xsl" <<'XSL' || fail "cannot write the stylesheet"
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="text"/>
<xsl:template match="/">
  <xsl:for-each select="//OBJECT/JAREN/JAAR|//ACTIE/JAREN/JAAR">
    <xsl:value-of select="generate-id(../..)"/><xsl:text> </xsl:text>
    <xsl:choose>
      <xsl:when test="../../parent::OBJECT"><xsl:value-of select="generate-id(../../..)"/></xsl:when>
      <xsl:otherwise>top</xsl:otherwise>
    </xsl:choose>
    <xsl:text> </xsl:text><xsl:value-of select="@nr"/><xsl:text> </xsl:text><xsl:value-of select="@totaal"/><xsl:text>&#10;</xsl:text>
  </xsl:for-each>
  <xsl:for-each select="//STAARTGEGEVENS/TOTAAL[1]/JAREN/JAAR">
    <xsl:text>Totalen none </xsl:text><xsl:value-of select="@nr"/><xsl:text> </xsl:text><xsl:value-of select="@totaal"/><xsl:text>&#10;</xsl:text>
  </xsl:for-each>
</xsl:template>
</xsl:stylesheet>
XSL

# The rows whose years are not the sum of the rows printed directly under
# them, and the years whose totals are not the sum of the top rows. Amounts
# in either notation (1,234.56 or 1.234,56), printed to the cent: a row may
# differ from the sum of what is printed under it by their rounding.
wrong_sums()
{
    xsltproc "$SESSION/rows.xsl" "$1" | LC_ALL=C awk '
        function amount(t) {
            if (t ~ /,[0-9][0-9]?$/) { gsub(/\./, "", t); sub(/,/, ".", t) } else gsub(/,/, "", t)
            return t + 0
        }
        { v = amount($4); own[$1 " " $3] = v; under[$2 " " $3] += v; n[$2 " " $3]++; has[$2] = 1; if ($1 == "Totalen") total[$3] = v }
        function off(a, b, k) { return a - b > 0.005 * (n[k] + 1) || b - a > 0.005 * (n[k] + 1) }
        END {
            for (k in own) { split(k, p, " "); if (p[1] != "Totalen" && has[p[1]] && off(own[k], under[k], k)) print "row " k ": " own[k] " against " under[k] " under it" }
            for (y in total) if (off(total[y], under["top " y], "top " y)) print "Totalen " y ": " total[y] " against " under["top " y] }'
}

definition 2036
start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
settle

# One report per window; the file name tells the window and the report's end.
save_with_window()
{
    local window=$1 end=$2 name="Reserves venster $1 tot $2"
    set_year txtJaar1 "$window"
    settle
    definition "$end"
    save_report_as 4 "Brenx8 XML-export" "$name" "$PROGRAM_HOME/Voorbeelden/$name.XML"
    cp "$PROGRAM_HOME/Voorbeelden/$name.XML" "$ARTEFACTS/"
    xmllint --noout "$PROGRAM_HOME/Voorbeelden/$name.XML" || fail "xmllint does not take $name.XML"
    local wrong
    wrong=$(wrong_sums "$PROGRAM_HOME/Voorbeelden/$name.XML")
    [ -z "$wrong" ] || fail "$name: rows that are not the sum of what is printed under them: $(head -5 <<<"$wrong")"
    totals "$PROGRAM_HOME/Voorbeelden/$name.XML" >"$SESSION/$window-$end.txt"
    note "window t/m $window, report to $end: $(head -10 "$SESSION/$window-$end.txt" | tr '\n' ' ')"
}

save_with_window 2036 2036
save_with_window 2046 2036
save_with_window 2056 2056

head -10 "$SESSION/2046-2036.txt" | grep -q . || fail "the report to 2036 has no totals"
for other in 2036-2036 2056-2056; do
    diff <(head -10 "$SESSION/2046-2036.txt") <(head -10 "$SESSION/$other.txt") >&2 ||
        fail "the totals of 2027 to 2036 differ between the window at 2046 and $other"
done
grep -q '^2036 [1-9]' "$SESSION/2036-2036.txt" || fail "2036 reserves nothing with the window at 2036"
[ "$(wc -l <"$SESSION/2056-2056.txt")" = 30 ] || fail "the report to 2056 does not have 30 years of totals"

keys alt+b a
answer_nee_if_asked
expect_clean_exit
