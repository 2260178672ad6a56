#pragma once
// The numbers that report definitions, the report run and the report windows
// exchange; stored values and the report engine rely on them as they stand.

// The action of a report run, carried by the engine, the chooser and the store.
enum enumAfdrukPlan {
    AfdrukPlan_Annuleren = -1,  // the report window was cancelled
    AfdrukPlan_Definitie = 0,   // manage definitions only
    AfdrukPlan_Afdrukken = 1,
    AfdrukPlan_Voorbeeld = 2,
    AfdrukPlan_Export_PDF = 3,
    AfdrukPlan_Export_xls = 4,
    AfdrukPlan_Mail_PDF = 5,
    AfdrukPlan_XML = 6,
};

// Result of cAfdrDef::UpdateRecordset.
enum eUpdateStatusEnum { erOk = 0, erRetry = 1, erRefresh = 2, erQuit = 3 };

// The named print styles: the style number (OPM_ID) by which the report asks
// for them.
enum EnumAfdrukStijl {
    Watermerk = 0,
    KopTekst = 1,
    VoetTekst = 2,
    Notitie = 3,
    BestekTekst = 4,
    OverzichtDocumenten = 5,
    Staart = 16,
    Achtergrond = 17,
};

enum enumAfdrAfdrukken { Aantallen = 0, Bedragen = 1 };

enum enumAfdrAfdrukkenBedragen { Uitvoeringsjaren = 0, Reserveringen = 1 };

// "Streejes" is the stored name of the dashes.
enum enumAfdrIndienGeenKosten { Spaties = 0, NulKommaNulNul = 1, Streejes = 2 };

enum enumAfdrSelectie { Objecten = 0, Acties = 1, Sorteercodes = 2, Urgentie = 3 };

enum enumAfdrNummeringswijze { Normaal = 0, xVany = 1 };

enum enumBedragenAfronden { TweeDecimalen = 0, HeleEuros = 1, DuizendEuro = 2 };

// Alignment of a report column.
enum enumUitlijnen { Links = 1, Gecentreerd = 2, Rechts = 3 };

// Kind of value editor of a page-header item.
enum enumInvoerType { Tekst = 1, Tijd = 2, Datum = 3 };
