// The grid on screen, offscreen, driven as a user drives it: arrow keys move
// the current cell, typing edits it and the host's validation decides what
// the cell keeps, the outline box and the host's keys open and close nodes,
// and the list-box mode picks rows.
#include "platform/flexgrid/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QImage>
#include <QScreen>
#include <QTabWidget>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace flex;

namespace {

// What a user's key press and mouse click deliver to a widget.
void KeyClick(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void KeyClicks(QWidget* widget, const QString& text)
{
    for (QChar c : text) KeyClick(widget, Qt::Key_A + (c.toUpper().unicode() - 'A'), {}, QString(c));
}

void MouseClick(QWidget* widget, Qt::KeyboardModifiers modifiers, QPoint at)
{
    QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(widget, &release);
}

// One editable data row of three cells (the first fixed) in a grid of a
// window.
void OneEditableRow(FlexGrid& grid, const char* cells)
{
    grid.SetCols(3);
    grid.SetFixedCols(1);
    grid.AddItem(cells);
    grid.SetEditable(editKeyboardMouse);
}

// The window shown and active, the grid's first cell current with the keyboard.
void ShowWithFirstCellCurrent(QWidget& window, FlexGrid& grid)
{
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    grid.Select(1, 1);
    grid.setFocus();
    QApplication::processEvents();
}

// Three columns, a header row and four data rows in a tree:
// row 1 (level 0) > rows 2, 3 (level 1); row 4 (level 0).
class FlexGridWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.SetCols(3);
        grid.SetFixedCols(1);
        grid.SetOutlineBar(outlineBarComplete);
        grid.SetOutlineCol(0);
        int levels[] = {0, 1, 1, 0};
        for (int level : levels) {
            long row = grid.AddItem("tree\tText\t1");
            grid.SetRowOutlineLevel(row, level);
            grid.SetIsSubtotal(row, true);
            grid.SetRowData(row, "K" + std::to_string(row));
        }
        grid.SetEditable(editKeyboardMouse);
        grid.show();
        QApplication::processEvents();
        grid.Select(1, 1);
        grid.setFocus();
    }

    QLineEdit* LineEditor() const
    {
        for (auto* editor : grid.viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return editor;
        return nullptr;
    }

    FlexGrid grid;
};

}  // namespace

TEST_F(FlexGridWidget, ArrowKeysMoveOverShownRowsAndTheHostMayStopThem)
{
    std::vector<std::string> seen;
    grid.On.BeforeRowColChange = [&](long, long, long newRow, long, bool& cancel) { cancel = newRow == 4; };
    grid.On.AfterRowColChange = [&](long oldRow, long, long newRow, long) {
        seen.push_back(std::to_string(oldRow) + ">" + std::to_string(newRow));
    };
    grid.SetIsCollapsed(1, outlineCollapsed);  // rows 2 and 3 out of sight
    KeyClick(&grid, Qt::Key_Down);      // refused: row 4
    EXPECT_EQ(grid.Row(), 1);
    grid.On.BeforeRowColChange = nullptr;
    KeyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 4);
    KeyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2);
    KeyClick(&grid, Qt::Key_Right);  // no column further
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"1>4", "4>4"}));
    // A host's key handler that sets the key code to 0 swallows the key.
    grid.On.KeyDown = [](int& keyCode, int& shift) { if (shift & shiftCtrl) keyCode = 0; };
    KeyClick(&grid, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 4);
}

// The fixed column (a plan's tree, where rows are selected and drags start)
// scrolls with the others: a cell far to the right takes it out of sight,
// and a key that goes back to a cell that fits in sight beside it shows it
// again.
TEST_F(FlexGridWidget, HomeBringsTheFixedColumnBackIntoSight)
{
    grid.SetColWidth(0, 1500);
    grid.SetColWidth(1, 2250);
    grid.SetColWidth(2, 9000);
    QApplication::processEvents();
    ASSERT_EQ(grid.columnViewportPosition(0), 0);
    KeyClick(&grid, Qt::Key_Right);
    ASSERT_EQ(grid.Col(), 2);
    QApplication::processEvents();
    ASSERT_LT(grid.columnViewportPosition(0), 0);  // scrolled out of sight
    KeyClick(&grid, Qt::Key_Home);
    QApplication::processEvents();
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.columnViewportPosition(0), 0);
    KeyClick(&grid, Qt::Key_Right);
    KeyClick(&grid, Qt::Key_Left);
    QApplication::processEvents();
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.columnViewportPosition(0), 0);
}

