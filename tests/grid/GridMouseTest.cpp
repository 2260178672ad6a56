// Rows selected with the mouse in the row-header column, the drag of a
// selection and hyperlink cells, as a user works them.
#include "GridTestSupport.h"
#include "platform/flexgrid/FlexGridDelegate.h"
#include "platform/flexgrid/FlexGridModel.h"

#include <QDrag>
#include <cmath>
#include <QMimeData>
#include <QMouseEvent>
#include <gtest/gtest.h>

using grid_test::Host;

namespace {

// A row-header column and two data columns (the second a hyperlink column),
// five rows keyed "1|1" to "1|5"; rows can be selected.
class GridMouseTest : public ::testing::Test {
protected:
    GridMouseTest()
    {
        grid().Columns().SetPropertyBag(0,
            "{[CAP=Kop][FLD=sKop][POS=1][WDT=400][HID=N]}"
            "{[CAP=Code][FLD=sCode][POS=2][WDT=1000][HID=N]}"
            "{[CAP=Link][FLD=sWWW][POS=3][WDT=1500][HID=N][HYP=Y]}");
        grid().Init();
        grid().SetFixedCols(1);
        for (int i = 1; i <= 5; ++i)
            grid().SetRowData(grid().AddRow({"", "C" + std::to_string(i), "www"}), "1|" + std::to_string(i));
        grid().SetCanSelect(true);
        host.window.show();
        QApplication::processEvents();
        grid().On.BeforeSelect = [this](long row, bool&) { seen.push_back("before " + std::to_string(row)); };
    }
    ~GridMouseTest() override
    {
        grid().On = GridEvents();
        flex::FlexGrid::SetDragRunner(nullptr);
    }

    Grid& grid() { return *host.grid; }
    flex::FlexGrid& g() { return host.grid->vsGrid(); }
    QPoint At(long row, int col) { return g().visualRect(g().model()->index(int(row - 1), col)).center(); }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, QPointF(at), g().viewport()->mapToGlobal(QPointF(at)), button, buttons, modifiers);
        QApplication::sendEvent(g().viewport(), &event);
    }
    void Press(QPoint at, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, at, b, b, m);
    }
    void Release(QPoint at, Qt::KeyboardModifiers m = {}) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, {}, m); }
    void Click(long row, Qt::KeyboardModifiers m = {})
    {
        Press(At(row, 0), m);
        Release(At(row, 0), m);
    }
    // A move with the left button held, straight to the cell grid's relay,
    // X and Y in twips.
    void DragTo(float x, float y, int shift = 0)
    {
        int button = 1;
        g().On.MouseMove(button, shift, x, y);
    }
    std::vector<long> Selected()
    {
        std::vector<long> rows;
        for (long row = 1; row < grid().Rows(); ++row)
            if (grid().Selections().Exists(row)) rows.push_back(row);
        return rows;
    }

    Host host;
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(GridMouseTest, ClicksShiftAndCtrlOnTheRowHeader)
{
    Click(2);
    EXPECT_EQ(Selected(), (std::vector<long>{2}));
    EXPECT_EQ(seen, (std::vector<std::string>{"before 2", "before 2"}));  // at the press and at the release

    seen.clear();
    Press(At(4, 0), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<long>{2, 3, 4}));
    Release(At(4, 0), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<long>{2, 3, 4}));

    Click(3, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<long>{2, 4}));
    EXPECT_EQ(seen.back(), "before 3");

    // A Shift move adds every row passed, and going back keeps them.
    Press(At(5, 0), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<long>{2, 3, 4, 5}));

    // With no anchor yet, a Shift press selects the pressed row only.
    Host other;
    other.grid->SetFixedCols(1);
    for (int i = 0; i < 3; ++i) other.grid->AddRow({"", "x"});
    other.grid->SetCanSelect(true);
    flex::FlexGrid& og = other.grid->vsGrid();
    const QPoint at = og.visualRect(og.model()->index(1, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), og.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(og.viewport(), &press);
    EXPECT_EQ(other.grid->Selections().Count(), 1);
    EXPECT_TRUE(other.grid->Selections().Exists(2));
}

