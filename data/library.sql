-- Element library (Biblio/Basis.mjb), schema version 5.
-- The element tables have the columns of a plan, in the same order: a new plan
-- takes Niveau, Eenheid, SorteerCode and SorteerOptie whole from the library
-- with "INSERT INTO <table> SELECT * FROM <table> IN ...". Element carries one
-- extra column, nNiveau: the tree level of a library element, filled in while
-- the library is browsed. A library has no sort views, but keeps web links.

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
    mBestektekst MEMO,
    nNiveau LONG
);
CREATE INDEX ix_Element_nType_sCode ON Element (nType, sCode);
CREATE INDEX ix_Element_sCode ON Element (sCode);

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
CREATE INDEX ix_Koppel_Parent ON Koppel (ID_Parent, nParentType);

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

CREATE TABLE WwwAdres (
    WWWID LONG PRIMARY KEY,
    Bedrijf TEXT(100),
    Vrijetekst TEXT(255),
    WWWAdres TEXT(255)
);

-- Web links go by element code, not by element ID.
CREATE TABLE WwwKoppel (
    WWWID LONG,
    ID TEXT(50)
);
CREATE INDEX ix_WwwKoppel_ID ON WwwKoppel (ID);
CREATE INDEX ix_WwwKoppel_WWWID ON WwwKoppel (WWWID);

INSERT INTO INI ([User], [Section], [Entry], [Data]) VALUES ('Tarvo4', 'Database', 'Versie', '5');

-- The levels a new plan starts with: three object levels, then actions (with the
-- defect level on the same number), budget lines and resources.
INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving, mOpmaak) VALUES (1, 1, 1, 'Niveau 1', '[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=0][CBK=14737632][ALG=9]');
INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving, mOpmaak) VALUES (2, 2, 1, 'Niveau 2', '[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=0][CBK=15790320][ALG=9]');
INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving, mOpmaak) VALUES (3, 3, 1, 'Niveau 3', '[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=0][CBK=16777215][ALG=9]');
INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving, mOpmaak) VALUES (4, 4, 2, 'Actie', '[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=0][CBK=16777215][ALG=9]');
INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving, mOpmaak) VALUES (5, 4, 5, 'Gebrek', '[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=986895][CBK=15724527][ALG=9]');
INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving, mOpmaak) VALUES (6, 5, 3, 'Begrotingsregel', '[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=N][FIT=Y][FUN=N][FST=N][CFR=0][CBK=16777215][ALG=9]');
INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving, mOpmaak) VALUES (7, 6, 4, 'Middel', '[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=8421504][CBK=16777215][ALG=9]');