// A flood bar (a drop mark in the tree column, a press mark on a year) is
// painted over the cell's background and under its text, in the tree column
// as in the others.
TEST_F(FlexGridWidget, AFloodBarShowsOverTheCellsBackground)
{
    grid.Select(4, 1);  // the rows flooded below are not the current one
    for (const long col : {0L, 2L}) {
        SCOPED_TRACE(col);
        grid.SetCell(cellBackColor, 2, col, 0xFFFFFFL);
        grid.SetCell(cellFloodColor, 2, col, 0x00FF00L);  // green, as a drop that is taken
        grid.SetCell(cellFloodPercent, 2, col, 100L);
        QApplication::processEvents();
        const QRect cell = grid.visualRect(grid.model()->index(1, int(col)));  // row 2 (below the heading)
        const QImage shot = grid.viewport()->grab().toImage();
        EXPECT_EQ(shot.pixelColor(cell.right() - 2, cell.top() + 2), QColor(0, 255, 0));
    }
}

TEST_F(FlexGridWidget, TypedEntryIsValidatedBeforeTheCellTakesIt)
{
    std::string validated;
    bool after = false;
    grid.On.ValidateEdit = [&](long, long, bool& cancel) {
        validated = grid.EditText();
        cancel = validated == "bad";
        if (validated == "7,6") grid.SetEditText("8");
    };
    grid.On.AfterEdit = [&](long, long) { after = true; };

    KeyClicks(&grid, "b");  // typing opens the editor with that key
    ASSERT_NE(LineEditor(), nullptr);
    KeyClicks(LineEditor(), "ad");
    KeyClick(LineEditor(), Qt::Key_Return);
    EXPECT_EQ(validated, "bad");
    EXPECT_TRUE(grid.IsEditing());  // refused: the editor stays, the cell keeps its text
    EXPECT_EQ(grid.TextMatrix(1, 1), "Text");
    KeyClick(LineEditor(), Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.TextMatrix(1, 1), "Text");
    EXPECT_FALSE(after);

    KeyClick(&grid, Qt::Key_F2);
    ASSERT_NE(LineEditor(), nullptr);
    LineEditor()->setText("7,6");
    KeyClick(LineEditor(), Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(1, 1), "8");  // what the host left in the edit text
    EXPECT_TRUE(after);
}

TEST_F(FlexGridWidget, HostMayRefuseAnEditAndListsEditByPicking)
{
    grid.On.BeforeEdit = [](long, long col, bool& cancel) { cancel = col == 1; };
    KeyClick(&grid, Qt::Key_F2);
    EXPECT_FALSE(grid.IsEditing());

    grid.SetColComboList(2, "#1;Laag|#2;Hoog|");
    grid.SetCol(2);
    long picked = -2;
    grid.On.ValidateEdit = [&](long, long, bool&) { picked = grid.ComboIndex(); };
    KeyClick(&grid, Qt::Key_F2);
    auto* combo = grid.viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentIndex(), 0);  // the cell holds id 1
    combo->setCurrentIndex(1);
    EXPECT_EQ(grid.ComboData(grid.ComboIndex()), "2");
    grid.FinishEditing();
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(grid.TextMatrix(1, 2), "2");
    EXPECT_EQ(grid.Cell(cellTextDisplay, 1, 2).ToText(), "Hoog");
}

// A list of several columns (a code and its description) shows every
// column in its drop-down, and the cell takes the code, as before.
TEST_F(FlexGridWidget, AListOfSeveralColumnsShowsThemAllAndTheCellTakesTheFirst)
{
    grid.SetColComboList(2, "#1;1\tHoog|#2;2\tLaag|");
    grid.SetCol(2);
    KeyClick(&grid, Qt::Key_F2);
    auto* combo = grid.viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    const QAbstractItemModel& items = *combo->model();
    ASSERT_EQ(items.rowCount(), 2);
    ASSERT_EQ(items.columnCount(), 2);
    EXPECT_EQ(items.index(1, 0).data().toString(), "2");
    EXPECT_EQ(items.index(1, 1).data().toString(), "Laag");
    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->currentText(), "2");
    grid.FinishEditing();
    EXPECT_EQ(grid.TextMatrix(1, 2), "2");
}