TEST_F(GridMouseTest, PressOnASelectionKeepsItAndTheCellUntilReleased)
{
    Click(2);
    Click(4, Qt::ShiftModifier);
    grid().SetRow(1);
    grid().SetCol(1);
    Press(At(3, 0));
    EXPECT_EQ(Selected(), (std::vector<long>{2, 3, 4}));
    EXPECT_EQ(grid().Row(), 1);  // the current cell stays while pressed
    Release(At(3, 0));
    EXPECT_EQ(Selected(), (std::vector<long>{3}));

    // A right press changes nothing but ends a pressed state.
    Click(4, Qt::ShiftModifier);
    Press(At(4, 0), {}, Qt::RightButton);
    EXPECT_EQ(Selected(), (std::vector<long>{3, 4}));
}

// The outline button lies in the row header: a press on it folds the row
// and selects it as any press there does, and the row selected is the
// current row, which the commands of the window act on.
TEST_F(GridMouseTest, APressOnTheOutlineButtonFoldsSelectsAndMakesTheRowCurrent)
{
    g().SetOutlineBar(flex::outlineBarComplete);
    g().SetOutlineCol(0);
    g().SetIsSubtotal(2, true);
    g().SetRowOutlineLevel(2, 0);
    for (long row : {3, 4}) g().SetRowOutlineLevel(row, 1);
    grid().SetRow(1);
    QApplication::processEvents();
    const QRect cell = g().visualRect(g().model()->index(1, 0));
    const QPoint button = flex::FlexGridDelegate::ButtonRect(cell, 0).center();

    Press(button);
    Release(button);
    EXPECT_EQ(g().IsCollapsed(2), flex::outlineCollapsed);
    EXPECT_EQ(Selected(), (std::vector<long>{2}));
    EXPECT_EQ(grid().Row(), 2);
}

TEST_F(GridMouseTest, ADragStartsBeyond200TwipsFromAPressOnTheSelection)
{
    std::vector<std::string> drag;
    flex::FlexGrid::SetDragRunner([&](QDrag& d) {
        drag.push_back("drag " + d.mimeData()->text().toStdString());
        return Qt::CopyAction;
    });
    int asked = 0;
    bool refuse = true;
    grid().On.OLECanDrag = [&](bool& cancel) {
        ++asked;
        cancel = refuse;
    };
    grid().On.OLEStartDrag = [&](QMimeData*& data, long&) {
        data->setText(QString::fromStdString("rows " + std::to_string(grid().Selections().Count())));
    };
    grid().On.OLECompleteDrag = [&](long& effect) { drag.push_back("complete " + std::to_string(effect)); };
    Click(2);
    Click(3, Qt::ShiftModifier);
    float x0 = 0, y0 = 0;
    grid().On.MouseDown = [&](int&, int&, float& x, float& y) {
        x0 = std::round(x);
        y0 = std::round(y);
    };
    Press(At(2, 0));
    DragTo(x0 + 200, y0);
    DragTo(x0, y0 - 200);
    EXPECT_EQ(asked, 0);
    DragTo(x0 + 201, y0);
    DragTo(x0, y0 - 201);
    EXPECT_EQ(asked, 2);  // refused, and asked again on the next move
    EXPECT_TRUE(drag.empty());
    refuse = false;
    DragTo(x0, y0 + 201);
    EXPECT_EQ(drag, (std::vector<std::string>{"drag rows 2", "complete 1"}));
    EXPECT_EQ(Selected(), (std::vector<long>{2, 3}));
    // The drag is over: further moves start none.
    DragTo(x0, y0 + 500);
    EXPECT_EQ(drag.size(), 2u);
}

TEST_F(GridMouseTest, WithoutSelectingTheMouseLeavesSelectionsAloneButLinksWork)
{
    grid().SetCanSelect(false);
    Click(2);
    EXPECT_TRUE(Selected().empty());

    std::vector<std::string> links;
    grid().On.HyperlinkClick = [&](long row, const std::string& key) {
        links.push_back(std::to_string(row) + " " + key);
    };
    Send(QEvent::MouseMove, At(4, 2), Qt::NoButton, {});
    EXPECT_TRUE(g().Cell(flex::cellUnderline, 4, 2).ToBool());
    Press(At(4, 2));
    Release(At(4, 2));
    EXPECT_EQ(links, (std::vector<std::string>{"4 sWWW"}));
    Send(QEvent::MouseMove, At(4, 1), Qt::NoButton, {});
    EXPECT_FALSE(g().Cell(flex::cellUnderline, 4, 2).ToBool());
    Press(At(4, 1));
    EXPECT_EQ(links.size(), 1u);
}

