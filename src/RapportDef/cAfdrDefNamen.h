/*
 * Holds the table and column names as string members with default values, so that cAfdrDef, which
 * derives from the struct, uses them unqualified and other code reaches them through the store
 * object. The store joins them into filters, sort orders and queries and looks up fields by them,
 * so a value must match the column in the file. Members are grouped by table, and names that
 * several tables share, such as ID and DEF_ID, have a member for each table.
 */
#pragma once
// The names of the tables and columns of the report-definition file. Every part
// of the program addresses those columns through these names; the store sets
// them once and never changes them.

#include "platform/ado/Variant.h"

#include <string>

// Each object carries its own copies, and the members are not const: an assignment through one
// store changes the names for that store alone.
struct cAfdrDefNamen {
    // RapportDef
    std::string FLD_DEF_ID = "ID";
    std::string FLD_DEF_NAAM = "Naam";
    // The paper number from which fnPaginaBreedte gets a size in twips.
    std::string FLD_DEF_PAPIERFORMAAT = "Papierformaat";
    // The value 1 swaps the paper's width and height when the page width is worked out; other
    // values leave them as they are.
    std::string FLD_DEF_ORIENTATIE = "Orientatie";
    // Default is a keyword in SQL, so a query text that names this column has to delimit it.
    std::string FLD_DEF_DEFAULT = "Default";
    // In twips, since it is subtracted, like the right margin, from a paper width in twips.
    std::string FLD_DEF_MARGE_LINKS = "MargeLinks";
    std::string FLD_DEF_MARGE_RECHTS = "MargeRechts";
    std::string FLD_DEF_MARGE_BOVEN = "MargeBoven";
    std::string FLD_DEF_MARGE_ONDER = "MargeOnder";
    // The definition's own style text, which AddOpmaakRow copies into each style row it makes.
    std::string FLD_DEF_OPMAAK = "Opmaak";
    std::string FLD_DEF_INVOER_EENHEID = "InvoerEenheid";
    // RapportDefKolommen
    std::string FLD_KOLOM_ID = "ID";
    std::string FLD_KOLOM_DEF_ID = "DEF_ID";
    // The ID of a row in the Kolommen table; it decides whether a new column is selected and how
    // wide it starts.
    std::string FLD_KOLOM_KOL_ID = "KOL_ID";
    std::string FLD_KOLOM_SELECTED = "Selected";
    std::string FLD_KOLOM_NAAM = "Naam";
    std::string FLD_KOLOM_BREEDTE = "Breedte";
    std::string FLD_KOLOM_UITLIJNEN = "Uitlijnen";
    // Orders the columns when they are read, with KOL_ID deciding between equal values. Seeding
    // gives it the value of KOL_ID.
    std::string FLD_KOLOM_VOLGORDE = "Volgorde";
    // RapportDefOpmaak
    std::string TBL_OPMAAK = "RapportDefOpmaak";
    std::string FLD_OPMAAK_ID = "ID";
    std::string FLD_OPMAAK_DEF_ID = "DEF_ID";
    // The ID of a row in the Opmaak table, or for the added series the number plus an offset, as
    // 10 + 8 = 18 for NIV_10. It goes with the code into the style's key.
    std::string FLD_OPMAAK_OPM_ID = "OPM_ID";
    std::string FLD_OPMAAK_CODE = "Code";
    std::string FLD_OPMAAK_LETTERTYPE = "Lettertype";
    std::string FLD_OPMAAK_LETTERGROOTTE = "Lettergrootte";
    std::string FLD_OPMAAK_KLEUR = "Kleur";
    // Must hold a value: InitStijlen raises an error on a row where it is Null.
    std::string FLD_OPMAAK_OPMAAK = "Opmaak";
    std::string FLD_OPMAAK_NIEUWEREGELOFPAGINA = "nNieuweRegelOfPagina";
    // RapportDefOpties
    std::string FLD_OPTIE_DEF_ID = "DEF_ID";
    std::string FLD_OPTIE_B_OMSCHRIJVING = "bOmschrijving";
    std::string FLD_OPTIE_B_NOTITIE = "bNotitie";
    std::string FLD_OPTIE_B_BESTEKSTEKST = "bBesteksTekst";
    std::string FLD_OPTIE_B_OVERZICHTDOCUMENTEN = "bOverzichtDocumenten";
    std::string FLD_OPTIE_N_SELECTIE = "nSelectie";
    std::string FLD_OPTIE_D_SELECTIENIVEAUS = "dSelectieNiveaus";
    std::string FLD_OPTIE_B_BEGROTINGSREGELS = "bBegrotingsregels";
    std::string FLD_OPTIE_B_MIDDELEN = "bMiddelen";
    std::string FLD_OPTIE_B_UITVOERINGSJAAR = "bUitvoeringsjaar";
    std::string FLD_OPTIE_N_VANAF_UITVOERINGSJAAR = "nVanafUitvoeringsjaar";
    std::string FLD_OPTIE_N_TM_UITVOERINGSJAAR = "nTmUitvoeringsjaar";
    std::string FLD_OPTIE_N_AANTAL_UITVOERINGSJAAR = "nAantalUitvoeringsjaar";
    std::string FLD_OPTIE_B_STRUCTUUR = "bStructuur";
    std::string FLD_OPTIE_D_FILTERNIVEAUS = "dFilterNiveaus";
    std::string FLD_OPTIE_N_STRUCTUURNIVEAU = "nStructuurniveau";
    std::string FLD_OPTIE_N_SORTEERINDEX = "nSorteerIndex";
    // The one name held in an ado::Variant instead of a std::string, which is why Variant.h is
    // included.
    ado::Variant FLD_OPTIE_S_VANAF_STRUCTUUR = std::string("sVanafStructuur");
    std::string FLD_OPTIE_S_TM_STRUCTUUR = "sTmStructuur";
    std::string FLD_OPTIE_B_WERKZAAMHEID = "bWerkzaamheid";
    std::string FLD_OPTIE_S_VANAF_WERKZAAMHEID = "sVanafWerkzaamheid";
    std::string FLD_OPTIE_S_TM_WERKZAAMHEID = "sTmWerkzaamheid";
    std::string FLD_OPTIE_B_SORTEERCODE = "bSorteercode";
    std::string FLD_OPTIE_S_VANAF_SORTEERCODE = "sVanafSorteercode";
    std::string FLD_OPTIE_S_TM_SORTEERCODE = "sTmSorteercode";
    std::string FLD_OPTIE_S_PLUS_SORTEERCODE = "sPlusSorteercode";
    std::string FLD_OPTIE_S_MUV_SORTEERCODE = "sMuvSorteercode";
    std::string FLD_OPTIE_N_VANAF_JAAR = "nVanafJaar";
    std::string FLD_OPTIE_N_TM_JAAR = "nTmJaar";
    std::string FLD_OPTIE_N_AANTAL_JAAR = "nAantalJaar";
    std::string FLD_OPTIE_N_AFDRUKKEN = "nAfdrukken";
    std::string FLD_OPTIE_N_BEDRAGEN_AFDRUKKEN = "nBedragenAfdrukken";
    std::string FLD_OPTIE_N_VANAF_RESERVERING = "nVanafReserveringen";
    std::string FLD_OPTIE_U_RESERVERING = "uReserveringen";
    std::string FLD_OPTIE_B_PRIJSSTIJGING = "bPrijsstijging";
    std::string FLD_OPTIE_N_VANAF_PRIJSSTIJGING = "nVanafPrijsstijging";
    std::string FLD_OPTIE_F_PERC_PRIJSSTIJGING = "fPercPrijsstijging";
    std::string FLD_OPTIE_U_PRIJSSTIJGING = "uPrijsstijging";
    std::string FLD_OPTIE_B_BTW = "bBTW";
    std::string FLD_OPTIE_F_PERC_BTW = "fPercBTW";
    // The column name contains Perc although the member name does not, so it cannot be derived
    // from the member.
    std::string FLD_OPTIE_U_BTW = "uPercBTW";
    std::string FLD_OPTIE_B_NIEUWE_PAGINA = "bNieuwePagina";
    std::string FLD_OPTIE_B_INSPRINGEN = "bInspringen";
    std::string FLD_OPTIE_N_POSITIES_INSPRINGEN = "nPositiesInspringen";
    std::string FLD_OPTIE_B_REGEL_ZONDERKOSTEN = "bRegelZonderKosten";
    std::string FLD_OPTIE_B_LOGO = "bLogo";
    std::string FLD_OPTIE_S_LOGO = "sLogoBestand";
    std::string FLD_OPTIE_O_LOGO = "oLogo";
    std::string FLD_OPTIE_B_AFBEELDING = "bAfbeelding";
    std::string FLD_OPTIE_N_INDIEN_GEEN_KOSTEN = "nIndienGeenKosten";
    std::string FLD_OPTIE_N_BEDRAGEN_AFRONDEN = "nBedragenAfronden";
    std::string FLD_OPTIE_U_BEDRAGEN_AFRONDEN = "uBedragenAfronden";
    std::string FLD_OPTIE_B_DATUM = "bDatum";
    // Receives today's date as DD-MM-YYYY text when LeesDefOpties is called with overrule.
    std::string FLD_OPTIE_S_DATUM = "sDatum";
    std::string FLD_OPTIE_U_DATUM = "uDatum";
    std::string FLD_OPTIE_B_TIJD = "bTijd";
    std::string FLD_OPTIE_S_TIJD = "sTijd";
    std::string FLD_OPTIE_U_TIJD = "uTijd";
    std::string FLD_OPTIE_B_PROJECTNR = "bProjectNummer";
    std::string FLD_OPTIE_S_PROJECTNR = "sProjectNummer";
    std::string FLD_OPTIE_U_PROJECTNR = "uProjectNummer";
    std::string FLD_OPTIE_B_PROJECTNAAM = "bProjectNaam";
    std::string FLD_OPTIE_S_PROJECTNAAM = "sProjectNaam";
    std::string FLD_OPTIE_U_PROJECTNAAM = "uProjectNaam";
    std::string FLD_OPTIE_B_VALUTA = "bValuta";
    std::string FLD_OPTIE_S_VALUTA = "sValuta";
    std::string FLD_OPTIE_U_VALUTA = "uValuta";
    std::string FLD_OPTIE_B_PAGINANUMMERING = "bPaginaNummering";
    std::string FLD_OPTIE_U_PAGINANUMMERING = "uPaginaNummering";
    std::string FLD_OPTIE_N_NUMMERINGSWIJZE = "nNummeringswijze";
    std::string FLD_OPTIE_N_EERSTE_PAGINA = "nEerstePagina";
    std::string FLD_OPTIE_B_WATERMERK = "bWatermerk";
    std::string FLD_OPTIE_S_TEKST_WATERMERK = "sTekstWatermerk";
    std::string FLD_OPTIE_B_OPSLAG = "bOpslag";
    std::string FLD_OPTIE_F_PERC_OPSLAG = "fPercOpslag";
    std::string FLD_OPTIE_U_OPSLAG = "uOpslag";
    std::string FLD_OPTIE_D_OPMAAKNIVEAUS = "dOpmaakNiveaus";
    std::string FLD_OPTIE_B_TOTALEN = "bTotalen";
    std::string FLD_OPTIE_B_INSTAART_OPSLAG = "bInStaartOpslag";
    std::string FLD_OPTIE_B_INSTAART_PRIJSSTIJGING = "bInStaartPrijsstijging";
    std::string FLD_OPTIE_B_INSTAART_BTW = "bInStaartBTW";
    std::string FLD_OPTIE_N_SORTEER_FILTERINDEX1 = "nSorteerFilterIndex1";
    std::string FLD_OPTIE_N_SORTEER_FILTERINDEX2 = "nSorteerFilterIndex2";
    std::string FLD_OPTIE_N_SORTEER_BEELD = "nSorteerBeeld";
    // RapportDefFilter
    std::string TBL_FILTER = "RapportDefFilter";
    std::string FLD_FILTER_ID = "ID";
    std::string FLD_FILTER_DEF_ID = "DEF_ID";
    // Runs from 1 to the number of levels; seeding also adds a row 0 and a row -1.
    std::string FLD_FILTER_INDEX = "nIndex";
    std::string FLD_FILTER_VAN = "Van";
    std::string FLD_FILTER_TM = "Tm";
    std::string FLD_FILTER_PLUS = "Plus";
    std::string FLD_FILTER_MUV = "MUV";
    // Spelled nNieuw here but nNieuwe in the style table, so the two names are not
    // interchangeable.
    std::string FLD_FILTER_LEGEREGELPAGINA = "nNieuwRegelOfPagina";
};
