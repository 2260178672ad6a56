#pragma once
// The typed copy of one definition's options row, filled by
// cAfdrDef::InitOpties; the report run reads its options only from here.
// Alignment fields hold the position in a header item's list: 0 left,
// 1 centred, 2 right.

#include "RapportDef/LiveField.h"
#include "RapportDef/RapportDefEnums.h"

#include <cstdint>
#include <string>

struct cAfdrOptie {
    bool bOmschrijving = false;
    bool bNotitie = false;
    bool bBesteksTekst = false;
    bool bOverzichtDocumenten = false;
    std::int32_t eSelectie = 0;  // enumAfdrSelectie
    double dSelectieNiveaus = 0.0;
    double dFilterNiveaus = 0.0;
    std::int16_t nSorteerIndex = 0;
    bool bUitvoeringsjaar = false;
    std::int16_t nUitvoeringsjaarVanaf = 0;
    std::int16_t nUitvoeringsjaarTm = 0;
    std::int16_t nUitvoeringsjaarAantal = 0;
    std::string sStructuurVanaf;
    std::string sStructuurTm;
    std::string sWerkzaamheidVanaf;
    std::string sWerkzaamheidTm;
    std::string sSorteercodeVanaf;
    std::string sSorteercodeTm;
    std::string sSorteercodePlus;
    std::string sMuvSorteercode;
    std::int16_t nJaarVanaf = 0;
    std::int16_t nJaarTm = 0;
    std::int16_t nJaarAantal = 0;
    std::int32_t eAfdrukken = 0;          // enumAfdrAfdrukken
    std::int32_t eAfdrukkenBedragen = 0;  // enumAfdrAfdrukkenBedragen
    std::int16_t nReserveringenVanaf = 0;
    std::int16_t nReserveringenUitlijnen = 0;
    bool bPrijsstijging = false;
    std::int16_t nPrijsstijgingVanaf = 0;
    float fPrijsstijgingPerc = 0.0f;
    std::int16_t nPrijsstijgingUitlijnen = 0;
    bool bBTW = false;
    float fBTWPerc = 0.0f;
    std::int16_t nBTWUitlijnen = 0;
    bool bNieuwePagina = false;
    bool bInspringen = false;
    std::int16_t nInspringenPosities = 0;
    bool bRegelZonderkosten = false;
    bool bLogo = false;
    std::string sLogoBestand;
    LiveField oLogo;  // the stored picture data of the current options row
    bool bAfbeelding = false;
    std::int32_t eIndienGeenKosten = 0;  // enumAfdrIndienGeenKosten
    std::int32_t eBedragenAfronden = 0;  // enumBedragenAfronden
    std::int16_t nBedragenAfrondenUitlijnen = 0;
    bool bDatum = false;
    std::string sDatum;
    std::int16_t nDatumUitlijnen = 0;
    bool bTijd = false;
    std::string sTijd;
    std::int16_t nTijdUitlijnen = 0;
    bool bProjectNummer = false;
    std::string sProjectNummer;
    std::int16_t nProjectnummerUitlijnen = 0;
    bool bProjectNaam = false;
    std::string sProjectNaam;
    std::int16_t nProjectnaamUitlijnen = 0;
    bool bValuta = false;
    std::string sValuta;
    std::int16_t nValutaUitlijnen = 0;
    bool bPaginaNummering = false;
    std::int16_t nPaginaNummeringUitlijnen = 0;
    std::int32_t eNummeringswijze = 0;  // enumAfdrNummeringswijze
    std::int16_t nEerstePagina = 0;
    bool bWatermerk = false;
    std::string sWatermerkTekst;
    // A yes/no carried as a number (-1 yes, 0 no): readers combine it bit by
    // bit with the other switches, so any value but 0 counts as yes.
    float bOpslag = 0.0f;
    float fOpslagPerc = 0.0f;
    std::int16_t nOpslagUitlijnen = 0;
    double dOpmaakNiveaus = 0.0;
    bool bTotalen = false;
    bool bInStaartOpslag = false;
    bool bInStaartPrijsstijging = false;
    bool bInStaartBTW = false;
    std::int16_t nSorteerFilterIndex1 = 0;
    std::int16_t nSorteerFilterIndex2 = 0;
    std::int16_t nSorteerBeeld = 0;  // below 1: no sort view
};
