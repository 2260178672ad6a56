-- The rows every report-definition file starts with: the columns and styles a
-- definition is seeded from, the options of a new definition (DEF_ID 0) and one
-- ready definition. A definition's columns, options, styles and filters are
-- made from these on its first reading. Uitlijnen: 1 left, 2 centred, 3 right.

INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (1, 'Code', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (2, 'Omschrijving', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (3, 'Eenheid', 2);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (4, 'Aantal', 3);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (5, 'Prijs', 3);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (6, 'Kosten', 3);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (7, 'Jarenoverzicht', 3);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (8, 'Totaal', 3);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (9, 'Code document', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (10, 'Omschrijving document', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (11, 'Locatie document', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (12, 'sorteercode #1', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (13, 'sorteercode #2', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (14, 'sorteercode #3', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (15, 'sorteercode #4', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (16, 'sorteercode #5', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (17, 'Hoeveelheid', 3);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (18, 'Soort', 2);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (19, 'Startjaar', 3);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (20, 'Cyclus', 3);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (21, 'Cyclusomschrijving', 1);
INSERT INTO Kolommen (ID, Naam, Uitlijnen) VALUES (22, 'Eindjaar', 3);

-- The named styles carry the number by which the report asks for them.
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (1, 'KOP', 'Koptekst');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (2, 'VOET', 'Voettekst');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (3, 'NOTITIE', 'Notitie');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (4, 'BESTEKSTEKST', 'Bestekstekst');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (5, 'OVERZICHT DOCUMENTEN', 'Overzicht documenten');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (16, 'STAART', 'Staart');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (17, 'ACHTERGROND', 'Achtergrond');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (6, 'NIV_01', 'Niveau 1');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (7, 'NIV_02', 'Niveau 2');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (8, 'NIV_03', 'Niveau 3');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (9, 'NIV_04', 'Niveau 4');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (10, 'NIV_05', 'Niveau 5');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (11, 'NIV_06', 'Niveau 6');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (12, 'NIV_07', 'Niveau 7');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (13, 'NIV_08', 'Niveau 8');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (14, 'NIV_09', 'Niveau 9');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (18, 'NIV_10', 'Niveau 10');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (19, 'NIV_11', 'Niveau 11');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (20, 'NIV_12', 'Niveau 12');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (21, 'NIV_13', 'Niveau 13');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (22, 'NIV_14', 'Niveau 14');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (23, 'NIV_15', 'Niveau 15');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (34, 'SOR_01', 'Sortering 1');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (35, 'SOR_02', 'Sortering 2');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (36, 'SOR_03', 'Sortering 3');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (37, 'SOR_04', 'Sortering 4');
INSERT INTO Opmaak (ID, Code, Omschrijving) VALUES (38, 'SOR_05', 'Sortering 5');

-- The options a new definition starts with. Years 0 follow the clock (this
-- year and the number of years after it); Null date, time and project texts
-- are filled in when the report is made. Alignments of header items: 0 left,
-- 1 centred, 2 right. The level selection 1020 prints every plan level (bits 2
-- to 9) and leaves the two sort-row bits off, so the top plan level feeds the
-- totals line. Year amounts and row totals are printed in whole euros
-- (nBedragenAfronden 1), as the plan window's years grid shows them: a
-- budget's amounts then keep their digits in the year cells of a page.
INSERT INTO RapportDefOpties (
    DEF_ID, bOmschrijving, bNotitie, bBesteksTekst, bOverzichtDocumenten, nSelectie,
    dSelectieNiveaus, bBegrotingsregels, bMiddelen, bUitvoeringsjaar, nVanafUitvoeringsjaar,
    nTmUitvoeringsjaar, nAantalUitvoeringsjaar, bStructuur, dFilterNiveaus, nStructuurniveau,
    nSorteerIndex, sVanafStructuur, sTmStructuur, bWerkzaamheid, sVanafWerkzaamheid,
    sTmWerkzaamheid, bSorteercode, sVanafSorteercode, sTmSorteercode, sPlusSorteercode,
    sMuvSorteercode, nVanafJaar, nTmJaar, nAantalJaar, nAfdrukken, nBedragenAfdrukken,
    nVanafReserveringen, uReserveringen, bPrijsstijging, nVanafPrijsstijging, fPercPrijsstijging,
    uPrijsstijging, bBTW, fPercBTW, uPercBTW, bNieuwePagina, bInspringen, nPositiesInspringen,
    bRegelZonderKosten, bLogo, sLogoBestand, oLogo, bAfbeelding, nIndienGeenKosten,
    nBedragenAfronden, uBedragenAfronden, bDatum, sDatum, uDatum, bTijd, sTijd, uTijd,
    bProjectNummer, sProjectNummer, uProjectNummer, bProjectNaam, sProjectNaam, uProjectNaam,
    bValuta, sValuta, uValuta, bPaginaNummering, uPaginaNummering, nNummeringswijze,
    nEerstePagina, bWatermerk, sTekstWatermerk, bOpslag, fPercOpslag, uOpslag, dOpmaakNiveaus,
    bTotalen, bInStaartOpslag, bInStaartPrijsstijging, bInStaartBTW, nSorteerFilterIndex1,
    nSorteerFilterIndex2, nSorteerBeeld)
VALUES (
    0, 1, 0, 0, 0, 0,
    1020, 1, 1, 0, 0,
    0, 10, 0, 0, 0,
    0, '', '', 0, '',
    '', 0, '', '', '',
    '', 0, 0, 10, 1, 0,
    0, 0, 0, 0, 0,
    0, 0, 21, 0, 0, 0, 2,
    1, 0, '', NULL, 0, 0,
    1, 0, 1, NULL, 2, 0, NULL, 2,
    1, NULL, 0, 1, NULL, 1,
    1, NULL, 2, 1, 2, 1,
    1, 0, '', 0, 0, 0, 0,
    1, 0, 0, 0, 0,
    0, 0);

-- A ready definition: A4 landscape, margins of 1 cm, Arial 7. Amounts are
-- right-aligned in their cells with no margin of their own, so every cell is
-- wider than the largest amount it is laid out for by a blank or more, which
-- keeps neighbouring amounts apart (Arial digits are 0.556 of the font size
-- wide, comma and point 0.278).
INSERT INTO RapportDef (ID, Naam, Papierformaat, Orientatie, [Default], MargeLinks, MargeRechts,
                        MargeBoven, MargeOnder, Opmaak, InvoerEenheid)
VALUES (1, 'Meerjarenbegroting', 9, 1, 1, 567, 567, 567, 567,
        '[FNM=Arial][FSZ=700][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=0][CBK=16777215][ALG=9]', 1);

-- Its columns, laid out on the 15704 twips between its margins: room for the
-- heading "Eenheid", for a price or cost up to 999,999,999.99 (973 twips at 7
-- points) in cells of 1020 twips, and for ten year amounts and a total in
-- whole euros up to 999,999,999 (778 twips) in cells of 820 twips, a blank
-- (39 twips) wider. The sort-code columns are there to
-- be switched on in "Kolomindeling"; they stay off because a column only
-- shows a sort code named like its heading.
INSERT INTO RapportDefKolommen (ID, DEF_ID, KOL_ID, Selected, Naam, Breedte, Uitlijnen, Volgorde)
SELECT ID, 1, ID,
       CASE WHEN ID <= 8 THEN 1 ELSE 0 END,
       Naam,
       CASE ID WHEN 1 THEN 1000 WHEN 2 THEN 2190 WHEN 3 THEN 650 WHEN 4 THEN 800 WHEN 5 THEN 1020
               WHEN 6 THEN 1020 WHEN 7 THEN 8200 WHEN 8 THEN 820 WHEN 10 THEN 2000 WHEN 11 THEN 2000
               ELSE 800 END,
       Uitlijnen, ID
FROM Kolommen;
