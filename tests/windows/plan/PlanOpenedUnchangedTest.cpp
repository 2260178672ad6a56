// A plan that is opened and only looked at is not changed: setting up its
// views (the sort-code columns, a view without a stored layout) marks
// nothing, and closing it asks no question.
#include "windows/plan/PlanWindowFixture.h"

#include <QApplication>
#include <QTest>

using plan_window_test::PlanWindowTest;

TEST_F(PlanWindowTest, TheExampleOpensUnchangedAndClosesWithoutAQuestion)
{
    OpenExample();
    EXPECT_FALSE(document->Edited());
    EXPECT_EQ(window->Caption().find('*'), std::string::npos) << window->Caption();
    ui::Script script;
    EXPECT_TRUE(document->CloseFile());
    EXPECT_TRUE(script.Messages().empty()) << script.Messages().front().text;
    document.reset();
}

// A description typed into a cell and not yet taken when the plan closes is
// taken first, so that the save question covers it: Ja stores it. One the
// cell refuses (a figure that is none) keeps the plan open with the entry.
TEST_F(PlanWindowTest, AnEntryLeftOpenIsTakenBeforeTheCloseAsks)
{
    OpenExample();
    const std::string file = plan.File("Voorbeeld.mjp");
    const long row = RowOf(1, 102);  // VW.01
    ASSERT_GT(row, 0);
    flex::FlexGrid& cells = PlanGrid().vsGrid();
    const auto typeInto = [&](const char* column, const QString& typed) {
        PlanGrid().SetRow(row);
        PlanGrid().SetCol(PlanGrid().ColIndex(column));
        cells.setFocus();
        QApplication::processEvents();
        QTest::keyClicks(&cells, typed.left(1));
        ASSERT_TRUE(cells.IsEditing());
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
    };

    typeInto("dAantal", "twee");
    {
        ui::Script script;
        script.Reply(ui::vbOK);
        EXPECT_FALSE(document->CloseFile()) << "a refused entry closed the plan";
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages().front().text, "Er is geen geldig getal ingevoerd!");
    }
    EXPECT_TRUE(cells.IsEditing()) << "the refused entry is still there to mend";
    QTest::keyClick(cells.focusWidget(), Qt::Key_Escape);

    typeInto("mOmschrijving", "Nieuwe omschrijving");
    {
        ui::Script script;
        script.Reply(ui::vbYes);
        EXPECT_TRUE(document->CloseFile());
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_NE(script.Messages().front().text.find("is gewijzigd, wilt U deze opslaan?"), std::string::npos);
    }
    document.reset();
    EXPECT_EQ(testing_support::Value(file, "SELECT mOmschrijving FROM Element WHERE ID_Element = 102"),
              "Nieuwe omschrijving");
}