// Typing into a list cell starts the entry with the first key, as in a text
// cell: a list the user may type into keeps exactly what was typed (also the
// text of an item, and no item completes it), a pick list picks the first
// item the key begins.
TEST_F(FlexGridWidget, TypingIntoAListCellStartsTheEntryWithTheFirstKey)
{
    struct Case {
        const char* list;
        const char* cellBefore;
        const char* typed;
        const char* cellAfter;
    } cases[] = {
        {"|dag|kg|uur|week|", "uur", "dag", "dag"},
        {"|dag|kg|uur|week|", "kg", "zak", "zak"},
        {"|dag|kg|uur|week|", "uur", "w", "w"},
        {"|dag|kg|uur|week|", "uur", "da", "da"},
        {"#31;BK|#33;E|#32;W|", "31", "W", "32"},
        {"#31;BK|#33;E|#32;W|", "31", "e", "33"},
        {"#31;BK|#33;E|#32;W|", "33", "X", "33"},
    };
    grid.SetCol(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " typed " + c.typed);
        grid.SetColComboList(2, c.list);
        grid.SetTextMatrix(1, 2, c.cellBefore);
        KeyClicks(&grid, QString(c.typed).left(1));
        auto* combo = grid.viewport()->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        QWidget* keys = combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
        KeyClicks(keys, QString(c.typed).mid(1));
        KeyClick(keys, Qt::Key_Return);
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_EQ(grid.TextMatrix(1, 2), c.cellAfter);
        QApplication::processEvents();
    }
}

// A cell with a check box of its own (as the host sets it, state 1 or 2) is
// ticked and cleared by Space and by a click, through the host's validation
// as a typed entry: the entry is the new state, the host may refuse it or
// change it, the cell keeps its text, and AfterEdit follows a taken entry.
TEST_F(FlexGridWidget, AnOwnCheckBoxTogglesByClickAndSpaceThroughTheValidation)
{
    grid.SetTextMatrix(2, 2, "");
    grid.SetCell(cellChecked, 1, 2, 2L);
    grid.SetCell(cellChecked, 2, 2, 1L);
    std::vector<std::string> entries;
    int refuseFrom = 99, after = 0;
    std::string replaced;
    grid.On.ValidateEdit = [&](long, long, bool& cancel) {
        entries.push_back(grid.EditText());
        cancel = int(entries.size()) >= refuseFrom;
        if (!replaced.empty()) grid.SetEditText(replaced);
    };
    grid.On.AfterEdit = [&](long, long) { ++after; };
    const auto state = [&](long row) { return grid.Cell(cellChecked, row, 2).ToLong(); };

    grid.Select(1, 2);
    KeyClick(&grid, Qt::Key_Space, {}, " ");
    EXPECT_EQ(state(1), 1);
    EXPECT_EQ(grid.TextMatrix(1, 2), "1");  // the text is not the box's
    KeyClick(&grid, Qt::Key_Space, {}, " ");
    EXPECT_EQ(state(1), 2);
    KeyClicks(&grid, "x");  // no text to type into a box
    EXPECT_EQ(state(1), 2);

    // A click on the box of another row makes it current and ticks it off.
    MouseClick(grid.viewport(), {}, grid.visualRect(grid.model()->index(1, 2)).center());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(state(2), 2);
    EXPECT_EQ(entries, (std::vector<std::string>{"1", "2", "2"}));
    EXPECT_EQ(after, 3);

    // Refused: the box stays, no AfterEdit. Changed by the host: its state.
    refuseFrom = 4;
    KeyClick(&grid, Qt::Key_Space, {}, " ");
    EXPECT_EQ(state(2), 2);
    EXPECT_EQ(after, 3);
    refuseFrom = 99;
    replaced = "2";
    KeyClick(&grid, Qt::Key_Space, {}, " ");
    EXPECT_EQ(state(2), 2);
    replaced = "1 ";
    KeyClick(&grid, Qt::Key_F2);
    EXPECT_EQ(state(2), 1);
    EXPECT_EQ(after, 5);
    EXPECT_FALSE(grid.IsEditing());

    // Rows picked as in a list box: a plain click picks the row and ticks
    // the box it fell on; a click with Ctrl only picks.
    replaced.clear();
    grid.SetSelectionMode(selectionListBox);
    MouseClick(grid.viewport(), {}, grid.visualRect(grid.model()->index(0, 2)).center());
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(state(1), 1);
    MouseClick(grid.viewport(), Qt::ControlModifier, grid.visualRect(grid.model()->index(1, 2)).center());
    EXPECT_EQ(state(2), 1);
    EXPECT_EQ(entries.size(), 7u);

    // A host that refuses the edit before it starts keeps the box as it is.
    grid.On.BeforeEdit = [](long, long, bool& cancel) { cancel = true; };
    KeyClick(&grid, Qt::Key_Space, {}, " ");
    MouseClick(grid.viewport(), {}, grid.visualRect(grid.model()->index(0, 2)).center());
    EXPECT_EQ(state(1), 1);
    EXPECT_EQ(entries.size(), 7u);
}

