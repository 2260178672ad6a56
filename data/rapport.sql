-- Report-definition database (rapport.zqt, and rapport/rapport.zqr made from
-- it), schema version 1. The store reads every table with "select *" and
-- addresses the columns by name, so their order is free; the names are fixed.
-- The version table INI has columns of its own (User1, Section1), unlike the
-- settings tables of plans and of the program database.

-- One row per report definition.
CREATE TABLE RapportDef (
    ID LONG PRIMARY KEY,
    Naam TEXT(50),
    Papierformaat SHORT,
    Orientatie SHORT,
    [Default] BIT,
    MargeLinks DOUBLE,
    MargeRechts DOUBLE,
    MargeBoven DOUBLE,
    MargeOnder DOUBLE,
    Opmaak TEXT(255),
    InvoerEenheid SHORT
);

-- The printed columns of each definition, in the order of Volgorde.
CREATE TABLE RapportDefKolommen (
    ID LONG PRIMARY KEY,
    DEF_ID SHORT,
    KOL_ID SHORT,
    Selected BIT,
    Naam TEXT(50),
    Breedte LONG,
    Uitlijnen SHORT,
    Volgorde SHORT
);
CREATE INDEX ix_RapportDefKolommen_Def ON RapportDefKolommen (DEF_ID);

-- One options row per definition; DEF_ID 0 is the template of new ones.
CREATE TABLE RapportDefOpties (
    DEF_ID SHORT PRIMARY KEY,
    bOmschrijving BIT,
    bNotitie BIT,
    bBesteksTekst BIT,
    bOverzichtDocumenten BIT,
    nSelectie SHORT,
    dSelectieNiveaus DOUBLE,
    bBegrotingsregels BIT,
    bMiddelen BIT,
    bUitvoeringsjaar BIT,
    nVanafUitvoeringsjaar SHORT,
    nTmUitvoeringsjaar SHORT,
    nAantalUitvoeringsjaar SHORT,
    bStructuur BIT,
    dFilterNiveaus DOUBLE,
    nStructuurniveau SHORT,
    nSorteerIndex SHORT,
    sVanafStructuur TEXT(50),
    sTmStructuur TEXT(50),
    bWerkzaamheid BIT,
    sVanafWerkzaamheid TEXT(50),
    sTmWerkzaamheid TEXT(50),
    bSorteercode BIT,
    sVanafSorteercode TEXT(50),
    sTmSorteercode TEXT(50),
    sPlusSorteercode TEXT(255),
    sMuvSorteercode TEXT(255),
    nVanafJaar SHORT,
    nTmJaar SHORT,
    nAantalJaar SHORT,
    nAfdrukken SHORT,
    nBedragenAfdrukken SHORT,
    nVanafReserveringen SHORT,
    uReserveringen SHORT,
    bPrijsstijging BIT,
    nVanafPrijsstijging SHORT,
    fPercPrijsstijging SINGLE,
    uPrijsstijging SHORT,
    bBTW BIT,
    fPercBTW SINGLE,
    uPercBTW SHORT,
    bNieuwePagina BIT,
    bInspringen BIT,
    nPositiesInspringen SHORT,
    bRegelZonderKosten BIT,
    bLogo BIT,
    sLogoBestand TEXT(255),
    oLogo LONGBINARY,
    bAfbeelding BIT,
    nIndienGeenKosten SHORT,
    nBedragenAfronden SHORT,
    uBedragenAfronden SHORT,
    bDatum BIT,
    sDatum TEXT(50),
    uDatum SHORT,
    bTijd BIT,
    sTijd TEXT(50),
    uTijd SHORT,
    bProjectNummer BIT,
    sProjectNummer TEXT(255),
    uProjectNummer SHORT,
    bProjectNaam BIT,
    sProjectNaam TEXT(255),
    uProjectNaam SHORT,
    bValuta BIT,
    sValuta TEXT(50),
    uValuta SHORT,
    bPaginaNummering BIT,
    uPaginaNummering SHORT,
    nNummeringswijze SHORT,
    nEerstePagina SHORT,
    bWatermerk BIT,
    sTekstWatermerk TEXT(255),
    bOpslag BIT,
    fPercOpslag SINGLE,
    uOpslag SHORT,
    dOpmaakNiveaus DOUBLE,
    bTotalen BIT,
    bInStaartOpslag BIT,
    bInStaartPrijsstijging BIT,
    bInStaartBTW BIT,
    nSorteerFilterIndex1 SHORT,
    nSorteerFilterIndex2 SHORT,
    nSorteerBeeld LONG
);

-- The print styles of each definition.
CREATE TABLE RapportDefOpmaak (
    ID LONG PRIMARY KEY,
    DEF_ID SHORT,
    OPM_ID SHORT,
    Code TEXT(50),
    Lettertype TEXT(50),
    Lettergrootte SINGLE,
    Kleur LONG,
    Opmaak TEXT(255),
    nNieuweRegelOfPagina SHORT
);
CREATE INDEX ix_RapportDefOpmaak_Def ON RapportDefOpmaak (DEF_ID);

-- The code filters of each definition (nNieuwRegelOfPagina is spelled without
-- the e of the style table's column).
CREATE TABLE RapportDefFilter (
    ID LONG PRIMARY KEY,
    DEF_ID SHORT,
    nIndex SHORT,
    Van TEXT(50),
    Tm TEXT(50),
    Plus TEXT(255),
    MUV TEXT(255),
    nNieuwRegelOfPagina SHORT
);
CREATE INDEX ix_RapportDefFilter_Def ON RapportDefFilter (DEF_ID);

-- Seed table: the columns a report can print; ID is the library column number.
CREATE TABLE Kolommen (
    ID LONG PRIMARY KEY,
    Naam TEXT(50),
    Uitlijnen SHORT
);

-- Seed table: the styles of a definition; ID is the style number.
CREATE TABLE Opmaak (
    ID LONG PRIMARY KEY,
    Code TEXT(50),
    Omschrijving TEXT(50)
);

CREATE TABLE INI (User1 CHAR(50),Section1 CHAR(50), Entry CHAR(50),Data MEMO);
INSERT INTO INI (User1, Section1, Entry, Data) VALUES ('Tarvo4', 'Database', 'Versie', '1');
