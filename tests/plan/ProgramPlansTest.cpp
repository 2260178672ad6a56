#include "plan/ProgramPlans.h"

#include "frame/Global.h"
#include "plan/PlanDocumentFixture.h"

#include <QComboBox>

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
    const std::string working = open[0]->WorkingDatabase();
    EXPECT_TRUE(std::filesystem::exists(working));
    EXPECT_TRUE(plans.IsOpen(QString::fromStdString(working).toUpper().toStdString()));
    EXPECT_EQ(open[0]->ViewMode(), -2);
    ASSERT_NE(open[0]->DataBase(), nullptr);

    EXPECT_TRUE(plans.CloseAll());
    EXPECT_TRUE(plans.Plans().empty());
    EXPECT_FALSE(std::filesystem::exists(working));
}

TEST_F(ProgramPlansTest, TheViewSelectorOffersAmountsQuantitiesAndEverySortViewByName)
{
    plan.Run("INSERT INTO SorteerBeeld (ID_Beeld, sOmschrijving) VALUES (40, 'Per fase'), (20, 'Bouwdeel')");
    ui::Script quiet;
    ASSERT_TRUE(plans.OpenPlan(plan.Path()));
    QComboBox selector;
    plans.Plans()[0]->ReadViewModes(selector);
    ASSERT_GE(selector.count(), 4);
    EXPECT_EQ(selector.itemText(0), "Bedragen");
    EXPECT_EQ(selector.itemData(0).toLongLong(), -2);
    EXPECT_EQ(selector.itemText(1), "Aantallen");
    EXPECT_EQ(selector.itemData(1).toLongLong(), -1);
    QStringList sorted;
    for (int i = 2; i < selector.count(); ++i) sorted << selector.itemText(i);
    QStringList byName = sorted;
    byName.sort(Qt::CaseInsensitive);
    EXPECT_EQ(sorted, byName);
    const int bouwdeel = selector.findText("Gesorteerd - Bouwdeel");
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
