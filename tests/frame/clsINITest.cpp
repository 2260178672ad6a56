/*
 * Checks the settings store on a copy of the program database. Values read from the INI table are
 * cached, values set wait as pending changes, and SaveSettings writes the pending ones all
 * together or not at all. A store that is destroyed saves its pending changes too, unless its last
 * save failed. Triggers log the inserts and updates on the table, so that a row left alone can be
 * told from one rewritten with the same value. Column layouts and window positions are ordinary
 * entries in the sections Columns and Position.
 */
#include "frame/clsINI.h"

#include "QebFunc/FormPosition.h"
#include "QebFunc/Twips.h"
#include "frame/clsDataBase.h"
#include "frame/frmError.h"
#include "platform/ui/Script.h"
#include "QebFunc/ADO.h"

#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A store over a copy of the program database, with a log of every write
// of a settings row.
class clsINITest : public ::testing::Test {
protected:
    clsINITest()
    {
        path = dir.filePath("Tarvo4.mjd").toStdString();
        QFile::copy(TARVO4_PROGRAM_DIR "/Tarvo4.mjd", QString::fromStdString(path));
        // A copy takes over the permissions of its source, so it is made writable in case the
        // program's own file is read-only.
        QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db.SetConnectionString(path);
        Run("CREATE TABLE Writes (sKind TEXT(10), sEntry TEXT(100))");
        // The triggers see every writer, the tests' own statements included. A test that changes
        // INI by hand therefore empties Writes before it counts what a save did.
        Run("CREATE TRIGGER ini_insert AFTER INSERT ON INI BEGIN INSERT INTO Writes VALUES ('insert', NEW.Entry); END");
        Run("CREATE TRIGGER ini_update AFTER UPDATE ON INI BEGIN INSERT INTO Writes VALUES ('update', NEW.Entry); END");
        ini.SetDataBase(&db);
        frmError::ResetRememberedHeight();
    }

    // Execute gives -1 on failure, and 0 is a good result for a statement that touches no records.
    // The assertion ends Run itself, not the test that called it.
    void Run(const std::string& sql) { ASSERT_GE(db.Execute(sql), 0) << sql; }
    // Puts a row in the table as if it had been there before the store looked, then clears the log
    // so that this insert is not counted.
    void AddRow(const std::string& section, const std::string& entry, const ado::Variant& data)
    {
        db.Execute("INSERT INTO INI VALUES ('Tarvo4', ?, ?, ?)", {section, entry, data});
        Run("DELETE FROM Writes");
    }
    // "<null>" comes back both for a missing row and for a row whose Data is Null; RowCount tells
    // the two apart.
    std::string Stored(const std::string& section, const std::string& entry)
    {
        return db.TableValue("SELECT Data FROM INI WHERE Section = ? AND Entry = ?", "Data", "<null>", {section, entry})
            .ToText();
    }
    long RowCount(const std::string& section, const std::string& entry)
    {
        return long(db.TableValue("SELECT COUNT(*) AS n FROM INI WHERE Section = ? AND Entry = ?", "n", -1,
                                  {section, entry})
                        .ToLong());
    }
    long Writes(const std::string& kind)
    {
        return long(db.TableValue("SELECT COUNT(*) AS n FROM Writes WHERE sKind = ?", "n", -1, {kind}).ToLong());
    }

    QTemporaryDir dir;
    std::string path;
    // Declared before ini, and so destroyed after it: a store with pending changes still has a
    // database to save them to.
    clsDataBase db;
    clsINI ini;
};

}  // namespace

TEST_F(clsINITest, AFirstReadInsertsTheDefaultAndTheSecondComesFromTheCache)
{
    EXPECT_EQ(ini.Variable("Tarvo4", "Paden", "Begroting", "/prog/Project/").ToText(), "/prog/Project/");
    EXPECT_EQ(Stored("Paden", "Begroting"), "/prog/Project/");
    // With the table empty, the next read can be answered from the cache alone. The other default,
    // "anders", would show if it were not.
    Run("DELETE FROM INI");
    EXPECT_EQ(ini.Variable("Tarvo4", "Paden", "Begroting", "anders").ToText(), "/prog/Project/");
    // Storing a default for a missing row happens at once and does not count as a change to be
    // saved.
    EXPECT_FALSE(ini.Edited());
}

