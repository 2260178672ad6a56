-- The second ready definition of the report file the program ships, for long
-- plans: "Meerjarenbegroting 30 jaar", A3 landscape, margins of 1 cm, Arial
-- 5, thirty years on the 22677 twips between the margins. Laid out as the
-- first (rapport_seed.sql): thirty year cells of 590 twips and a total of 600
-- for amounts up to 999,999,999 (556 twips at 5 points), and a price or cost
-- up to 999,999,999.99 (695 twips) in cells of 730. At 6 points these alone
-- would take more than the page is wide. Its column rows are numbered from 101.
INSERT INTO RapportDef (ID, Naam, Papierformaat, Orientatie, [Default], MargeLinks, MargeRechts,
                        MargeBoven, MargeOnder, Opmaak, InvoerEenheid)
VALUES (2, 'Meerjarenbegroting 30 jaar', 8, 1, 0, 567, 567, 567, 567,
        '[FNM=Arial][FSZ=500][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=0][CBK=16777215][ALG=9]', 1);

INSERT INTO RapportDefKolommen (ID, DEF_ID, KOL_ID, Selected, Naam, Breedte, Uitlijnen, Volgorde)
SELECT 100 + ID, 2, ID,
       CASE WHEN ID <= 8 THEN 1 ELSE 0 END,
       Naam,
       CASE ID WHEN 1 THEN 650 WHEN 2 THEN 1250 WHEN 3 THEN 450 WHEN 4 THEN 560 WHEN 5 THEN 730
               WHEN 6 THEN 730 WHEN 7 THEN 17700 WHEN 8 THEN 600 WHEN 10 THEN 2000 WHEN 11 THEN 2000
               ELSE 700 END,
       Uitlijnen, ID
FROM Kolommen;

-- Its options: those of a new definition (DEF_ID 0), over thirty years.
CREATE TABLE OptiesKopie AS SELECT * FROM RapportDefOpties WHERE DEF_ID = 0;
UPDATE OptiesKopie SET DEF_ID = 2, nAantalJaar = 30;
INSERT INTO RapportDefOpties SELECT * FROM OptiesKopie;
DROP TABLE OptiesKopie;