// A grid that lets rows be dragged from their cells: a press on any cell of
// an unselected row, moved past the threshold, selects that row and drags
// it; a press on a cell of a selected row drags every row selected, and
// without a drag its click ends the selection and makes its cell current; a
// row the host refuses to select is not dragged; without the setting a data
// cell drags nothing.
TEST_F(GridMouseTest, RowsDragFromAnyCellWhenTheGridAllowsIt)
{
    std::vector<std::string> drag;
    flex::FlexGrid::SetDragRunner([&](QDrag& d) {
        drag.push_back(d.mimeData()->text().toStdString());
        return Qt::CopyAction;
    });
    grid().On.OLECanDrag = [](bool& cancel) { cancel = false; };
    grid().On.OLEStartDrag = [&](QMimeData*& data, long&) {
        std::string rows;
        for (long row : Selected()) rows += std::to_string(row);
        data->setText(QString::fromStdString("rows " + rows));
    };
    float x0 = 0, y0 = 0;
    grid().On.MouseDown = [&](int&, int&, float& x, float& y) {
        x0 = std::round(x);
        y0 = std::round(y);
    };
    struct Case {
        bool fromCells;
        long row;
        int col;
        std::string expected;
        std::vector<long> selectedBefore = {};
    };
    const std::vector<Case> cases = {
        {false, 4, 1, ""},         // the default: cells drag nothing
        {false, 4, 0, "rows 4"},   // but the header of an unselected row does, in one press
        {true, 4, 1, "rows 4"},    // a code cell of an unselected row
        {true, 4, 2, "rows 4"},    // the link column too
        {true, 5, 0, "rows 5"},    // the header of an unselected row
        {true, 3, 1, ""},          // refused by the host
        {true, 4, 2, "rows 24", {2, 4}},  // a cell of a selected row: the whole selection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " col " + std::to_string(c.col));
        grid().SetDragFromCells(c.fromCells);
        grid().Selections().Clear();
        for (long row : c.selectedBefore) grid().SelectRows(0, row, row);
        drag.clear();
        grid().On.BeforeSelect = [](long row, bool& cancel) { cancel = row == 3; };
        Press(At(c.row, c.col));
        DragTo(x0 + 150, y0);
        EXPECT_TRUE(drag.empty());
        DragTo(x0 + 250, y0);
        EXPECT_EQ(drag.empty() ? "" : drag.front(), c.expected);
        Release(At(c.row, c.col));
    }
    grid().Selections().Clear();
    grid().SelectRows(0, 2, 2);
    grid().SelectRows(0, 4, 4);
    Press(At(4, 2));
    Release(At(4, 2));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(g().Row(), 4);
    EXPECT_EQ(g().Col(), 2);
}

