/*
 * Opens, closes and recovers plans through one ProgramPlans object, checking both what it reports
 * and which files remain on disk. An opened plan runs on a working database of its own, which
 * exists until the plan closes, and recovery starts from such a file left in the temporary folder.
 * Where a test makes a ui::Script, replies are queued on it before the call that asks, and the
 * texts shown can be read back afterwards.
 */
#include "plan/ProgramPlans.h"

#include "frame/Global.h"
#include "plan/PlanDocumentFixture.h"

#include "QebFunc/Files.h"

#include <QComboBox>

#include <filesystem>
#include <fstream>

namespace {

using testing_support::PlanDocumentTest;

// The open plans as the main window reaches them, over the program's own
// services.
class ProgramPlansTest : public PlanDocumentTest {
protected:
    ProgramPlansTest()
    {
        Global::SetSettings(&mainSettings);
        Global::SetTemplatePath(plan.TemplatePath());
    }
    // This body runs before the plans member is destroyed, so a plan still open here would be torn
    // down without settings. The tests that open a plan close it themselves first.
    ~ProgramPlansTest() override
    {
        Global::SetSettings(nullptr);
        Global::SetTemplatePath({});
    }
    ProgramPlans plans;
};

TEST_F(ProgramPlansTest, AnOpenedPlanIsListedAndClosesWithTheRest)
{
    ui::Script quiet;
    ASSERT_TRUE(plans.OpenPlan(plan.Path()));
    const std::vector<FramePlan*> open = plans.Plans();
    ASSERT_EQ(open.size(), 1u);
    // Copied out because the path is still needed after CloseAll, when the frame pointer can no
    // longer be relied on.
    const std::string working = open[0]->WorkingDatabase();
    EXPECT_TRUE(std::filesystem::exists(working));
    // Looks the plan up by its working path, not the opened file's, and in capitals, so the
    // comparison has to ignore case.
    EXPECT_TRUE(plans.IsOpen(QString::fromStdString(working).toUpper().toStdString()));
    EXPECT_EQ(open[0]->ViewMode(), -2);
    ASSERT_NE(open[0]->DataBase(), nullptr);

    EXPECT_TRUE(plans.CloseAll());
    EXPECT_TRUE(plans.Plans().empty());
    EXPECT_FALSE(std::filesystem::exists(working));
}

TEST_F(ProgramPlansTest, TheViewSelectorOffersAmountsQuantitiesAndEverySortViewByName)
{
    // Written before OpenPlan, since the open plan reads its own working database.
    plan.Run("INSERT INTO SorteerBeeld (ID_Beeld, sOmschrijving) VALUES (40, 'Per fase'), (20, 'Bouwdeel')");
    ui::Script quiet;
    ASSERT_TRUE(plans.OpenPlan(plan.Path()));
    QComboBox selector;
    plans.Plans()[0]->ReadViewModes(selector);
    // Two fixed entries and the two rows inserted above make 4. More are allowed, so the sort
    // views are found by text below, not by index.
    ASSERT_GE(selector.count(), 4);
    EXPECT_EQ(selector.itemText(0), "Bedragen");
    EXPECT_EQ(selector.itemData(0).toLongLong(), -2);
    EXPECT_EQ(selector.itemText(1), "Aantallen");
    EXPECT_EQ(selector.itemData(1).toLongLong(), -1);
    QStringList sorted;
    // Starts at 2 because the fixed entries stay in front unsorted: "Bedragen" precedes
    // "Aantallen".
    for (int i = 2; i < selector.count(); ++i) sorted << selector.itemText(i);
    QStringList byName = sorted;
    byName.sort(Qt::CaseInsensitive);
    EXPECT_EQ(sorted, byName);
    const int bouwdeel = selector.findText("Gesorteerd - Bouwdeel");
    // findText gives -1 for a missing text, so this bound rules out both absence and a match among
    // the fixed entries.
    ASSERT_GE(bouwdeel, 2);
    EXPECT_EQ(selector.itemData(bouwdeel).toLongLong(), 20);
    EXPECT_EQ(selector.itemData(selector.findText("Gesorteerd - Per fase")).toLongLong(), 40);
    plans.CloseAll();
}

TEST_F(ProgramPlansTest, AMissingFileDoesNotOpen)
{
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_FALSE(plans.OpenPlan(plan.Folder() + "/weg.mjp"));
    EXPECT_TRUE(plans.Plans().empty());
}

}  // namespace

