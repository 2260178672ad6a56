<?xml version="1.0" encoding="UTF-8"?>
<!--
  Shows an exported report in a browser. The export copies this file beside
  its XML document under the same name and points the LINK below to the CSS
  file it writes from the report's print styles (classes oi_alg, oi_obj_<n>,
  oi_actie, oi_post and oi_middel).

  The table's columns are those of the first row that has years: its report
  columns, then its years, then its total, under a heading row with the
  column names and the years. Every row fills these columns by name and year,
  so that a total row, which has fewer columns, still puts its amounts under
  their years.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:variable name="kop" select="(//OBJECT[JAREN] | //ACTIE[JAREN])[1]"/>
  <xsl:variable name="kolommen" select="$kop/@*[name() != 'niveau' and name() != 'Totaal']"/>

  <xsl:template match="/TARVO4-ONDERHOUDSBEGROTING">
    <HTML>
      <HEAD>
        <TITLE>Onderhoudsbegroting</TITLE>
        <LINK rel="stylesheet" type="text/css" href="template.css"/>
      </HEAD>
      <BODY class="oi_alg">
        <xsl:apply-templates select="ALGEMEEN"/>
        <TABLE class="oi_alg" cellspacing="0" cellpadding="2">
          <xsl:if test="$kop">
            <TR class="oi_alg">
              <xsl:for-each select="$kolommen">
                <TH align="left"><xsl:value-of select="name()"/></TH>
              </xsl:for-each>
              <xsl:for-each select="$kop/JAREN/JAAR">
                <TH align="right"><xsl:value-of select="@nr"/></TH>
              </xsl:for-each>
              <xsl:if test="$kop/@Totaal"><TH align="right">Totaal</TH></xsl:if>
            </TR>
          </xsl:if>
          <xsl:apply-templates select="BEGROTING/OBJECT"/>
          <xsl:apply-templates select="STAARTGEGEVENS/TOTAAL"/>
        </TABLE>
      </BODY>
    </HTML>
  </xsl:template>

  <xsl:template match="ALGEMEEN">
    <H3 class="oi_alg"><xsl:value-of select="@sprojectnaam"/></H3>
    <P class="oi_alg">
      <xsl:value-of select="@sprojectnummer"/>
      <xsl:text> </xsl:text>
      <xsl:value-of select="@sdatum"/>
      <xsl:text> </xsl:text>
      <xsl:value-of select="@stijd"/>
    </P>
  </xsl:template>

  <!-- One table row per element; its report columns are its attributes. -->
  <xsl:template match="OBJECT">
    <TR class="oi_obj_{@niveau}">
      <xsl:call-template name="cellen"/>
    </TR>
    <xsl:apply-templates select="OBJECT | ACTIE"/>
  </xsl:template>

  <xsl:template match="ACTIE">
    <TR class="oi_actie">
      <xsl:call-template name="cellen"/>
    </TR>
    <xsl:apply-templates select="POST"/>
  </xsl:template>

  <xsl:template match="POST">
    <TR class="oi_post">
      <xsl:call-template name="cellen"/>
    </TR>
    <xsl:apply-templates select="MIDDEL"/>
  </xsl:template>

  <xsl:template match="MIDDEL">
    <TR class="oi_middel">
      <xsl:call-template name="cellen"/>
    </TR>
  </xsl:template>

  <xsl:template match="TOTAAL">
    <TR class="oi_alg">
      <xsl:call-template name="cellen"/>
    </TR>
  </xsl:template>

  <!-- The cells of the current row in the table's columns. -->
  <xsl:template name="cellen">
    <xsl:variable name="rij" select="."/>
    <xsl:choose>
      <xsl:when test="$kop">
        <xsl:for-each select="$kolommen">
          <xsl:variable name="naam" select="name()"/>
          <TD><xsl:value-of select="$rij/@*[name() = $naam]"/></TD>
        </xsl:for-each>
        <xsl:for-each select="$kop/JAREN/JAAR">
          <xsl:variable name="nr" select="@nr"/>
          <TD align="right"><xsl:value-of select="$rij/JAREN/JAAR[@nr = $nr]/@totaal"/></TD>
        </xsl:for-each>
        <xsl:if test="$kop/@Totaal">
          <TD align="right"><xsl:value-of select="$rij/@Totaal"/></TD>
        </xsl:if>
      </xsl:when>
      <xsl:otherwise>
        <xsl:for-each select="@*[name() != 'niveau']">
          <TD><xsl:value-of select="."/></TD>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
