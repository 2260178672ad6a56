<?xml version="1.0" encoding="UTF-8"?>
<!--
  Shows an exported report in a browser. The export copies this file beside
  its XML document under the same name and points the LINK below to the CSS
  file it writes from the report's print styles (classes oi_alg, oi_obj_<n>,
  oi_actie, oi_post and oi_middel).
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/TARVO4-ONDERHOUDSBEGROTING">
    <HTML>
      <HEAD>
        <TITLE>Onderhoudsbegroting</TITLE>
        <LINK rel="stylesheet" type="text/css" href="template.css"/>
      </HEAD>
      <BODY class="oi_alg">
        <xsl:apply-templates select="ALGEMEEN"/>
        <TABLE class="oi_alg" cellspacing="0" cellpadding="2">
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
      <xsl:apply-templates select="@*[name() != 'niveau']" mode="kolom"/>
      <xsl:apply-templates select="JAREN" mode="bedragen"/>
    </TR>
    <xsl:apply-templates select="OBJECT | ACTIE"/>
  </xsl:template>

  <xsl:template match="ACTIE">
    <TR class="oi_actie">
      <xsl:apply-templates select="@*" mode="kolom"/>
      <xsl:apply-templates select="JAREN" mode="bedragen"/>
    </TR>
    <xsl:apply-templates select="POST"/>
  </xsl:template>

  <xsl:template match="POST">
    <TR class="oi_post">
      <xsl:apply-templates select="@*" mode="kolom"/>
    </TR>
    <xsl:apply-templates select="MIDDEL"/>
  </xsl:template>

  <xsl:template match="MIDDEL">
    <TR class="oi_middel">
      <xsl:apply-templates select="@*" mode="kolom"/>
    </TR>
  </xsl:template>

  <xsl:template match="TOTAAL">
    <TR class="oi_alg">
      <xsl:apply-templates select="@*" mode="kolom"/>
      <xsl:apply-templates select="JAREN" mode="bedragen"/>
    </TR>
  </xsl:template>

  <xsl:template match="@*" mode="kolom">
    <TD><xsl:value-of select="."/></TD>
  </xsl:template>

  <xsl:template match="JAREN" mode="bedragen">
    <xsl:for-each select="JAAR">
      <TD align="right" title="{@nr}"><xsl:value-of select="@totaal"/></TD>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
