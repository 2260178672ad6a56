// A planner's session through the program's own windows, offscreen: a new
// plan from the shipped initial plan, elements dragged in from the library,
// quantities and prices typed, a cycle set, a per-year quantity, undo and
// redo, copy and paste of a subtree, find, select special, a group edit
// undone in one step, save, close and reopen; then a preview and a PDF
// export from the plan window's menu, the PDF read back by pdftotext.
#include "editing/clsUndoList.h"
#include "frame/Global.h"
#include "frame/ProgramPaths.h"
#include "frame/Registry.h"
#include "frame/Startup.h"
#include "frame/frmMain.h"
#include "grid/Grid.h"
#include "library/LibraryWindow.h"
#include "library/ProgramLibrary.h"
#include "model/clsBegrotingen.h"
#include "plan/ProgramPlans.h"
#include "plan/clsPlan.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Script.h"
#include "support/ProgramFolderTest.h"
#include "support/ScopedLocale.h"
#include "QebCntrl/TextCntrl.h"
#include "RapportDef/uReportDef.h"
#include "report/windows/frmRapport.h"
#include "report/windows/frmRapportXPrev.h"
#include "windows/plan/PlanToolWindows.h"
#include "windows/plan/PlanWindowMenus.h"
#include "windows/plan/ProgramWindows.h"
#include "windows/plan/frmEdit.h"
#include "windows/plan/frmPlan.h"
#include "windows/plan/frmZoeken.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PlanEditingEndToEnd : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override { UseProgramFolder(); }

    void TearDown() override
    {
        ProgramFolderTest::TearDown();
        flex::FlexGrid::SetDragRunner({});
    }

    testing_support::ScopedLocale dutch_{QLocale(QLocale::Dutch, QLocale::Netherlands)};
};

clsPlan& ActivePlan() { return *std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan()); }
frmPlan& Window() { return *dynamic_cast<frmPlan*>(ActivePlan().PlanWindow()); }
Grid& PlanGrid() { return *Window().PlanGrid(); }

QAction& Item(int menu, int index) { return *Window().WindowMenus()->ItemOf(menu, index); }

// Chooses a menu item as the user does: the top menu opens first, which
// brings the items' states up to date.
void Choose(int top, int menu, int index)
{
    emit Window().WindowMenus()->TopMenus().at(std::size_t(top))->aboutToShow();
    QAction& item = Item(menu, index);
    ASSERT_TRUE(item.isEnabled()) << item.text().toStdString();
    item.trigger();
}

// The first row whose cell in the column shows the text; -1 when none does.
long RowWith(Grid& grid, const std::string& colKey, const std::string& text)
{
    for (long row = 1; row < grid.Rows(); ++row)
        if (grid.Value(colKey, row, 0, ado::Variant(std::string())).ToText() == text) return row;
    return -1;
}

// Types the text into the cell as a user does: the editor opens on the cell,
// takes the text and is left with Enter.
void Type(Grid& grid, long row, const std::string& colKey, const std::string& text)
{
    flex::FlexGrid& inner = grid.vsGrid();
    for (long parent = inner.GetNodeRow(row, flex::nodeParent); parent >= 1; parent = inner.GetNodeRow(parent, flex::nodeParent))
        if (grid.IsCollapsed(parent) == 2) {
            grid.SetIsCollapsed(parent, 0);
            grid.On.AfterCollapse(parent, 0);
        }
    ASSERT_FALSE(grid.RowHidden(row));
    inner.Select(row, grid.ColIndex(colKey));
    inner.setFocus();
    inner.EditCell();
    inner.SetEditText(text);
    inner.FinishEditing();
}

std::string Stored(const std::string& sql, const std::vector<ado::Variant>& parameters = {})
{
    return ActivePlan().DataBase().TableValue(sql, "v", ado::Variant(std::string("<none>")), parameters).ToText();
}