TEST_F(clsINITest, NullDataReadsAsTheDefaultAndStaysUntilSet)
{
    // Unlike a missing row, a row with Null data does not get the default written into it, neither
    // by the read nor by the later save of another entry.
    AddRow("Database", "Template", ado::Variant::Null());
    EXPECT_EQ(ini.Variable("Tarvo4", "Database", "Template", "/prog/Template.mjd").ToText(), "/prog/Template.mjd");
    EXPECT_EQ(RowCount("Database", "Template"), 1);
    ini.SetVariable("Tarvo4", "Beeld", "Verhouding", 50);
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Stored("Database", "Template"), "<null>");
    EXPECT_EQ(Stored("Beeld", "Verhouding"), "50");
}

TEST_F(clsINITest, EmptyTextIsAValueAndALeftOutDefaultIsEmptyText)
{
    // An empty text is a stored value and is returned as such; the default "/docs" serves for Null
    // and for missing rows.
    AddRow("Paden", "Documenten", "");
    EXPECT_EQ(ini.Variable("Tarvo4", "Paden", "Documenten", "/docs").ToText(), "");
    const ado::Variant missing = ini.Variable("Tarvo4", "Paden", "Beeldmateriaal");
    EXPECT_TRUE(missing.IsText());
    EXPECT_EQ(missing.ToText(), "");
}

TEST_F(clsINITest, ASetValueReadsBackAtOnceAndReachesTheTableAtTheSave)
{
    AddRow("Taken", "StartJaar", "2004");
    ini.SetVariable("Tarvo4", "Taken", "StartJaar", 2010);
    EXPECT_EQ(ini.Variable("Tarvo4", "Taken", "StartJaar", 0).ToLong(), 2010);
    // Until the save the value comes from memory, so it keeps the Long type it was set with, while
    // the table still holds the text 2004.
    EXPECT_TRUE(ini.Variable("Tarvo4", "Taken", "StartJaar", 0).Type() == ado::VarType::Long);
    EXPECT_EQ(Stored("Taken", "StartJaar"), "2004");
    EXPECT_TRUE(ini.Edited());
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Stored("Taken", "StartJaar"), "2010");
    EXPECT_FALSE(ini.Edited());
    EXPECT_EQ(ini.PendingCount(), 0u);
}

TEST_F(clsINITest, SaveWritesExactlyThePendingValues)
{
    AddRow("Taken", "StartJaar", "2004");
    AddRow("Taken", "EindJaar", "2014");
    AddRow("Taken", "Breedte", "10");
    ini.Variable("Tarvo4", "Taken", "StartJaar");          // read only: never written
    ini.SetVariable("Tarvo4", "Taken", "EindJaar", 2020);  // set: pending, changed
    // Changed outside the store, after which the log is cleared. If the save rewrote more than its
    // pending values, the log would count it.
    Run("UPDATE INI SET Data = '12' WHERE Entry = 'Breedte'");
    Run("DELETE FROM Writes");

    EXPECT_TRUE(ini.SaveSettings());
    // Of the three rows EindJaar alone was set, so one update and no insert.
    EXPECT_EQ(Writes("update"), 1);
    EXPECT_EQ(Writes("insert"), 0);
    EXPECT_EQ(Stored("Taken", "EindJaar"), "2020");
    EXPECT_EQ(Stored("Taken", "Breedte"), "12");  // never read, never written

    // A second save writes what was set since the first.
    ini.SetVariable("Tarvo4", "Taken", "StartJaar", 2006);
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Stored("Taken", "StartJaar"), "2006");
    // The log was not emptied between the saves: one update from the first and one from the second
    // make 2.
    EXPECT_EQ(Writes("update"), 2);
}

TEST_F(clsINITest, AStoreThatWasOnlyReadWritesNothing)
{
    AddRow("Taken", "StartJaar", "2004");
    ini.Variable("Tarvo4", "Taken", "StartJaar");
    // If the save wrote back what it had read, 2004 would replace this value and the log would
    // show an update.
    Run("UPDATE INI SET Data = '1999'");
    Run("DELETE FROM Writes");
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Writes("update") + Writes("insert"), 0);
    EXPECT_EQ(ini.PendingCount(), 0u);
}

