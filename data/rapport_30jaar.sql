-- The second ready definition of the report file the program ships, for long
-- plans: "Meerjarenbegroting 30 jaar", A3 landscape, margins of 1 cm, Arial
-- 6, thirty years on the 22677 twips between the margins. Laid out as the
-- first (rapport_seed.sql): thirty year cells of 575 twips for amounts up to
-- 9,999,999 (534 twips at 6 points), a total up to 999,999,999 (667 twips)
-- and a price or cost up to 999,999.99. Its column rows are numbered from 101.
INSERT INTO RapportDef (ID, Naam, Papierformaat, Orientatie, [Default], MargeLinks, MargeRechts,
                        MargeBoven, MargeOnder, Opmaak, InvoerEenheid)
VALUES (2, 'Meerjarenbegroting 30 jaar', 8, 1, 0, 567, 567, 567, 567,
        '[FNM=Arial][FSZ=600][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=0][CBK=16777215][ALG=9]', 1);

INSERT INTO RapportDefKolommen (ID, DEF_ID, KOL_ID, Selected, Naam, Breedte, Uitlijnen, Volgorde)
SELECT 100 + ID, 2, ID,
       CASE WHEN ID <= 8 THEN 1 ELSE 0 END,
       Naam,
       CASE ID WHEN 1 THEN 750 WHEN 2 THEN 1550 WHEN 3 THEN 500 WHEN 4 THEN 550 WHEN 5 THEN 600
               WHEN 6 THEN 700 WHEN 7 THEN 17250 WHEN 8 THEN 760 WHEN 10 THEN 2000 WHEN 11 THEN 2000
               ELSE 700 END,
       Uitlijnen, ID
FROM Kolommen;

-- Its options: those of a new definition (DEF_ID 0), over thirty years.
CREATE TABLE OptiesKopie AS SELECT * FROM RapportDefOpties WHERE DEF_ID = 0;
UPDATE OptiesKopie SET DEF_ID = 2, nAantalJaar = 30;
INSERT INTO RapportDefOpties SELECT * FROM OptiesKopie;
DROP TABLE OptiesKopie;
