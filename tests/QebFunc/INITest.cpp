/*
 * Runs the settings store and the window positions against a temporary database holding one INI
 * table. Settings are written and read back by user, section and entry. Positions go through the
 * same rows: SavePosition turns a window into one text under the section Position, and
 * LoadPosition turns that text back into a place and size. Each test builds its own database, so
 * no rows carry over.
 */
#include "QebFunc/ADO.h"
#include "QebFunc/INI.h"
#include "QebFunc/Twips.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QMainWindow>

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

TestDatabase SettingsDatabase()
{
    return TestDatabase({"CREATE TABLE INI ([User] TEXT(50), [Section] TEXT(50), [Entry] TEXT(100), [Data] MEMO)"});
}

long Rows(TestDatabase& db)
{
    // The -1 is the fallback, so a failed count cannot pass for an empty table.
    return ADO::TableValue(db.Connection(), "SELECT COUNT(*) AS n FROM INI", "n", -1).ToLong();
}

std::string Stored(TestDatabase& db, const std::string& user, const std::string& entry)
{
    // The final false keeps this lookup from adding a row itself; a missing entry reads as "geen".
    return INI::ReadSetting(db.Connection(), user, "Position", entry, "geen", false).ToText();
}

// A sizable window with minimize and maximize buttons.
struct SizableWindow : QDialog {
    SizableWindow()
    {
        // The blanks around the name are deliberate: the tests find the row under "frmVenster", so
        // the name has to be trimmed before it becomes the entry.
        setObjectName(" frmVenster ");
        setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        setMinimumSize(50, 40);
        // All measures here are multiples of 15 twips, which is one pixel at 96 dots per inch, so
        // they survive the trip to pixels and back: 900 becomes 60 and then 900 again.
        move(Twips::ToPixels(900), Twips::ToPixels(600));
        resize(Twips::ToPixels(4500), Twips::ToPixels(3000));
    }
};

}  // namespace

TEST(INITest, SettingsGoStraightToTheTable)
{
    TestDatabase db = SettingsDatabase();
    EXPECT_EQ(INI::ReadSetting(db.Connection(), "Tarvo4", "Beeld", "Verhouding", 50, false).ToLong(), 50);
    EXPECT_EQ(Rows(db), 0);
    // Without the final false, a missing setting is stored with its default, so the count goes
    // from 0 to 1.
    EXPECT_EQ(INI::ReadSetting(db.Connection(), "Tarvo4", " Beeld ", "Verhouding", 50).ToLong(), 50);
    EXPECT_EQ(Rows(db), 1);
    EXPECT_TRUE(INI::WriteSetting(db.Connection(), "Tarvo4", "Beeld", "Verhouding", 30));
    EXPECT_EQ(INI::ReadSetting(db.Connection(), "Tarvo4", "beeld", "verhouding", 50).ToText(), "30");
    EXPECT_EQ(INI::ReadSetting(db.Connection(), "Ander", "Beeld", "Verhouding", 70, false).ToLong(), 70);

    auto table = ADO::DataSet(db.Connection(), "SELECT * FROM INI", ado::adOpenDynamic, ado::adLockOptimistic);
    // The apostrophe would end a quoted SQL text early if it were pasted in unescaped.
    EXPECT_TRUE(INI::WriteSetting(*table, "Tarvo4", "Paden", "Begroting", "/data/o'Neil"));
    EXPECT_EQ(INI::ReadSetting(db.Connection(), "Tarvo4", "Paden", "Begroting", "").ToText(), "/data/o'Neil");
}

TEST(INITest, LoadPositionOfAWindowWithoutARowStoresWhereItIs)
{
    TestDatabase db = SettingsDatabase();
    SizableWindow window;
    const QPoint place = window.pos();
    INI::LoadPosition(db.Connection(), "Jan", window);
    EXPECT_EQ(window.pos(), place);
    EXPECT_EQ(Stored(db, "Jan", "frmVenster"), "900|600|4500|3000|0");
}

TEST(INITest, SaveThenLoadReturnsTheWindowForThatUser)
{
    TestDatabase db = SettingsDatabase();
    SizableWindow window;
    INI::SavePosition(db.Connection(), "Jan", window);
    // Moving the window away first means that Jan's values can come back only from Jan's row.
    window.move(Twips::ToPixels(3000), Twips::ToPixels(3000));
    window.resize(Twips::ToPixels(2010), Twips::ToPixels(2010));
    INI::SavePosition(db.Connection(), "Piet", window);

    INI::LoadPosition(db.Connection(), "Jan", window);
    EXPECT_EQ(window.pos(), QPoint(Twips::ToPixels(900), Twips::ToPixels(600)));
    EXPECT_EQ(window.size(), QSize(Twips::ToPixels(4500), Twips::ToPixels(3000)));
    EXPECT_EQ(Stored(db, "Piet", "frmVenster"), "3000|3000|2010|2010|0");
}

TEST(INITest, MissingPartsReadAsNothing)
{
    TestDatabase db = SettingsDatabase();
    INI::WriteSetting(db.Connection(), "Jan", "Position", "frmVenster", "100|200");
    SizableWindow window;
    INI::LoadPosition(db.Connection(), "Jan", window);
    EXPECT_EQ(window.pos(), QPoint(Twips::ToPixels(100), Twips::ToPixels(200)));
    EXPECT_EQ(window.size(), window.minimumSize());  // the smallest size it allows

    QDialog fixed;  // a fixed dialog takes its place alone
    fixed.setObjectName("frmVast");
    fixed.setFixedSize(200, 100);
    // The parts are left, top, width, height and state. The unreadable "x" counts as 0, and the
    // size and the state 2 are ignored because the dialog is fixed.
    INI::WriteSetting(db.Connection(), "Jan", "Position", "frmVast", "1500|x|9000|9000|2");
    INI::LoadPosition(db.Connection(), "Jan", fixed);
    EXPECT_EQ(fixed.pos(), QPoint(Twips::ToPixels(1500), 0));
    EXPECT_EQ(fixed.size(), QSize(200, 100));
    EXPECT_FALSE(fixed.windowState() & Qt::WindowMaximized);
}
