// The element window in the whole program, offscreen: the example plan
// opened from the command line, an action double-clicked in the plan
// window, its quantity and cycle changed and saved; the plan window shows
// the new quantity and years, the roll-up has reached the object above, and
// one undo takes it all back.
#include "QebCntrl/TextCntrlBase.h"
#include "editing/clsUndoList.h"
#include "frame/Global.h"
#include "frame/ProgramPaths.h"
#include "frame/Registry.h"
#include "frame/Startup.h"
#include "frame/frmMain.h"
#include "grid/Grid.h"
#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"
#include "platform/ui/Script.h"
#include "support/ProgramFolderTest.h"
#include "support/ScopedLocale.h"
#include "windows/element/frmObject.h"
#include "windows/plan/ProgramWindows.h"
#include "windows/plan/frmPlan.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the real startup on a scratch program folder, with helpers that work the windows through
// mouse and key events.
class ElementWindowEndToEndTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // Windows of earlier tests that wait for their deletion go first,
        // before this test's windows make the event loop run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UseProgramFolder({"Tarvo4.mjd", "Template.mjd", "Biblio/Basis.mjb", "Voorbeelden/Voorbeeld.mjp"});
    }

    StartupOptions Options() const
    {
        return ProgramFolderTest::Options(Program("Voorbeelden/Voorbeeld.mjp").toStdString());
    }

    // Pending events are handled first, so that the grab shows the window after its latest
    // changes.
    static void Picture(QWidget& widget, const QString& name)
    {
        QApplication::processEvents();
        const QString artefacts = QCoreApplication::applicationDirPath() + "/../artefacts";
        QDir().mkpath(artefacts);
        EXPECT_TRUE(widget.grab().save(artefacts + "/" + name + ".png"));
    }

    // Unfolds the row's ancestors and double-clicks the row's code cell.
    static void DoubleClick(Grid& grid, long row)
    {
        flex::FlexGrid& cells = grid.vsGrid();
        // A row under a folded ancestor has no visible cell to click, so each ancestor is
        // unfolded, walking up until no parent row is left.
        for (long parent = cells.GetNodeRow(row, flex::nodeParent); parent > 0;
             parent = cells.GetNodeRow(parent, flex::nodeParent))
            grid.SetIsCollapsed(parent, 0);
        grid.SetRow(row);
        const QModelIndex cell = cells.model()->index(int(row), int(grid.ColIndex("sCode")));
        // The click is aimed at the cell's rectangle in viewport coordinates, so the cell must be
        // scrolled into view before that rectangle is asked for.
        cells.scrollTo(cell);
        QApplication::processEvents();
        QTest::mouseDClick(cells.viewport(), Qt::LeftButton, {}, cells.visualRect(cell).center());
    }

    // Selecting the old text first makes the typing replace it. The keys go to whatever widget has
    // the focus, so the window must be the active one before this is called.
    static void TypeInto(QWidget& window, const char* name, const char* text)
    {
        auto& box = *window.findChild<QebCntrl::TextCntrlBase*>(name);
        box.SetFocussed(true);
        box.findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // The statement must name its result v, the column that is read here.
    static double Stored(clsPlan& plan, const std::string& sql)
    {
        return plan.DataBase().TableValue(sql, "v", -1.0).ToDouble();
    }

    // Being a member, this is set before SetUp and the test body run, and put back only after
    // TearDown.
    testing_support::ScopedLocale dutch_{QLocale(QLocale::Dutch, QLocale::Netherlands)};
};

}  // namespace