// Another store on the same table (a workstation sharing the server's
// settings) changes what this one only read, or set back to what it read.
TEST_F(clsINITest, WhatAStoreDidNotChangeIsNeverWrittenBackOverAnotherStoresChange)
{
    AddRow("Taken", "StartJaar", "2004");
    AddRow("Taken", "EindJaar", "2014");
    AddRow("Position", "frmMain", "0|0|9000|6000|0");
    ini.Variable("Tarvo4", "Taken", "StartJaar");
    ini.Variable("Tarvo4", "Taken", "EindJaar");
    ini.Variable("Tarvo4", "Position", "frmMain");
    ini.SetVariable("Tarvo4", "Taken", "EindJaar", 2020);
    // Back to the text that was read, so there is nothing left to save: 2014 to 2020 to 2014 must
    // not overwrite the 2030 stored below.
    ini.SetVariable("Tarvo4", "Taken", "EindJaar", "2014");
    // Setting the value that was just read is no change either, which keeps the other store's
    // window position.
    ini.SetVariable("Tarvo4", "Position", "frmMain", "0|0|9000|6000|0");
    ini.SetVariable("Tarvo4", "Beeld", "Verhouding", 50);
    Run("UPDATE INI SET Data = '1999' WHERE Entry = 'StartJaar'");
    Run("UPDATE INI SET Data = '2030' WHERE Entry = 'EindJaar'");
    Run("UPDATE INI SET Data = '0|0|12000|8000|2' WHERE Entry = 'frmMain'");

    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Stored("Taken", "StartJaar"), "1999");
    EXPECT_EQ(Stored("Taken", "EindJaar"), "2030");
    EXPECT_EQ(Stored("Position", "frmMain"), "0|0|12000|8000|2");
    EXPECT_EQ(Stored("Beeld", "Verhouding"), "50");

    // A change made after the save is written, and so is a change back.
    ini.SetVariable("Tarvo4", "Beeld", "Verhouding", 40);
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Stored("Beeld", "Verhouding"), "40");
    // The comparison is with the last saved value, 40, and not with the 50 saved before it. If the
    // older value still counted, this change would be taken for none and be lost.
    ini.SetVariable("Tarvo4", "Beeld", "Verhouding", 50);
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Stored("Beeld", "Verhouding"), "50");
}

TEST_F(clsINITest, CaseVariantsOfAKeyHitTheSameRow)
{
    AddRow("Paden", "Begroting", "/oud/");
    EXPECT_EQ(ini.Variable("TARVO4", "paden", "BEGROTING").ToText(), "/oud/");
    // Another spelling of the same key replaces the pending value instead of adding a second one,
    // hence one pending value and one row after the save.
    ini.SetVariable("tarvo4", "PADEN", "begroting", "/nieuw/");
    EXPECT_EQ(ini.Variable("Tarvo4", "Paden", "Begroting").ToText(), "/nieuw/");
    EXPECT_EQ(ini.PendingCount(), 1u);
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(RowCount("Paden", "Begroting"), 1);
    EXPECT_EQ(Stored("Paden", "Begroting"), "/nieuw/");
}

TEST_F(clsINITest, AnEntryWithABarIsSavedWhole)
{
    // The bar belongs to the entry. If the store joined its keys with bars and split them again,
    // this one would be cut off before the x.
    ini.SetVariable("Tarvo4", "Columns", "frmPlan.vsPlan.Sort:3|x", "[Code]");
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Stored("Columns", "frmPlan.vsPlan.Sort:3|x"), "[Code]");
}

TEST_F(clsINITest, AFailingSaveKeepsTheValuesPendingAndSaysSo)
{
    AddRow("Taken", "StartJaar", "2004");
    // Refuses updates but lets inserts through, so one of the two pending values can be written
    // and the other cannot.
    Run("CREATE TRIGGER ini_refuse BEFORE UPDATE ON INI BEGIN SELECT RAISE(ABORT, 'schijf vol'); END");
    // The new row first: it is written before the refused one fails, so
    // that only taking it back leaves the table as it was.
    ini.SetVariable("Tarvo4", "Taken", "EindJaar", 2020);
    ini.SetVariable("Tarvo4", "Taken", "StartJaar", 2010);
    {
        ui::Script script;
        script.Reply(ui::vbOK);
        EXPECT_FALSE(ini.SaveSettings());
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text.rfind("De instellingen konden niet worden opgeslagen!\r\rMELDING : ", 0), 0u);
        EXPECT_NE(script.Messages()[0].text.find("schijf vol"), std::string::npos);
        EXPECT_EQ(script.Messages()[0].style, ui::vbCritical);
    }
    // All or nothing: the row that could be written was taken back with the
    // one that could not, and both stay pending.
    EXPECT_TRUE(ini.Edited());
    EXPECT_EQ(ini.PendingCount(), 2u);
    EXPECT_NE(Stored("Taken", "EindJaar"), "2020");
    EXPECT_EQ(Stored("Taken", "StartJaar"), "2004");

    Run("DROP TRIGGER ini_refuse");
    // The same pending values are written now without being set again.
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Stored("Taken", "StartJaar"), "2010");
    EXPECT_EQ(Stored("Taken", "EindJaar"), "2020");
    EXPECT_FALSE(ini.Edited());
}

