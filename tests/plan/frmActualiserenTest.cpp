#include "plan/frmActualiseren.h"

#include "editing/clsUndoList.h"
#include "plan/PlanDocumentFixture.h"
#include "plan/clsPlan.h"
#include "platform/ui/Script.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The price update on a fixture plan, against a second database standing in
// for the library (the same schema as a plan's for the Element table).
class frmActualiserenTest : public testing_support::PlanDocumentTest {
protected:
    void SetUp() override
    {
        // Plan: actions A1 (price 5, quantity 2.5), A2 (no quantity), A3 (equal
        // price), A4 (not in the library) and computed A5 with a child.
        plan.Run("DELETE FROM Koppel WHERE ID_Parent > 1");
        AddPlanElement(101, "A1", "5", "2.5", 0);
        AddPlanElement(102, "A2", "5", "NULL", 0);
        AddPlanElement(103, "A3", "7", "1", 0);
        AddPlanElement(104, "A4", "5", "1", 0);
        AddPlanElement(105, "A5", "5", "1", 1);
        plan.Run("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType) VALUES (105, 2, 104, 2)");
        document = Open(plan.Path());
        ASSERT_TRUE(document);
        libraryDb = settingsDir.filePath("lib.mjd").toStdString();
        QFile::copy(QString::fromStdString(plan.TemplatePath()), QString::fromStdString(libraryDb));
        QFile::setPermissions(QString::fromStdString(libraryDb), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        library.SetConnectionString(libraryDb);
        for (const auto& [id, code, price] : {std::tuple{1, "a1", 10.0}, {2, "A2", 8.0}, {3, "A3", 7.0}, {4, "A5", 9.0}})
            library.Execute("INSERT INTO Element (ID_Element, nType, sCode, dPrijs) VALUES (?, 2, ?, ?)",
                            {id + 1000, code, price});
    }

    void AddPlanElement(int id, const std::string& code, const std::string& price, const std::string& amount,
                        int computed)
    {
        plan.Run("INSERT INTO Element (ID_Element, nType, sCode, dPrijs, dAantal, bBerekend) VALUES (" +
                 std::to_string(id) + ", 2, '" + code + "', " + price + ", " + amount + ", " +
                 std::to_string(computed) + ")");
        plan.Run("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType) VALUES (1, -1, " +
                 std::to_string(id) + ", 2)");
    }

    std::string PlanValue(const std::string& sql)
    {
        return document->DataBase().TableValue(sql, "v", std::string("<none>")).ToText();
    }

    std::shared_ptr<clsPlan> document;
    clsDataBase library;
    std::string libraryDb;
};

TEST_F(frmActualiserenTest, ListsDifferingPricesAndReplacesThemInOneUndoGroup)
{
    frmActualiseren dialog(*document, library);
    dialog.KindBox(2).click();
    QTreeWidgetItem* category = dialog.CategoryNode(2);
    ASSERT_NE(category, nullptr);
    ASSERT_EQ(category->childCount(), 2);  // A1 and A2; A3 equal, A4 unknown, A5 computed with a child
    EXPECT_TRUE(category->child(0)->text(0).startsWith("A1  ->  "));

    // Unticking removes the kind; ticking again lists it anew.
    dialog.KindBox(2).click();
    EXPECT_EQ(dialog.CategoryNode(2), nullptr);
    dialog.KindBox(2).click();
    ASSERT_EQ(dialog.CategoryNode(2)->childCount(), 2);

    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_EQ(dialog.DoReplace(), 2);
    EXPECT_EQ(script.Messages().at(0).text, "Er zijn 2 prijzen geactualiseerd.");
    EXPECT_EQ(PlanValue("SELECT dPrijs AS v FROM Element WHERE ID_Element = 101"), "10");
    EXPECT_EQ(PlanValue("SELECT dKosten AS v FROM Element WHERE ID_Element = 101"), "25");
    EXPECT_EQ(PlanValue("SELECT dPrijs AS v FROM Element WHERE ID_Element = 102"), "8");

    // One undo takes the whole replace back.
    document->Undo().Undo();
    EXPECT_EQ(PlanValue("SELECT dPrijs AS v FROM Element WHERE ID_Element = 101"), "5");
    EXPECT_EQ(PlanValue("SELECT dPrijs AS v FROM Element WHERE ID_Element = 102"), "5");
}

// A library price with a half beyond two decimals enters the plan as a typed
// price does and as the library window shows it: by its decimal figure, a
// half away from zero. A plan price that already is that rounded price is not
// listed.
TEST_F(frmActualiserenTest, ALibraryPriceOnTheHalfIsRoundedAsATypedPrice)
{
    const std::pair<double, const char*> cases[] = {
        {2.585, "2.59"}, {1.045, "1.05"}, {0.125, "0.13"}, {10.005, "10.01"}, {2.485, "2.49"}};
    for (const auto& [libraryPrice, planPrice] : cases) {
        library.Execute("UPDATE Element SET dPrijs = ? WHERE sCode = 'a1'", {libraryPrice});
        frmActualiseren dialog(*document, library);
        dialog.KindBox(2).click();
        ASSERT_NE(dialog.CategoryNode(2), nullptr);
        ASSERT_TRUE(dialog.CategoryNode(2)->child(0)->text(0).startsWith("A1  ->  ")) << libraryPrice;
        ui::Script script;
        script.Reply(ui::vbOK);
        dialog.DoReplace();
        EXPECT_EQ(std::stod(PlanValue("SELECT dPrijs AS v FROM Element WHERE ID_Element = 101")), std::stod(planPrice))
            << libraryPrice;
        frmActualiseren again(*document, library);
        again.KindBox(2).click();
        const QTreeWidgetItem* listed = again.CategoryNode(2);
        EXPECT_TRUE(!listed || listed->childCount() == 0 || !listed->child(0)->text(0).startsWith("A1  ->  "))
            << libraryPrice << " listed again";
    }
}

// The list shows a price as the grids and the library window show it; a plan
// price that shows as the library's price (2,585 beside 2,585, both 2,59) is
// no change and is not listed.
TEST_F(frmActualiserenTest, TheListShowsPricesAsTheWindowsDoAndLeavesOutWhatShowsTheSame)
{
    library.Execute("UPDATE Element SET dPrijs = 2.485 WHERE sCode = 'a1'");
    library.Execute("UPDATE Element SET dPrijs = 2.585 WHERE sCode = 'A3'");
    document->DataBase().Execute("UPDATE Element SET dPrijs = 2.585 WHERE ID_Element = 103");
    document->DataBase().Execute("UPDATE Element SET dPrijs = 1234.565 WHERE ID_Element = 102");
    frmActualiseren dialog(*document, library);
    dialog.KindBox(2).click();
    QTreeWidgetItem* category = dialog.CategoryNode(2);
    ASSERT_NE(category, nullptr);
    QStringList lines;
    for (int i = 0; i < category->childCount(); ++i) lines << category->child(i)->text(0);
    EXPECT_EQ(lines.join(" / ").toStdString(), "A1  ->  5.00 wordt 2.49 / A2  ->  1,234.57 wordt 8.00");
}

TEST_F(frmActualiserenTest, ThePriceListedIsThePriceWrittenWhateverTheLibraryHoldsByThen)
{
    frmActualiseren dialog(*document, library);
    dialog.KindBox(2).click();
    ASSERT_EQ(dialog.CategoryNode(2)->childCount(), 2);
    EXPECT_TRUE(dialog.CategoryNode(2)->child(0)->text(0).endsWith(" wordt 10.00"));
    // Meanwhile the library's price changes, and A2 goes from it.
    library.Execute("UPDATE Element SET dPrijs = 120 WHERE sCode = 'a1'");
    library.Execute("DELETE FROM Element WHERE sCode = 'A2'");

    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_EQ(dialog.DoReplace(), 2);
    EXPECT_EQ(PlanValue("SELECT dPrijs AS v FROM Element WHERE ID_Element = 101"), "10");
    EXPECT_EQ(PlanValue("SELECT dKosten AS v FROM Element WHERE ID_Element = 101"), "25");
    EXPECT_EQ(PlanValue("SELECT dPrijs AS v FROM Element WHERE ID_Element = 102"), "8");
}

TEST_F(frmActualiserenTest, NothingTickedReplacesNothing)
{
    frmActualiseren dialog(*document, library);
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_EQ(dialog.DoReplace(), 0);
    EXPECT_EQ(script.Messages().at(0).text, "Er zijn geen prijzen geactualiseerd!");
    EXPECT_EQ(PlanValue("SELECT dPrijs AS v FROM Element WHERE ID_Element = 101"), "5");
}

}  // namespace