TEST_F(ElementWindowEndToEndTest, AnActionDoubleClickedInThePlanWindowIsEditedThere)
{
    // Declared first and so destroyed last: the queued answers stay available while the program
    // starts, runs and closes.
    ui::Script script;
    ProgramWindows program;
    Startup startup(program.Parts(), Options());
    ASSERT_TRUE(startup.Main());
    frmMain& main = *startup.MainWindow();
    main.resize(1400, 860);
    auto plan = std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan());
    ASSERT_TRUE(plan);
    auto* window = dynamic_cast<frmPlan*>(plan->PlanWindow());
    ASSERT_NE(window, nullptr);
    QMdiSubWindow* child = main.MdiArea()->subWindowList().front();
    child->showMaximized();
    Grid& elements = *window->PlanGrid();
    Grid& years = *window->TakenGrid();
    clsKey action;
    action.InitKey(2, 104, 0);
    const long row = elements.vsGrid().Data().GetNode(action.ToString());
    ASSERT_GT(row, 0);
    // Year columns count from the plan's first year: for a plan starting in 2020, 2039 would be
    // column 19. The cell is empty under the old cycle of 40 and must be filled under the new one
    // of 5.
    const long column2039 = 2039 - plan->StartJaar();
    EXPECT_EQ(years.vsGrid().TextMatrix(row, column2039), "");
    // Object 103 is the one above action 104; its cost is kept to check the roll-up and, later,
    // the undo.
    const double objectCost = Stored(*plan, "SELECT dKosten AS v FROM Element WHERE ID_Element = 103");

    // Only queued here; it runs when the double-click below opens the dialog. The double-click
    // does not return until the dialog closes, so the work inside has to be lined up beforehand.
    script.Window([&](QDialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        auto& w = dynamic_cast<frmObject&>(dialog);
        EXPECT_EQ(w.Key().ID, 104);
        EXPECT_EQ(w.windowTitle().toStdString(), "Eigenschappen Actie");
        // 725 is half of the stored 1450. The dependent box must follow at once, with a Dutch
        // decimal comma, before anything is saved.
        TypeInto(w, "txtAantal", "725");
        EXPECT_EQ(w.findChild<QebCntrl::TextCntrlBase*>("txtHoeveelheid")->Text(), "0,500");
        // The tab is brought to the front first, as a box on a hidden page cannot take the focus
        // for typing.
        w.findChild<QTabBar*>("tabExtra")->setCurrentIndex(0);
        TypeInto(w, "txtCyclus", "5");
        Picture(w, "frmObject-voorbeeld-actie");
        QTest::mouseClick(w.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    DoubleClick(elements, row);
    // Nothing pending proves that the dialog really opened and the checks inside it ran.
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Global::DialogResult(), 1);

    // The row is looked up again by key, since saving may have laid the grid out anew and the
    // earlier number need not hold.
    const long shown = elements.vsGrid().Data().GetNode(action.ToString());
    ASSERT_GT(shown, 0);
    EXPECT_NE(elements.vsGrid().Cell(flex::cellTextDisplay, shown, elements.ColIndex("dAantal")).ToText().find("725"),
              std::string::npos);
    EXPECT_NE(years.vsGrid().TextMatrix(shown, column2039), "");
    // Half the quantity gives half the cost: 85840 becomes 42920. The object above must drop by
    // that same 42920.
    EXPECT_DOUBLE_EQ(Stored(*plan, "SELECT dKosten AS v FROM Element WHERE ID_Element = 104"), 85840 / 2.0);
    EXPECT_DOUBLE_EQ(Stored(*plan, "SELECT dKosten AS v FROM Element WHERE ID_Element = 103"),
                     objectCost - 85840 / 2.0);
    Picture(*child, "plan-na-eigenschappen");

    // A single undo must restore the quantity, the cycle and the rolled-up cost together, though
    // they are stored in different rows and tables.
    plan->Undo().Undo();
    EXPECT_DOUBLE_EQ(Stored(*plan, "SELECT dAantal AS v FROM Element WHERE ID_Element = 104"), 1450);
    EXPECT_DOUBLE_EQ(Stored(*plan, "SELECT nCyclus AS v FROM Cyclus WHERE ID_Element = 104"), 40);
    EXPECT_DOUBLE_EQ(Stored(*plan, "SELECT dKosten AS v FROM Element WHERE ID_Element = 103"), objectCost);

    // Closing the main window asks a question, so the answer is queued before the close.
    script.Reply(ui::vbNo);
    main.close();
    EXPECT_TRUE(startup.Terminated());
}