TEST_F(ProgramPlansTest, ARecoveredPlanCountsAsChangedAndClosingAsksToSave)
{
    const std::string leftOver = Files::DirInfo(Files::diTempFile, "Kw4");
    // QFile::copy refuses to overwrite, so the file already standing at this path has to go first.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(leftOver)));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(plan.Path()), QString::fromStdString(leftOver)));
    ASSERT_TRUE(plans.Recoverable(leftOver));
    ui::Script script;
    ASSERT_TRUE(plans.RecoverPlan(leftOver));
    ASSERT_EQ(plans.Plans().size(), 1u);
    auto recovered = std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan());
    // The recovered plan need not be the active one. Dereferencing begin() relies on the size
    // check above.
    if (!recovered) recovered = std::dynamic_pointer_cast<clsPlan>(*Begrotingen().begin());
    ASSERT_TRUE(recovered);
    EXPECT_TRUE(recovered->Edited());

    // Cancel keeps the plan and its working copy; the work is not thrown away.
    script.Reply(ui::vbCancel);
    EXPECT_FALSE(plans.CloseAll());
    // Index 0 also shows that RecoverPlan itself raised no message, as the script was already
    // listening then.
    EXPECT_EQ(script.Messages().at(0).text, "De begroting '<nog niet opgeslagen>' is gewijzigd, wilt U deze opslaan?");
    EXPECT_TRUE(std::filesystem::exists(leftOver));
    // The cancelled close left the plan open and changed, so closing asks again; No lets it close.
    script.Reply(ui::vbNo);
    EXPECT_TRUE(plans.CloseAll());
}

TEST_F(ProgramPlansTest, OnlySoundPlanDatabasesAreOfferedForRecovery)
{
    const std::string folder = Files::DirInfo(Files::diTempDir);
    const std::string sound = folder + "Kw4AAA1.tmp";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(plan.Path()), QString::fromStdString(sound)));
    const std::string damaged = folder + "Kw4AAA2.tmp";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(plan.Path()), QString::fromStdString(damaged)));
    testing_support::DamagePage(damaged, "Element");
    const std::string empty = folder + "Kw4AAA3.tmp";
    std::ofstream(empty).flush();
    // A working database, but without a plan's tables.
    const std::string foreign = folder + "Kw4AAA4.tmp";
    ado::Connection::CreateDatabase(foreign);
    testing_support::Run(foreign, "CREATE TABLE Anders (x)");
    const std::string text = folder + "Kw4AAA5.tmp";
    std::ofstream(text) << "geen database";
    const std::string badVersion = folder + "Kw4AAA6.tmp";
    // Sound apart from its version, so only the text 'abc' in that entry can make it
    // unrecoverable.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(plan.Path()), QString::fromStdString(badVersion)));
    testing_support::Run(badVersion, "UPDATE INI SET Data = 'abc' WHERE [User] = 'Tarvo4' AND Section = 'Database' "
                                     "AND Entry = 'Versie'");

    // Only the empty file, whose making was cut off, held no work.
    struct Case {
        const std::string& file;
        bool recoverable;
        bool holdsWork;
    } cases[] = {{sound, true, true}, {damaged, false, true}, {empty, false, false}, {foreign, false, true},
                 {text, false, true}, {badVersion, false, true}};
    for (const Case& c : cases) {
        // Read before and after both calls, so a check that altered the file it inspects would
        // fail.
        const std::string before = Text(c.file);
        EXPECT_EQ(plans.Recoverable(c.file), c.recoverable) << c.file;
        EXPECT_EQ(plans.HoldsWork(c.file), c.holdsWork) << c.file;
        EXPECT_EQ(Text(c.file), before) << c.file;
    }
}
