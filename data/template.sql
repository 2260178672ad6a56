-- Plan database template (Template.mjd), schema version 6.
-- Every working copy and every saved plan starts as a copy of this file and is
-- then filled table by table with "INSERT INTO <table> ... SELECT * FROM <table>",
-- so the column order of each table must stay exactly as below. Columns that the
-- upgrade of older plans appends (SorteerCode.mOpmaak, Gebrek.bBerekend,
-- SorteerInstelling.nPositie) are therefore the last columns of their tables.
-- The template holds no rows: the copy appends the source's rows to it, so any
-- row here (a root element, a level, a version row) would be doubled in every copy.

CREATE TABLE INI (
    [User] TEXT(50),
    [Section] TEXT(50),
    [Entry] TEXT(100),
    [Data] MEMO
);
CREATE INDEX ix_INI_Setting ON INI ([User], [Section], [Entry]);

CREATE TABLE OLE (
    ID_OLE LONG PRIMARY KEY,
    sOmschrijving TEXT(255),
    oleObject LONGBINARY
);

CREATE TABLE Element (
    ID_Element LONG PRIMARY KEY,
    nType LONG,
    sCode TEXT(50),
    mOmschrijving MEMO,
    sEenheid TEXT(50),
    dAantal DOUBLE,
    dPrijs DOUBLE,
    dKosten DOUBLE,
    bBerekend BIT,
    mNotitie MEMO,
    mBestektekst MEMO
);
CREATE INDEX ix_Element_nType ON Element (nType);
CREATE INDEX ix_Element_sCode ON Element (sCode);

-- Tree links: no key of its own, a link is found by its child.
CREATE TABLE Koppel (
    ID_Parent LONG,
    nParentType LONG,
    ID_Child LONG,
    nChildType LONG,
    nNiveau LONG,
    dHoeveelheid DOUBLE,
    dKosten DOUBLE,
    sType TEXT(1),
    mRef MEMO
);
CREATE INDEX ix_Koppel_Child ON Koppel (ID_Child, nChildType);
CREATE INDEX ix_Koppel_Parent ON Koppel (ID_Parent);

CREATE TABLE Niveau (
    ID_Niveau LONG PRIMARY KEY,
    nNiveau LONG,
    nType LONG,
    sOmschrijving TEXT(50),
    mOpmaak MEMO
);
CREATE INDEX ix_Niveau_nNiveau ON Niveau (nNiveau);

CREATE TABLE Kostensoort (
    ID_Kostensoort LONG PRIMARY KEY,
    sKostensoort TEXT(50),
    sOmschrijving TEXT(255)
);

CREATE TABLE Cyclus (
    ID_Cyclus LONG PRIMARY KEY,
    ID_Element LONG,
    nCyclus LONG,
    nType LONG,
    nStartjaar LONG,
    nEindjaar LONG,
    mOverslaan MEMO,
    mOpschuiven MEMO,
    mJaren MEMO,
    mAantallen MEMO
);
CREATE INDEX ix_Cyclus_ID_Element ON Cyclus (ID_Element);

CREATE TABLE Jaar (
    ID_Jaar LONG PRIMARY KEY,
    ID_Cyclus LONG,
    nJaar LONG,
    dAantal DOUBLE,
    dKosten DOUBLE
);

CREATE TABLE Eenheid (
    ID_Eenheid LONG PRIMARY KEY,
    sEenheid TEXT(50)
);
CREATE INDEX ix_Eenheid_sEenheid ON Eenheid (sEenheid);

CREATE TABLE Foto (
    ID_Foto LONG PRIMARY KEY,
    ID_Element LONG,
    sCode TEXT(50),
    sOmschrijving TEXT(255),
    sLocatie TEXT(255),
    nPositie LONG,
    oleFoto LONGBINARY
);
CREATE INDEX ix_Foto_ID_Element ON Foto (ID_Element);

CREATE TABLE Document (
    ID_Document LONG PRIMARY KEY,
    ID_Element LONG,
    sCode TEXT(50),
    sOmschrijving TEXT(255),
    sLocatie TEXT(255)
);
CREATE INDEX ix_Document_ID_Element ON Document (ID_Element);

-- Same shape as the table that the upgrade to version 2 creates, plus the
-- column of version 5.
CREATE TABLE Gebrek (
    ID_Gebrek LONG NOT NULL,
    ID_Element LONG,
    nPositie LONG,
    nBelang LONG,
    nOmvang LONG,
    nIntensiteit LONG,
    nZwaarte LONG,
    nConditie LONG,
    bVerholpen BIT,
    bBerekend BIT,
    CONSTRAINT Gebrek PRIMARY KEY (ID_Gebrek),
    CONSTRAINT ElementGebrek FOREIGN KEY (ID_Element) REFERENCES Element (ID_Element)
);
CREATE INDEX ix_Gebrek_ID_Element ON Gebrek (ID_Element);

CREATE TABLE SorteerCode (
    ID_Sorteer LONG PRIMARY KEY,
    sSorteerCode TEXT(50),
    nType LONG,
    nNiveau LONG,
    bActief BIT,
    nPositie LONG,
    mOpmaak MEMO
);
CREATE INDEX ix_SorteerCode_sSorteerCode ON SorteerCode (sSorteerCode);

CREATE TABLE SorteerOptie (
    ID_Optie LONG PRIMARY KEY,
    ID_Sorteer LONG,
    sOptie TEXT(50),
    sOmschrijving TEXT(255)
);
CREATE INDEX ix_SorteerOptie_ID_Sorteer ON SorteerOptie (ID_Sorteer);

CREATE TABLE SorteerKoppel (
    ID_Koppel LONG PRIMARY KEY,
    ID_Element LONG,
    ID_Sorteer LONG,
    ID_Optie LONG
);
CREATE INDEX ix_SorteerKoppel_ID_Element ON SorteerKoppel (ID_Element);
CREATE INDEX ix_SorteerKoppel_ID_Sorteer ON SorteerKoppel (ID_Sorteer);

-- Same shapes as the tables that the upgrade to version 3 creates, plus the
-- column of version 6.
CREATE TABLE SorteerBeeld (
    ID_Beeld LONG NOT NULL,
    sOmschrijving TEXT(50),
    CONSTRAINT SorteerBeeld PRIMARY KEY (ID_Beeld)
);

CREATE TABLE SorteerInstelling (
    ID_Instelling LONG NOT NULL,
    ID_Beeld LONG,
    ID_Sorteer LONG,
    nBoven LONG,
    nPositie LONG,
    CONSTRAINT SorteerInstelling PRIMARY KEY (ID_Instelling),
    CONSTRAINT SorteerBeeld FOREIGN KEY (ID_Beeld) REFERENCES SorteerBeeld (ID_Beeld),
    CONSTRAINT SorteerCode FOREIGN KEY (ID_Sorteer) REFERENCES SorteerCode (ID_Sorteer)
);
CREATE INDEX ix_SorteerInstelling_ID_Beeld ON SorteerInstelling (ID_Beeld);