TEST_F(FlexGridWidget, OutlineBoxClickOpensAndClosesTheNode)
{
    std::vector<int> states;
    grid.On.AfterCollapse = [&](long, int state) { states.push_back(state); };
    QRect cell = grid.visualRect(grid.model()->index(0, 0));
    QPoint box = cell.topLeft() + QPoint(6, cell.height() / 2);
    MouseClick(grid.viewport(), {}, box);
    EXPECT_EQ(grid.IsCollapsed(1), outlineCollapsed);
    EXPECT_TRUE(grid.RowHidden(2));
    QApplication::processEvents();
    MouseClick(grid.viewport(), {}, box);
    EXPECT_EQ(grid.IsCollapsed(1), outlineExpanded);
    EXPECT_FALSE(grid.RowHidden(3));
    EXPECT_EQ(states, (std::vector<int>{outlineCollapsed, outlineExpanded}));

    // The host's outline keys: Ctrl+Left closes the current node.
    grid.On.KeyDown = [&](int& keyCode, int& shift) {
        if (!(shift & shiftCtrl) || (keyCode != 37 && keyCode != 39)) return;
        grid.SetIsCollapsed(grid.Row(), keyCode == 37 ? outlineCollapsed : outlineExpanded);
        keyCode = 0;
    };
    grid.On.BeforeCollapse = [](long row, int, bool& cancel) { cancel = row == 4; };
    KeyClick(&grid, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(grid.IsCollapsed(1), outlineCollapsed);
    EXPECT_EQ(grid.Col(), 1);  // the key did not move the cell
}

TEST_F(FlexGridWidget, ListBoxModePicksTogglesAndExtendsRows)
{
    grid.SetSelectionMode(selectionListBox);
    QApplication::processEvents();
    auto click = [&](int viewRow, Qt::KeyboardModifiers modifiers) {
        QRect cell = grid.visualRect(grid.model()->index(viewRow, 1));
        MouseClick(grid.viewport(), modifiers, cell.center());
    };
    click(0, {});
    click(2, Qt::ControlModifier);
    EXPECT_EQ(grid.SelectedRows(), 2);
    EXPECT_EQ(grid.SelectedRow(1), 3);
    click(2, Qt::ControlModifier);
    EXPECT_EQ(grid.SelectedRows(), 1);
    click(3, Qt::ShiftModifier);  // from the row toggled last
    EXPECT_EQ(grid.SelectedRows(), 3);
    EXPECT_FALSE(grid.IsSelected(2));
    click(1, {});
    EXPECT_EQ(grid.SelectedRows(), 1);
    EXPECT_TRUE(grid.IsSelected(2));
}

TEST_F(FlexGridWidget, ShiftArrowsExtendTheFreeRange)
{
    KeyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    KeyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.ColSel(), 2);
    KeyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.ColSel(), 1);
}

