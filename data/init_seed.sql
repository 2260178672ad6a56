-- Initial plan "Standaard": the units and sort codes of the sample library; a new
-- plan made from it gets its root element and levels from the library. Runs after template.sql.
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (10, 'm¹');
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (11, 'm²');
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (12, 'm³');
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (13, 'st');
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (14, 'uur');
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (15, 'dag');
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (16, 'week');
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (17, 'post');
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (18, 'kg');
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (19, 'ltr');
INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (20, 'won');
INSERT INTO SorteerCode (ID_Sorteer, sSorteerCode, nType, nNiveau, bActief, nPositie, mOpmaak) VALUES (30, 'Discipline', 2, 4, 1, 1, '[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=8454143][CBK=9408399][ALG=9]');
INSERT INTO SorteerCode (ID_Sorteer, sSorteerCode, nType, nNiveau, bActief, nPositie, mOpmaak) VALUES (34, 'Onderhoudstype', 2, 4, 1, 2, '[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=8454143][CBK=9408399][ALG=9]');
INSERT INTO SorteerCode (ID_Sorteer, sSorteerCode, nType, nNiveau, bActief, nPositie, mOpmaak) VALUES (39, 'Prioriteit', 2, 4, 1, 3, '[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=8454143][CBK=9408399][ALG=9]');
INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (31, 30, 'BK', 'Bouwkundig');
INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (32, 30, 'W', 'Werktuigbouwkundig');
INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (33, 30, 'E', 'Elektrotechnisch');
INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (35, 34, 'PO', 'Planmatig onderhoud');
INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (36, 34, 'CO', 'Contractonderhoud');
INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (37, 34, 'VV', 'Vervanging');
INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (38, 34, 'IN', 'Inspectie en keuring');
INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (40, 39, '1', 'Veiligheid en wettelijke eisen');
INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (41, 39, '2', 'Instandhouding');
INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (42, 39, '3', 'Uitstraling en comfort');
INSERT INTO INI ([User], [Section], [Entry], [Data]) VALUES ('Tarvo4', 'Database', 'Versie', '6');
INSERT INTO INI ([User], [Section], [Entry], [Data]) VALUES ('Tarvo4', 'Database', 'MaximumID', '100');