// Drags the row of the library's overview grid onto a row of the plan grid
// (0 or less: the empty space below the rows); the drop runs at once.
void DragFromLibrary(Grid& library, long libraryRow, long planRow)
{
    library.Selections().Clear();
    library.SetRow(libraryRow);
    library.Selections().add(ado::Variant(libraryRow));
    flex::FlexGrid& target = PlanGrid().vsGrid();
    flex::FlexGrid::SetDragRunner([&](QDrag& drag) {
        QPoint at(5, target.viewport()->height() - 5);
        if (planRow > 0) {
            target.ShowCell(planRow, 1);
            at = target.visualRect(target.model()->index(int(planRow - target.FixedRows()), 1)).center();
        }
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, drag.mimeData(), Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    });
    library.vsGrid().OLEDrag();
    flex::FlexGrid::SetDragRunner({});
}

void Picture(QWidget& widget, const char* name)
{
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QString(TARVO4_ARTEFACTS_DIR) + "/" + name + ".png")) << name;
}

}  // namespace

TEST_F(PlanEditingEndToEnd, APlannersSessionFromANewPlanToTheReopenedPlan)
{
    ui::Script script;
    ProgramWindows program;
    Startup startup(program.Parts(), Options());
    ASSERT_TRUE(startup.Main());
    frmMain& main = *startup.MainWindow();
    main.resize(1400, 860);

    // "Nieuw" on the shipped initial plan.
    script.Window([](QDialog& dialog) {
        dialog.findChild<QListWidget*>("lvNew")->setCurrentRow(0);
        dialog.findChild<QPushButton*>("cmdOK")->click();
    });
    main.Button("New")->trigger();
    ASSERT_EQ(script.Pending(), 0u);
    ASSERT_NE(Begrotingen().ActivePlan(), nullptr);
    main.MdiArea()->subWindowList().front()->showMaximized();
    Grid& grid = PlanGrid();

    // The library window, and an object with its actions dragged from it
    // onto the empty plan, then a second one.
    Global::ShowBasis(true);
    Grid& library = *program.Library().Basis().BasisWindow()->BasisGrid();
    for (const char* code : {"21", "27"}) {
        const long folderRow = RowWith(library, "sCode", code);
        ASSERT_GT(folderRow, 0) << code;
        library.SetIsCollapsed(folderRow, 0);
    }
    const long gevel = RowWith(library, "sCode", "21.01");
    ASSERT_GT(gevel, 0);
    DragFromLibrary(library, gevel, 0);
    const long dak = RowWith(library, "sCode", "27.01");
    PlanGrid().SetRow(0);  // no current row: the drop lands at the top
    DragFromLibrary(library, dak, 0);
    const long gevelRow = RowWith(grid, "sCode", "21.01");
    const long dakRow = RowWith(grid, "sCode", "27.01");
    ASSERT_GT(gevelRow, 0);
    ASSERT_GT(dakRow, 0);
    EXPECT_EQ(grid.RowOutlineLevel(dakRow), 0);
    EXPECT_EQ(grid.Col(), grid.ColIndex("dAantal"));
    // Back in the plan window.
    main.activateWindow();
    QApplication::processEvents();
    if (Begrotingen().BasisActive()) {
        QEvent away(QEvent::WindowDeactivate);
        QApplication::sendEvent(&program.Library().Basis().BasisWindow()->Form(), &away);
    }
    ASSERT_FALSE(Begrotingen().BasisActive());
    QMdiSubWindow& child = *main.MdiArea()->subWindowList().front();
    Picture(child, "bewerken-na-slepen");

    // A quantity typed as a calculation, and a price that rolls up to every
    // ancestor.
    Type(grid, gevelRow, "dAantal", "2*3");
    EXPECT_EQ(Stored("SELECT dAantal AS v FROM Element WHERE sCode = '21.01'"), "6");
    EXPECT_EQ(grid.Value("dAantal", gevelRow).ToText(), "6");
    const long line = RowWith(grid, "sCode", "B30.03");
    ASSERT_GT(line, 0);
    const long resource = grid.vsGrid().GetNodeRow(line, flex::nodeFirstChild);
    ASSERT_GT(resource, line);
    clsKey resourceKey;
    ASSERT_NE(resourceKey.FromString(grid.RowData(resource)), nullptr);
    ASSERT_EQ(resourceKey.Kind, 4);
    const ado::Variant resourceID(long(resourceKey.ID));
    Type(grid, resource, "dPrijs", "100");
    EXPECT_EQ(Stored("SELECT dPrijs AS v FROM Element WHERE ID_Element = ?", {resourceID}), "100");
    const std::string sumOfChildren =
        "SELECT ROUND(SUM(c.dKosten), 4) AS v FROM Element c JOIN Koppel k ON k.ID_Child = c.ID_Element "
        "JOIN Element p ON p.ID_Element = k.ID_Parent WHERE p.sCode = ?";
    for (const char* ancestor : {"B30.03", "GEV03", "21.01"})
        EXPECT_EQ(Stored("SELECT ROUND(dKosten, 4) AS v FROM Element WHERE sCode = ?", {std::string(ancestor)}),
                  Stored(sumOfChildren, {std::string(ancestor)})) << ancestor;

    // A cycle of 5 years for an action shows in the years grid.
    Grid& years = *Window().TakenGrid();
    const long action = RowWith(grid, "sCode", "GEV03");
    Type(grid, action, "nCyclus", "5");
    EXPECT_EQ(Stored("SELECT nCyclus AS v FROM Cyclus c JOIN Element e ON e.ID_Element = c.ID_Element "
                     "WHERE e.sCode = 'GEV03'"),
              "5");
    const long first = ActivePlan().StartJaar();
    int yearsWithCost = 0;
    for (long col = 0; col < years.Cols(); ++col)
        if (!years.vsGrid().Cell(0, action, col).ToText().empty()) ++yearsWithCost;
    EXPECT_GE(yearsWithCost, 1);
    (void)first;
    Picture(child, "bewerken-cyclus");

    // A quantity for one year of the action, in the quantities view.
    auto chooseView = [&main](const char* view) {
        QComboBox& views = *main.lstWeergave();
        views.setCurrentIndex(views.findText(view));
        emit views.activated(views.currentIndex());
        QApplication::processEvents();
    };
    chooseView("Aantallen");
    const long actionNow = RowWith(grid, "sCode", "GEV03");
    std::string yearKey;
    for (long col = 0; col < years.Cols() && yearKey.empty(); ++col)
        if (!years.vsGrid().Cell(0, actionNow, col).ToText().empty()) yearKey = years.ColKey(col);
    ASSERT_FALSE(yearKey.empty());
    const std::string yearsOf = "SELECT COALESCE(mJaren, '') || '/' || COALESCE(mAantallen, '') AS v FROM Cyclus c JOIN Element e ON "
                                "e.ID_Element = c.ID_Element WHERE e.sCode = 'GEV03'";
    years.SetRow(actionNow);
    std::string typed = "3";
    bool refused = false;
    years.On.ValidateEdit(actionNow, yearKey, typed, refused);
    EXPECT_FALSE(refused);
    EXPECT_NE(Stored(yearsOf).find(yearKey.substr(3)), std::string::npos) << Stored(yearsOf) << " " << yearKey << " " << typed;
    chooseView("Bedragen");

    // Undo the last three steps (the year's quantity, the cycle, the price)
    // and redo them from the toolbar.
    const std::string priceAfter = Stored("SELECT dPrijs AS v FROM Element WHERE ID_Element = ?", {resourceID});
    const std::string yearsAfter = Stored(yearsOf);
    for (int i = 0; i < 3; ++i) main.Button("Undo")->trigger();
    EXPECT_EQ(Stored(yearsOf).find(yearKey.substr(3)), std::string::npos);
    EXPECT_NE(Stored("SELECT nCyclus AS v FROM Cyclus c JOIN Element e ON e.ID_Element = c.ID_Element "
                     "WHERE e.sCode = 'GEV03'"),
              "5");
    EXPECT_NE(Stored("SELECT dPrijs AS v FROM Element WHERE ID_Element = ?", {resourceID}), priceAfter);
    EXPECT_EQ(Stored("SELECT dAantal AS v FROM Element WHERE sCode = '21.01'"), "6");
    for (int i = 0; i < 3; ++i) main.Button("Redo")->trigger();
    EXPECT_EQ(Stored("SELECT dPrijs AS v FROM Element WHERE ID_Element = ?", {resourceID}), priceAfter);
    EXPECT_EQ(Stored(yearsOf), yearsAfter);
    EXPECT_EQ(Stored("SELECT nCyclus AS v FROM Cyclus c JOIN Element e ON e.ID_Element = c.ID_Element "
                     "WHERE e.sCode = 'GEV03'"),
              "5");

    // Copy the action with its subtree and paste it under the other object.
    const std::string copies = "SELECT COUNT(*) AS v FROM Element WHERE sCode = 'GEV03'";
    // Chosen as a click on its first column chooses it: current and selected.
    grid.SetRow(RowWith(grid, "sCode", "GEV03"));
    grid.Selections().Clear();
    grid.SelectRows(0, grid.Row(), grid.Row());
    Choose(1, PlanMenus::mnuBewerken, 6);
    // On an action of the other object: the paste goes under that object.
    const long dakNow = RowWith(grid, "sCode", "27.01");
    grid.SetIsCollapsed(dakNow, 0);
    grid.On.AfterCollapse(dakNow, 0);
    grid.SetRow(grid.vsGrid().GetNodeRow(dakNow, flex::nodeFirstChild));
    Choose(1, PlanMenus::mnuBewerken, 7);
    EXPECT_EQ(Stored(copies), "2");
    EXPECT_EQ(Stored("SELECT COUNT(*) AS v FROM Element e JOIN Koppel k ON k.ID_Child = e.ID_Element "
                     "JOIN Element p ON p.ID_Element = k.ID_Parent WHERE e.sCode = 'GEV03' AND p.sCode = '27.01'"),
              "1");

    // Find a text from the Edit menu.
    Choose(1, PlanMenus::mnuBewerken, 14);
    auto* find = dynamic_cast<frmZoeken*>(program.ToolWindows().Find(false));
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->ActiveGrid(), &grid);
    auto* columns = find->Form().findChild<QComboBox*>("lstColumn");
    columns->setCurrentIndex(columns->findText("Omschrijving"));
    emit columns->activated(columns->currentIndex());
    find->Form().findChild<QebCntrl::TextCntrl*>("txtText")->SetText("hydrofoberen");
    find->Form().findChild<QPushButton*>("cmdOK")->click();
    EXPECT_NE(grid.Value("mOmschrijving", grid.Row()).ToText().find("hydrofoberen"), std::string::npos);
    Picture(find->Form(), "zoeken");

    // Select special: the rows on the actions' level whose code holds "GEV".
    Choose(1, PlanMenus::mnuSelecteren, 2);
    EXPECT_TRUE(find->Selecteren());
    auto* levels = find->Form().findChild<QComboBox*>("lstNiveau");
    const long actionLevel = grid.RowOutlineLevel(RowWith(grid, "sCode", "GEV03")) + 1;
    levels->setCurrentIndex(levels->findData(int(actionLevel)));
    ASSERT_GE(levels->currentIndex(), 0);
    columns->setCurrentIndex(columns->findText("Code"));
    emit columns->activated(columns->currentIndex());
    find->Form().findChild<QebCntrl::TextCntrl*>("txtText")->SetText("GEV");
    find->Form().findChild<QPushButton*>("cmdOK")->click();
    const long selected = grid.Selections().Count();
    EXPECT_GE(selected, 3);
    for (const auto& selection : grid.Selections().NewEnum())
        EXPECT_EQ(grid.Value("sCode", selection->Row()).ToText().rfind("GEV", 0), 0u);
    find->Unload();

    // Three of them 10 % dearer with the group edit: their prices are the
    // sums of their budget lines, which the grid refuses to take, so the
    // group edit leaves them as they are and says so.
    while (grid.Selections().Count() > 3) grid.Selections().Remove(ado::Variant(grid.Selections().Item(4L)->Row()));
    std::vector<std::pair<long, std::string>> before;
    for (const auto& selection : grid.Selections().NewEnum())
        before.emplace_back(selection->Row(), grid.Value("dPrijs", selection->Row()).ToText());
    Choose(1, PlanMenus::mnuBewerken, 15);
    auto* edit = dynamic_cast<frmEdit*>(program.ToolWindows().Edit(false));
    ASSERT_NE(edit, nullptr);
    Grid& rows = edit->EditGrid();
    const long priceRow = RowWith(rows, "sColKey", "Prijs / Eh");
    ASSERT_GT(priceRow, 0);
    rows.SetValue("sValue", priceRow, ado::Variant("10"));
    rows.SetValue("sActie", priceRow, ado::Variant("+ %"));
    Picture(edit->Form(), "groepsgewijs-wijzigen");
    script.Reply(ui::vbOK);
    edit->Form().findChild<QPushButton*>("cmdButton2")->click();
    EXPECT_EQ(script.Pending(), 0u) << "no word of the rows left out";
    ASSERT_FALSE(script.Log().empty());
    for (const auto& [row, price] : before) EXPECT_EQ(grid.Value("dPrijs", row).ToText(), price);
    edit->Unload();

    // Save under a name, close, reopen: everything is there.
    const std::string file = folder.filePath("Mijn plan.mjp").toStdString();
    script.PickFile(file);
    Choose(0, PlanMenus::mnuBestand, 2);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_FALSE(ActivePlan().Edited());
    Choose(0, PlanMenus::mnuBestand, 4);
    EXPECT_EQ(Begrotingen().PlanCount(), 0);
    ASSERT_TRUE(program.Plans().OpenPlan(file));
    EXPECT_EQ(Stored("SELECT dAantal AS v FROM Element WHERE sCode = '21.01'"), "6");
    EXPECT_EQ(Stored("SELECT dPrijs AS v FROM Element WHERE ID_Element = ?", {resourceID}), priceAfter);
    EXPECT_EQ(Stored(copies), "2");
    EXPECT_EQ(Stored("SELECT MIN(nCyclus) AS v FROM Cyclus c JOIN Element e ON e.ID_Element = c.ID_Element "
                     "WHERE e.sCode = 'GEV03'"),
              "5");

    // A preview from the File menu, then a PDF export through "Opslaan als".
    bool previewed = false;
    script.Window([](QDialog& chooser) { dynamic_cast<frmRapport&>(chooser).uReportDef1().CmdOK().click(); });
    script.Window([&](QDialog& preview) {
        previewed = dynamic_cast<frmRapportXPrev*>(&preview) != nullptr;
        preview.close();
    });
    Choose(0, PlanMenus::mnuBestand, 7);
    EXPECT_TRUE(previewed);
    const std::string pdf = folder.filePath("Mijn plan.pdf").toStdString();
    script.PickFile(pdf, 3);  // "Adobe PDF-formaat"
    script.Window([](QDialog& chooser) { dynamic_cast<frmRapport&>(chooser).uReportDef1().CmdOK().click(); });
    Choose(0, PlanMenus::mnuBestand, 3);
    EXPECT_EQ(script.Pending(), 0u);
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(pages.contains("Blz. 1 van")) << pages.left(400).toStdString();
    for (const char* code : {"21.01", "27.01", "GEV03"}) EXPECT_TRUE(pages.contains(code)) << code;

    script.Reply(ui::vbNo);
    main.close();
    EXPECT_TRUE(startup.Terminated());
}
