/*
 * Runs PlanCopy::CopyDatabase on plans built by PlanFixture and compares the tables of source and
 * destination through Snapshot, which reads the columns that a second database file lists. An
 * empty destination lets the copy choose its own name in the temporary folder, where TempFolder
 * then shows what is left behind; a filled one is used as given. The failure tests compare raw
 * file bytes instead, to show that neither the source nor an existing destination was touched.
 * ui::Script takes the place of the user for the messages.
 */
#include "plan/PlanCopy.h"

#include "plan/PlanFixture.h"
#include "plan/PlanUpgrade.h"
#include "platform/ui/Script.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fstream>

using testing_support::PlanFixture;
using testing_support::TempFolder;

namespace {

// A copy of the fixture's file as it stands, to read column lists from.
std::string Shape(const PlanFixture& plan)
{
    // Has to be taken before the plan is copied, since that raises the plan file and the old
    // column lists would be lost.
    const std::string shape = plan.File("vorm.mjp");
    // QFile::copy refuses to overwrite, so a leftover file would make the next line fail.
    QFile::remove(QString::fromStdString(shape));
    EXPECT_TRUE(QFile::copy(QString::fromStdString(plan.Path()), QString::fromStdString(shape)));
    return shape;
}

std::string Text(const std::string& path)
{
    // Binary mode keeps every byte as stored. A file that can't be opened reads as an empty text,
    // so a missing source compares equal before and after.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(PlanCopyTest, PlansOfEveryVersionCopyWithEveryRow)
{
    for (int version = 1; version <= 6; ++version) {
        SCOPED_TRACE(version);
        // A new folder for each version, so that the file list below holds the output of this
        // round alone.
        TempFolder temp;
        PlanFixture plan(version);
        const std::string shape = Shape(plan);
        const auto before = testing_support::Snapshot(plan.Path(), shape);
        std::string destination;
        ui::Script quiet;
        ASSERT_EQ(PlanCopy::CopyDatabase(plan.TemplatePath(), plan.Path(), destination), PlanCopy::crDone);
        EXPECT_EQ(destination.find(temp.Path()), 0u);
        // Files() gives bare names, so the folder is cut off after the last slash. The copy must
        // be the only file there; a scratch file left over would make the list longer.
        EXPECT_EQ(temp.Files(), std::vector<std::string>{destination.substr(destination.rfind('/') + 1)});
        // The plan file itself was raised, and the copy holds exactly its rows.
        EXPECT_EQ(testing_support::Setting(plan.Path(), "Database", "Versie"), "6");
        // Taken after the copy, when the source has been upgraded too, so both sides can be read
        // with the template's columns.
        const auto source = testing_support::Snapshot(plan.Path(), plan.TemplatePath());
        EXPECT_EQ(testing_support::Snapshot(destination, plan.TemplatePath()), source);
        const auto copied = testing_support::Snapshot(destination, shape);
        for (const auto& [table, rows] : before) {
            // The upgrade itself changes these two tables, so only their row counts are checked
            // below.
            if (table == "INI" || table == "Niveau") continue;
            EXPECT_EQ(copied.at(table), rows) << table;
        }
        // Raising version 1 adds one row to INI and one to Niveau; from versions 2 to 6 both
        // counts stay the same.
        EXPECT_EQ(copied.at("INI").size(), before.at("INI").size() + (version == 1 ? 1 : 0));
        EXPECT_EQ(copied.at("Niveau").size(), before.at("Niveau").size() + (version == 1 ? 1 : 0));
    }
}

TEST(PlanCopyTest, ColumnsAreMatchedByNameNotByPlace)
{
    TempFolder temp;
    PlanFixture plan(6);
    // Only the source gets the reversed order. A copy that went by position would put values in
    // the wrong columns of Koppel and Element.
    plan.ReverseColumns("Koppel");
    plan.ReverseColumns("Element");
    std::string destination;
    ui::Script quiet;
    ASSERT_EQ(PlanCopy::CopyDatabase(plan.TemplatePath(), plan.Path(), destination), PlanCopy::crDone);
    EXPECT_EQ(testing_support::Snapshot(destination, plan.TemplatePath()),
              testing_support::Snapshot(plan.Path(), plan.TemplatePath()));
    // The destination keeps the template's column order, whatever the source had.
    EXPECT_EQ(testing_support::ColumnsOf(destination, "Koppel").front(), "ID_Parent");
}

TEST(PlanCopyTest, RowsTheTemplateCarriesAreNotDoubled)
{
    TempFolder temp;
    PlanFixture plan(6);
    // The plan has a Versie row of its own, so inserting source rows blindly would leave two.
    testing_support::Run(plan.TemplatePath(),
                         "INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Database', 'Versie', '6')");
    std::string destination;
    ui::Script quiet;
    ASSERT_EQ(PlanCopy::CopyDatabase(plan.TemplatePath(), plan.Path(), destination), PlanCopy::crDone);
    EXPECT_EQ(testing_support::Value(destination, "SELECT COUNT(*) FROM INI WHERE Entry = 'Versie'"), "1");
}

TEST(PlanCopyTest, FailuresAreToldAndLeaveNoFileBehind)
{
    struct Case {
        const char* name;
        std::function<std::string(PlanFixture&)> source;  // the source path to copy
        int code;
        std::string message;  // the start of the one message
    };
    // Each source function damages a fresh version 6 plan, or its template, and returns the path
    // to copy. Messages are given only up to where they begin to vary.
    const Case cases[] = {
        {"missing", [](PlanFixture& p) { return p.File("weg.mjp"); }, PlanCopy::crSourceMissing,
         "Het bronbestand '"},
        {"not a database",
         [](PlanFixture& p) {
             std::ofstream(p.File("tekst.mjp")) << "Dit is geen database.";
             return p.File("tekst.mjp");
         },
         PlanCopy::crSourceNotOpened, "Kan de brondatabase niet openen!\r\rMELDING : "},
        {"not a plan",
         [](PlanFixture& p) {
             // Without Element the file is refused on opening as no plan, whereas the missing Jaar
             // further down is noticed only during the copying and gives crFailed.
             testing_support::Run(p.Path(), "DROP TABLE Element");
             return p.Path();
         },
         PlanCopy::crSourceNotOpened, "Kan de brondatabase niet openen!\r\rMELDING : Het bestand '"},
        {"newer version",
         [](PlanFixture& p) {
             // One above version 6, the version that upgrades end at.
             p.SetVersionRow("7");
             return p.Path();
         },
         PlanCopy::crSourceNotOpened, "De begroting '"},
        {"a table missing",
         [](PlanFixture& p) {
             testing_support::Run(p.Path(), "DROP TABLE Jaar");
             return p.Path();
         },
         PlanCopy::crFailed, "Er is een fout opgetreden bij het kopiëren van de database!\r\rMELDING : De tabel 'Jaar'"},
        {"a row refused",
         [](PlanFixture& p) {
             // Two rows with one key: the template's key refuses the second.
             testing_support::Run(p.Path(), "CREATE TABLE E2 AS SELECT * FROM Eenheid");
             // CREATE TABLE AS takes over the rows but not the key, so the rebuilt Eenheid accepts
             // a second row 32.
             testing_support::Run(p.Path(), "DROP TABLE Eenheid");
             testing_support::Run(p.Path(), "ALTER TABLE E2 RENAME TO Eenheid");
             testing_support::Run(p.Path(), "INSERT INTO Eenheid VALUES (32, 'dubbel')");
             return p.Path();
         },
         PlanCopy::crFailed, "Er is een fout opgetreden bij het kopiëren van de database!"},
        {"template missing",
         [](PlanFixture& p) {
             QFile::remove(QString::fromStdString(p.TemplatePath()));
             return p.Path();
         },
         PlanCopy::crTemplateNotCopied, "Kan de database-template niet kopiëren!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        PlanFixture plan(6);
        // Runs before the bytes are read, because the function may alter the file; the later
        // comparison then covers the copy alone.
        const std::string source = c.source(plan);
        const std::string before = Text(source);
        std::string destination;
        ui::Script script;
        script.Reply(ui::vbOK);
        EXPECT_EQ(PlanCopy::CopyDatabase(plan.TemplatePath(), source, destination), c.code);
        ASSERT_EQ(script.Messages().size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(script.Messages()[0].text.rfind(c.message, 0), 0u) << script.Messages()[0].text;
        EXPECT_EQ(script.Messages()[0].Icon(), ui::vbCritical);
        // The name made for the copy stays in the variable; no file does.
        EXPECT_FALSE(destination.empty());
        EXPECT_TRUE(temp.Files().empty());
        EXPECT_EQ(Text(source), before);
    }
}

TEST(PlanCopyTest, AFailedCopyLeavesAnExistingDestinationAsItWas)
{
    TempFolder temp;
    PlanFixture plan(6);
    PlanFixture other(6, "Ander.mjp");
    // The source still opens, so the copy fails halfway, at a point where a careless one might
    // already have replaced the destination.
    testing_support::Run(plan.Path(), "DROP TABLE Jaar");
    std::string destination = other.Path();
    const std::string before = Text(destination);
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_EQ(PlanCopy::CopyDatabase(plan.TemplatePath(), plan.Path(), destination), PlanCopy::crFailed);
    EXPECT_EQ(Text(destination), before);
    // The exact list also rules out a half-written file beside the destination.
    EXPECT_EQ(testing_support::FilesIn(other.Folder()), (std::vector<std::string>{"Ander.mjp", "Template.mjd"}));
}

TEST(PlanCopyTest, AReadOnlyPlanIsUpgradedInItsCopyOnly)
{
    TempFolder temp;
    PlanFixture plan(1);
    const std::string before = Text(plan.Path());
    // Version 1 needs an upgrade that can't be written to this file, so it has to happen in a
    // scratch copy.
    QFile::setPermissions(QString::fromStdString(plan.Path()), QFileDevice::ReadOwner);
    std::string destination;
    ui::Script quiet;
    ASSERT_EQ(PlanCopy::CopyDatabase(plan.TemplatePath(), plan.Path(), destination), PlanCopy::crDone);
    EXPECT_EQ(Text(plan.Path()), before);
    EXPECT_EQ(testing_support::Setting(destination, "Database", "Versie"), "6");
    EXPECT_EQ(testing_support::Value(destination, "SELECT COUNT(*) FROM Niveau WHERE nType = 5"), "1");
    EXPECT_EQ(testing_support::Value(destination, "SELECT COUNT(*) FROM Element"), "5");
    EXPECT_EQ(temp.Files().size(), 1u);  // the copy alone; the scratch upgrade is gone
}

TEST(PlanCopyTest, NamesWithApostrophesAndBlanks)
{
    TempFolder temp;
    // An apostrophe would end a quoted SQL text early if the path were pasted in unescaped, so
    // both source and destination have one.
    PlanFixture plan(4, "Plan van 't Hof (deel 2).mjp");
    std::string destination = plan.File("Kopie van 't Hof.mjp");
    ui::Script quiet;
    ASSERT_EQ(PlanCopy::CopyDatabase(plan.TemplatePath(), plan.Path(), destination), PlanCopy::crDone);
    EXPECT_EQ(testing_support::Value(destination, "SELECT COUNT(*) FROM Element"), "5");
    // This source is writable, so unlike the read-only plan it is itself raised from version 4 to
    // 6.
    EXPECT_EQ(testing_support::Setting(plan.Path(), "Database", "Versie"), "6");
}
