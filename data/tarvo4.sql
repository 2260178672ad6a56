-- Program database (Tarvo4.mjd): the program-wide settings and the user list.
-- Settings rows are added by the program itself the first time they are read;
-- there is one row per user, section and entry.

CREATE TABLE INI (
    [User] TEXT(50),
    [Section] TEXT(50),
    [Entry] TEXT(100),
    [Data] MEMO
);
CREATE UNIQUE INDEX ix_INI_Setting ON INI ([User], [Section], [Entry]);

-- User names are stored scrambled, passwords as salted hashes.
CREATE TABLE Gebruiker (
    ID_Gebruiker LONG PRIMARY KEY,
    sNaam TEXT(50),
    sWachtwoord TEXT(50)
);
CREATE INDEX ix_Gebruiker_sNaam ON Gebruiker (sNaam);