// The grid paints as picked exactly the rows selected, which a command on
// the selection acts on. With nothing selected the host turns the list box on
// (as the plan window does): a click on a data cell, plain, with Ctrl or with
// Shift, only makes its row current and picks nothing; a click in the first
// column selects its row and shows it picked. A row selected in code (a paste,
// a find) is the only one picked, and none is once the selection is cleared.
TEST_F(GridMouseTest, OnlySelectedRowsArePaintedPicked)
{
    grid().On.MouseUp = [this](int&, int&, float&, float&) { grid().SetSelecting(grid().Selections().Count() == 0); };
    // The host paints a row that leaves the selection back itself.
    grid().On.UnSelect = [this](long row) {
        g().SetCell(flex::cellForeColor, row, 0, row, g().Cols() - 1, long(g().ForeColor()));
        g().SetCell(flex::cellBackColor, row, 0, row, g().Cols() - 1, long(g().BackColor()));
    };
    // The rows whose code cell is painted in the selection's colours.
    const auto picked = [this] {
        std::vector<long> rows;
        const QColor selected = flex::FlexGridModel::ToQColor(g().ForeColorSel());
        for (long row = 1; row < grid().Rows(); ++row)
            if (g().model()->data(g().model()->index(int(row - 1), 1), Qt::ForegroundRole).value<QColor>() == selected)
                rows.push_back(row);
        return rows;
    };
    struct Case {
        const char* what;
        long row;
        int col;
        Qt::KeyboardModifiers modifiers;
        std::vector<long> selected;
    };
    const Case cases[] = {
        {"a data cell", 4, 1, {}, {}},
        {"another data cell", 2, 2, {}, {}},
        {"a data cell with Ctrl", 3, 1, Qt::ControlModifier, {}},
        {"a data cell with Shift", 5, 1, Qt::ShiftModifier, {}},
        {"the first column", 3, 0, {}, {3}},
        {"a data cell after a selection", 4, 1, {}, {}},
        {"the first column again", 2, 0, {}, {2}},
        {"a data cell after it", 5, 2, {}, {}},
    };
    for (const Case& c : cases) {
        Press(At(c.row, c.col), c.modifiers);
        Release(At(c.row, c.col), c.modifiers);
        EXPECT_EQ(grid().Row(), c.row) << c.what;
        EXPECT_EQ(Selected(), c.selected) << c.what;
        EXPECT_EQ(picked(), c.selected) << c.what;
    }

    grid().SetSelecting(true);
    Press(At(4, 1));
    Release(At(4, 1));
    grid().SelectRows(0, 5, 5);
    EXPECT_EQ(Selected(), (std::vector<long>{5}));
    EXPECT_EQ(picked(), (std::vector<long>{5})) << "a row clicked before a selection made in code";
    grid().Selections().Clear();
    EXPECT_EQ(picked(), std::vector<long>{}) << "after the selection was cleared in code (an undo)";
}

// A Shift click over many rows announces the new selection once, after its
// last row (each announcement recounts and repaints the status and the
// commands); a plain click, which clears and selects, once too. Keys are
// listed without regard to case.
TEST_F(GridMouseTest, AShiftClickAnnouncesTheSelectionOnce)
{
    int announced = 0;
    grid().On.SelectionChanged = [&] { ++announced; };
    Click(1);
    EXPECT_EQ(announced, 2);  // the press, and the release that leaves the anchor row alone selected
    announced = 0;
    Press(At(5, 0), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(announced, 1);
    Release(At(5, 0), Qt::ShiftModifier);

    grid().SetRowData(3, "X|3");
    grid().Selections().Clear();
    grid().Selections().add(ado::Variant(3));
    EXPECT_TRUE(grid().Selections().Exists(ado::Variant("x|3")));
    EXPECT_EQ(grid().Selections().add(ado::Variant("x|3")), nullptr);
    EXPECT_EQ(grid().Selections().Count(), 1);
    grid().Selections().Remove(ado::Variant("x|3"));
    EXPECT_EQ(grid().Selections().Count(), 0);
}

// Rows picked in the list box beside the selection are unpainted when the
// selection changes, also after rows were inserted and removed above them.
TEST_F(GridMouseTest, PickedRowsOutsideTheSelectionAreUnpaintedAfterRowsMoved)
{
    grid().SetSelecting(true);
    for (const long row : {2L, 3L, 4L}) g().SetIsSelected(row, true);
    ASSERT_EQ(g().SelectedRows(), 3);
    g().AddItem("\tC0\twww", 1);  // rows 2 to 4 are 3 to 5 now
    EXPECT_EQ(g().SelectedRow(0), 3);
    EXPECT_EQ(g().SelectedRow(2), 5);
    grid().SelectRows(0, 4, 4);
    EXPECT_EQ(g().SelectedRows(), 1);
    EXPECT_TRUE(g().IsSelected(4));
    EXPECT_FALSE(g().IsSelected(3));
    EXPECT_FALSE(g().IsSelected(5));
    g().RemoveItem(1);
    EXPECT_EQ(g().SelectedRow(0), 3);
    g().Data().ClearSelectedRows();
    EXPECT_EQ(g().SelectedRows(), 0);
    EXPECT_FALSE(g().IsSelected(3));
}