// A move of the current cell repaints only the rows it changes: what the
// screen shows afterwards is what a full repaint of the grid draws.
TEST_F(FlexGridWidget, MovesRepaintEveryRowTheyChange)
{
    auto onScreen = [&] {
        QApplication::processEvents();
        return grid.screen()->grabWindow(grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto drawnAfresh = [&] { return grid.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right}) {
        KeyClick(&grid, key);
        EXPECT_EQ(onScreen(), drawnAfresh()) << "after key " << key << " at row " << grid.Row();
    }
    KeyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(onScreen(), drawnAfresh()) << "a range";
    grid.SetSelectionMode(selectionByRow);
    onScreen();
    for (long row : {1L, 3L, 2L}) {
        grid.SetRow(row);
        EXPECT_EQ(onScreen(), drawnAfresh()) << "whole rows, at row " << row;
    }
    grid.SetRedraw(false);
    grid.SetTextMatrix(3, 1, "Changed");
    grid.Select(4, 2);
    grid.SetRedraw(true);
    EXPECT_EQ(onScreen(), drawnAfresh()) << "after a redraw lock";
}

// In a window, Tab walks the cells of the row and leaves the grid only past
// its last cell; a key the grid does not use (Escape) reaches the window.
TEST(FlexGridInWindow, TabWalksTheCellsAndEscapeReachesTheWindow)
{
    QDialog window;
    auto* grid = new FlexGrid(&window);
    auto* button = new QPushButton("Ok", &window);
    grid->setGeometry(0, 0, 300, 200);
    button->setGeometry(0, 210, 80, 25);
    OneEditableRow(*grid, "a\tb\tc");
    ShowWithFirstCellCurrent(window, *grid);
    ASSERT_TRUE(grid->hasFocus());
    KeyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(grid->hasFocus()) << "Tab between cells keeps the keyboard in the grid";
    KeyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->Col(), 1);
    KeyClick(grid, Qt::Key_Tab);
    KeyClick(grid, Qt::Key_Tab);  // past the last cell
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(button->hasFocus());
    grid->setFocus();
    KeyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape went on to the window";
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

// An entry left open when the planner goes to another control of the window
// (the view list, a button) is taken as Return takes it, validation first;
// one refused keeps the editor and the keyboard. A menu or another window
// that opens over the editor leaves the entry open.
TEST(FlexGridInWindow, AnEntryIsTakenWhenTheKeyboardGoesToAnotherControl)
{
    QWidget window;
    auto* grid = new FlexGrid(&window);
    auto* views = new QComboBox(&window);
    grid->setGeometry(0, 0, 300, 200);
    views->setGeometry(0, 210, 120, 25);
    views->addItems({"Bedragen", "Aantallen"});
    OneEditableRow(*grid, "a\t5\tc");
    bool refuse = false;
    int validated = 0;
    grid->On.ValidateEdit = [&](long, long, bool& cancel) {
        ++validated;
        cancel = refuse;
    };
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    const auto typeIntoCell = [&](const QString& typed) {
        grid->Select(1, 1);
        grid->setFocus();
        QApplication::processEvents();
        KeyClicks(grid, typed);
        ASSERT_TRUE(grid->IsEditing());
    };
    const auto lineEditor = [&] {
        for (auto* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return editor;
        return static_cast<QLineEdit*>(nullptr);
    };

    typeIntoCell("x");
    views->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->TextMatrix(1, 1), "x");
    EXPECT_EQ(validated, 1);
    EXPECT_TRUE(views->hasFocus()) << "the keyboard stays where the planner went";

    // A button clicked acts on the entry taken (Ok saves it, Omhoog moves
    // its row with it).
    auto* ok = new QPushButton("Ok", &window);
    ok->setGeometry(130, 210, 60, 25);
    ok->show();
    std::string seenByTheButton;
    QObject::connect(ok, &QPushButton::clicked, [&] { seenByTheButton = grid->TextMatrix(1, 1); });
    typeIntoCell("z");
    ok->setFocus(Qt::MouseFocusReason);  // a click's press, then the click
    ok->click();
    EXPECT_EQ(seenByTheButton, "z");

    refuse = true;
    typeIntoCell("y");
    views->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(grid->IsEditing()) << "a refused entry stays open";
    EXPECT_EQ(grid->TextMatrix(1, 1), "z");
    ASSERT_NE(lineEditor(), nullptr);
    EXPECT_TRUE(lineEditor()->hasFocus());

    refuse = false;
    validated = 0;
    for (const Qt::FocusReason over : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        lineEditor()->setFocus();
        views->setFocus(over);
        QApplication::processEvents();
        EXPECT_TRUE(grid->IsEditing()) << "a menu or another window over the editor takes no entry: " << over;
    }
    EXPECT_EQ(validated, 0);
    lineEditor()->setFocus();
    KeyClick(lineEditor(), Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 1), "y");
}

// An entry refused when its page of a tab control goes out of sight cannot
// keep the keyboard in an editor nobody sees: the keys go where the planner
// went, and the entry waits, open, for the page to come back.
TEST(FlexGridInWindow, ARefusedEntryOnAPageLeftKeepsNoKeyboardOutOfSight)
{
    QTabWidget window;
    auto* page = new QWidget;
    auto* grid = new FlexGrid(page);
    grid->setGeometry(0, 0, 300, 200);
    auto* other = new QLineEdit;
    window.addTab(page, "Jaren");
    window.addTab(other, "Teksten");
    OneEditableRow(*grid, "a\t5\tc");
    grid->On.ValidateEdit = [](long, long, bool& cancel) { cancel = true; };
    window.resize(320, 260);
    ShowWithFirstCellCurrent(window, *grid);
    KeyClicks(grid, "abc");
    ASSERT_TRUE(grid->IsEditing());
    window.setCurrentIndex(1);
    other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    const QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && focus->isVisible()) << "the keyboard went into an editor out of sight";
    EXPECT_TRUE(grid->IsEditing()) << "the refused entry waits";
    EXPECT_EQ(grid->TextMatrix(1, 1), "5");
}
