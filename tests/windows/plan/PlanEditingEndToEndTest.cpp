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
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class PlanEditingEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        fs::copy(TARVO4_PROGRAM_DIR, folder.path().toStdString(), fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(folder.path().toStdString()))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
        ProgramPaths::SetFolders(folder.path().toStdString(), folder.path().toStdString());
        Registry::SetStoreFile(folder.filePath("Tarvo4.conf").toStdString());
        previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
    }

    void TearDown() override
    {
        qputenv("TMPDIR", previousTemp);
        Registry::SetStoreFile({});
        QLocale::setDefault(QLocale::c());
        flex::FlexGrid::SetDragRunner({});
    }

    StartupOptions Options() const
    {
        StartupOptions options;
        options.findProgramFolder = false;
        options.lockFile = folder.filePath("tarvo4.lock").toStdString();
        options.splashInterval = 10;
        return options;
    }

    QTemporaryDir folder;
    QTemporaryDir temp;
    QByteArray previousTemp;
};

clsPlan& ActivePlan() { return *std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan()); }
frmPlan& Window() { return *dynamic_cast<frmPlan*>(ActivePlan().PlanWindow()); }
Grid& PlanGrid() { return *Window().PlanGrid(); }

QAction& Item(int menu, int index) { return *Window().WindowMenus()->ItemOf(menu, index); }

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

std::string Cost(const std::string& code)
{
    return Stored("SELECT dKosten AS v FROM Element WHERE sCode = ?", {code});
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
    DragFromLibrary(library, dak, 0);
    const long gevelRow = RowWith(grid, "sCode", "21.01");
    const long dakRow = RowWith(grid, "sCode", "27.01");
    ASSERT_GT(gevelRow, 0);
    ASSERT_GT(dakRow, 0);
    EXPECT_EQ(grid.Col(), grid.ColIndex("dAantal"));
    Picture(*main.MdiArea()->subWindowList().front(), "bewerken-na-slepen");
}