TEST_F(clsINITest, ASaveWithoutTheTableKeepsEverythingPending)
{
    ini.SetVariable("Tarvo4", "Taken", "StartJaar", 2010);
    // Renaming takes the table out of reach but keeps its rows, so it can be put back for the
    // second attempt.
    Run("ALTER TABLE INI RENAME TO INI_weg");
    {
        ui::Script script;
        script.Reply(ui::vbOK);  // the wrapper's query failure
        EXPECT_FALSE(ini.SaveSettings());
    }
    EXPECT_TRUE(ini.Edited());
    EXPECT_EQ(ini.PendingCount(), 1u);

    Run("ALTER TABLE INI_weg RENAME TO INI");
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Stored("Taken", "StartJaar"), "2010");
}

TEST_F(clsINITest, AReleasedStoreWhoseSaveFailedDoesNotTryAndTellAgain)
{
    {
        ui::Script script;
        script.Reply(ui::vbOK);
        {
            // The store is destroyed inside the script's scope, so a second message from its
            // destructor would be counted as well. One reply is ready, for the explicit save.
            clsINI store;
            store.SetDataBase(&db);
            store.SetVariable("Tarvo4", "Zoeken", "Niveau", 3);
            Run("ALTER TABLE INI RENAME TO INI_weg");
            EXPECT_FALSE(store.SaveSettings());
        }
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text.rfind("De instellingen konden niet worden opgeslagen!\r\rMELDING : ", 0),
                  0u);
    }
    Run("ALTER TABLE INI_weg RENAME TO INI");
    // The value is lost with the store: after the reported failure the destructor made no further
    // attempt.
    EXPECT_EQ(Stored("Zoeken", "Niveau"), "<null>");
}

TEST_F(clsINITest, AReleasedStoreSavesItsChanges)
{
    {
        clsINI store;
        store.SetDataBase(&db);
        // There is no call to save: leaving this scope destroys the store, and that writes the
        // value.
        store.SetVariable("Tarvo4", "Zoeken", "Niveau", 3);
    }
    EXPECT_EQ(Stored("Zoeken", "Niveau"), "3");
}

TEST_F(clsINITest, ReadAndWriteSettingsNeedSectionAndEntry)
{
    // Without a section the read gives Empty and not the default "x"; without an entry the write
    // gives false.
    EXPECT_TRUE(ini.ReadSettings("", "Niveau", "x").IsEmpty());
    EXPECT_FALSE(ini.WriteSettings("Zoeken", "", 1));
    EXPECT_TRUE(ini.WriteSettings("Zoeken", "Niveau", 2));
    EXPECT_EQ(ini.ReadSettings("Zoeken", "Niveau", 0).ToLong(), 2);
}

TEST_F(clsINITest, LoadSettingsListsEveryRowAsSet)
{
    AddRow("Paden", "Begroting", "/p/");
    AddRow("Paden", "Initieel", "/i/");
    ini.LoadSettings();
    EXPECT_TRUE(ini.Edited());
    // Loaded rows count as set, so a save would write them all back. The 2 holds as long as
    // loading finds no rows besides the two added here.
    EXPECT_EQ(ini.PendingCount(), 2u);
    Run("UPDATE INI SET Data = 'anders'");
    // Answered from the loaded values, so the change made in the table after loading is not seen.
    EXPECT_EQ(ini.Variable("Tarvo4", "Paden", "Initieel").ToText(), "/i/");
}

TEST_F(clsINITest, ColumnLayoutsAreStoredPerGridAndViewKey)
{
    // The view key is put straight after the grid's name, so it brings its own dot:
    // "frmPlan.vsPlan" and ".Aantallen" make "frmPlan.vsPlan.Aantallen". A layout not yet stored
    // gets an empty row.
    EXPECT_EQ(ini.ReadColumns("Tarvo4", "frmPlan.vsPlan", ".Aantallen").ToText(), "");
    EXPECT_EQ(RowCount("Columns", "frmPlan.vsPlan.Aantallen"), 1);
    EXPECT_EQ(Stored("Columns", "frmPlan.vsPlan.Aantallen"), "");

    EXPECT_TRUE(ini.WriteColumns("Tarvo4", "frmPlan.vsPlan", ".Bedragen", "[sCode;Code;1200]"));
    EXPECT_TRUE(ini.SaveSettings());
    EXPECT_EQ(Stored("Columns", "frmPlan.vsPlan.Bedragen"), "[sCode;Code;1200]");
    EXPECT_EQ(ini.ReadColumns("Tarvo4", "frmPlan.vsPlan", ".Aantallen").ToText(), "");
}

TEST_F(clsINITest, AGridIsKnownByItsWindowAndItsName)
{
    QWidget window;
    window.setObjectName("frmZoeken");
    // The frame has no name and stands between grid and window. It must not show up in the result:
    // the name is taken from the window and not from the direct parent.
    auto* frame = new QFrame(&window);
    auto* grid = new QWidget(frame);
    grid->setObjectName("vsResultaat");
    EXPECT_EQ(clsINI::GridID(*grid), "frmZoeken.vsResultaat");
}

TEST_F(clsINITest, WithoutADatabaseAGuardedReadAsksAndGivesEmpty)
{
    clsINI store;
    ui::Script script;
    // The read without a database opens an error dialog; leaving the procedure there makes it
    // return Empty instead of passing the error on to the caller.
    script.Window([](QDialog& dialog) { dialog.findChild<QPushButton*>("cmdExitProc")->click(); });
    EXPECT_TRUE(store.ReadColumns("Tarvo4", "frmPlan.vsPlan", "").IsEmpty());
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(clsINITest, APositionIsStoredAndReadUnderTheWindowsName)
{
    QWidget window;
    window.setObjectName("frmZoeken");
    // Positions are stored in twips. At 96 dots per inch a pixel is 15 twips, so 1500 becomes 100
    // pixels.
    window.move(Twips::ToPixels(1500), Twips::ToPixels(3000));
    window.resize(Twips::ToPixels(6000), Twips::ToPixels(4500));
    std::string entry;
    // The read also fills in entry with the window's name, under which WritePosition stores the
    // place later.
    ini.ReadPosition(window, entry);  // a missing row gets the current placement
    EXPECT_EQ(entry, "frmZoeken");
    EXPECT_EQ(Stored("Position", "frmZoeken"), FormPosition::Of(window));

    window.move(0, 0);
    ini.WritePosition(window, entry);
    EXPECT_TRUE(ini.SaveSettings());
    // The stored text is left, top, width, height and a last number, with bars between them. The
    // size is worked out from the window as it is now, because going from twips to whole pixels
    // can round it.
    EXPECT_EQ(Stored("Position", "frmZoeken"), "0|0|" + std::to_string(Twips::FromPixels(window.width())) + "|" +
                                                   std::to_string(Twips::FromPixels(window.height())) + "|0");
}

TEST_F(clsINITest, ADamagedPositionLeavesTheWindowAsItIs)
{
    // The first part is not a number and there are three parts instead of five. Nothing of it may
    // be used, so both place and size stay.
    AddRow("Position", "frmEdit", "abc|1|2");
    QWidget window;
    window.setObjectName("frmEdit");
    window.move(40, 50);
    window.resize(300, 200);
    std::string entry;
    ini.ReadPosition(window, entry);
    EXPECT_EQ(window.pos(), QPoint(40, 50));
    EXPECT_EQ(window.size(), QSize(300, 200));
}

TEST_F(clsINITest, APlaceOffEveryScreenIsBroughtBackButStaysStored)
{
    // The window would lie wholly to the left of and above the screen, where the user could not
    // reach it.
    AddRow("Position", "frmZoeken", "-48000|-48000|3000|1500|0");
    QWidget window;
    window.setObjectName("frmZoeken");
    std::string entry;
    ini.ReadPosition(window, entry);
    EXPECT_GE(window.x(), 0);
    EXPECT_GE(window.y(), 0);
    // Bringing the window back is not a change of the setting, so this save leaves the stored
    // place alone and it can be used again when it lies on a screen.
    ini.SaveSettings();
    EXPECT_EQ(Stored("Position", "frmZoeken"), "-48000|-48000|3000|1500|0");
}
