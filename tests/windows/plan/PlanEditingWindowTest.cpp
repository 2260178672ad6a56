// The group edit and drag and drop on the plan window over the fixture plan:
// object 10 (A) at the top, object 11 (A.1) under it, action 12 (SCH, price
// 14) and defect 13 under that.
#include "windows/plan/PlanWindowFixture.h"

#include "editing/ProgramCopyList.h"
#include "editing/clsCopyList.h"
#include "editing/clsUndoList.h"
#include "model/clsKey.h"
#include "plan/PlanClipboard.h"
#include "windows/plan/PlanCellWriter.h"
#include "windows/plan/PlanWindowMenus.h"
#include "windows/plan/frmEdit.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using plan_window_test::PlanWindowTest;

namespace {

// A stored number as text with a point, whatever the notation the test
// runs in.
std::string WithPoint(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

struct MutationCase {
    const char* mutation;
    const char* value;
    const char* price;  // of action SCH afterwards (stored)
};

class PlanEditingWindowTest : public PlanWindowTest {
protected:
    // "Wijzigen selectie" with one row filled in, the price of action SCH, for
    // that action alone.
    void ApplyToPrice(frmEdit& edit, const MutationCase& c) { ApplyTo(edit, "dPrijs", c); }

    // The same for another column of the action.
    void ApplyTo(frmEdit& edit, const std::string& column, const MutationCase& c)
    {
        PlanGrid().Selections().Clear();
        PlanGrid().Selections().add(ado::Variant(RowOf(2, 12)));
        edit.SetActiveGrid(&PlanGrid());
        edit.Reset();  // only this column is changed
        Grid& rows = edit.EditGrid();
        long priceRow = 1;
        while (priceRow < rows.Rows() && rows.Value("sColKey", priceRow, 20, ado::Variant(std::string())).ToText() != column)
            ++priceRow;
        ASSERT_LT(priceRow, rows.Rows());
        EXPECT_FALSE(rows.RowHidden(priceRow));
        rows.SetValue("sValue", priceRow, ado::Variant(c.value));
        rows.SetValue("sActie", priceRow, ado::Variant(c.mutation));
        edit.DoChange();
    }

    // "Wijzigen selectie" on the rows selected, with the price's row filled
    // in; what it told.
    std::vector<ui::MessageRequest> ChangeSelectedPrices(frmEdit& edit, const char* value, const char* mutation)
    {
        edit.SetActiveGrid(&PlanGrid());
        edit.Reset();
        Grid& rows = edit.EditGrid();
        for (long r = 1; r < rows.Rows(); ++r)
            if (rows.Value("sColKey", r, 20, ado::Variant(std::string())).ToText() == "dPrijs") {
                rows.SetValue("sValue", r, ado::Variant(value));
                rows.SetValue("sActie", r, ado::Variant(mutation));
            }
        ui::Script script;
        script.Reply(ui::vbOK);
        edit.DoChange();
        return script.Messages();
    }

    // The row alone selected, and the current one.
    void SelectOnly(long row)
    {
        PlanGrid().SetRow(row);
        PlanGrid().Selections().Clear();
        PlanGrid().Selections().add(ado::Variant(row));
    }

    // Deletes the selected rows, the question answered Ja.
    void DeleteSelection()
    {
        ui::Script script;
        script.Reply(ui::vbYes);
        document->Delete(-1);
    }

    std::string Stored(const std::string& sql)
    {
        return document->DataBase().TableValue(sql, "v", ado::Variant(std::string("<none>"))).ToText();
    }

    // Drops the text on a row of the element grid, with Shift when asked.
    void Drop(const QString& text, long row, bool shift = false)
    {
        QMimeData data;
        if (!text.isNull()) data.setText(text);
        flex::FlexGrid& inner = PlanGrid().vsGrid();
        for (long parent = inner.GetNodeRow(row, flex::nodeParent); parent >= 1;
             parent = inner.GetNodeRow(parent, flex::nodeParent))
            PlanGrid().SetIsCollapsed(parent, 0);
        // Forms of earlier windows still waiting for deletion go first: they
        // must not take the focus that showing this one moves.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->Form().resize(1000, 600);
        window->Form().show();
        QApplication::processEvents();
        window->ResizeForm(false);
        QApplication::processEvents();
        inner.ShowCell(row, 1);
        const QPoint at = inner.visualRect(inner.model()->index(int(row - inner.FixedRows()), 1)).center();
        ASSERT_TRUE(inner.viewport()->rect().contains(at)) << at.x() << "," << at.y() << " in "
                                                           << inner.viewport()->width() << "x"
                                                           << inner.viewport()->height();
        const auto modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(inner.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(inner.viewport(), &move);
        EXPECT_EQ(inner.MouseRow(), row);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(inner.viewport(), &drop);
    }

    QString PlanText(const std::string& key) const
    {
        return QString::fromStdString("BGR\t" + document->WorkingDatabase() + "\t" + key + "\t1");
    }
};

}  // namespace

TEST_F(PlanEditingWindowTest, GroupEditMutationsOfThePrice)
{
    const MutationCase cases[] = {
        {"+ %", "10", "15.4"}, {"- %", "10", "12.6"}, {"/", "0", "14"}, {"x", "2", "28"}, {"=", "20", "20"},
    };
    OpenWindow();
    frmEdit edit;
    for (const MutationCase& c : cases) {
        ApplyToPrice(edit, c);
        EXPECT_EQ(WithPoint(Stored("SELECT dPrijs AS v FROM Element WHERE ID_Element = 12")), c.price) << c.mutation;
        if (std::string(c.price) != "14") {
            document->Undo().Undo();  // one step takes the whole run back
            EXPECT_EQ(Stored("SELECT dPrijs AS v FROM Element WHERE ID_Element = 12"), "14") << c.mutation;
        }
    }
    edit.Unload();
}

// A raised or lowered price is rounded as a typed price is and as the grid
// shows it: by its decimal figure, a half away from zero. 0,95 + 10 % is
// 1,045 and becomes 1,05 as a typed 1,045 does, whether the binary product
// lies above or below it.
TEST_F(PlanEditingWindowTest, GroupEditPercentagesRoundTheDecimalFigureAsTheGridDoes)
{
    const MutationCase cases[] = {
        {"=", "0.95", "0.95"}, {"+ %", "10", "1.05"}, {"- %", "10", "0.95"}, {"+ %", "5", "1"},
        {"=", "2,35", "2.35"}, {"+ %", "10", "2.59"},
    };
    OpenWindow();
    frmEdit edit;
    for (const MutationCase& c : cases) {
        ApplyToPrice(edit, c);
        EXPECT_EQ(WithPoint(Stored("SELECT dPrijs AS v FROM Element WHERE ID_Element = 12")), c.price)
            << c.mutation << " " << c.value;
    }
    edit.Unload();
}

// One figure is stored alike whichever road it takes into the plan: typed into
// the element grid, set by the group edit, or reached by its arithmetic. Each
// half goes away from zero, as the grid shows it, by the decimal figure and
// never by the binary number that holds it (2,585 is held as 2,58499...,
// 2,35 x 1,1 as 2,58500...1).
TEST_F(PlanEditingWindowTest, EveryRoadOfAPriceQuantityOrFactorRoundsAHalfAlike)
{
    struct Road {
        const char* column;
        const char* start;     // the value put first (typed into the grid)
        const char* mutation;  // then, in the group edit; "" for the grid alone
        const char* value;
        const char* stored;
    };
    const Road roads[] = {
        {"dPrijs", "2,585", "", "", "2.59"},           {"dPrijs", "1,045", "", "", "1.05"},
        {"dPrijs", "0,125", "", "", "0.13"},           {"dPrijs", "10,005", "", "", "10.01"},
        {"dPrijs", "2,575", "", "", "2.58"},           {"dPrijs", "1", "=", "2,585", "2.59"},
        {"dPrijs", "1", "=", "1,045", "1.05"},         {"dPrijs", "1", "=", "0,125", "0.13"},
        {"dPrijs", "1", "=", "10,005", "10.01"},       {"dPrijs", "2,35", "+ %", "10", "2.59"},
        {"dPrijs", "0,95", "+ %", "10", "1.05"},       {"dPrijs", "0,25", "/", "2", "0.13"},
        {"dPrijs", "2,5", "+", "0,085", "2.59"},       {"dPrijs", "5,17", "x", "0,5", "2.59"},
        {"dPrijs", "0,5", "x", "20,01", "10.01"},      {"dPrijs", "1", "", "2,35*1,1", "2.59"},
        {"dPrijs", "2,485", "", "", "2.49"},           {"dPrijs", "0,945", "", "", "0.95"},
        {"dAantal", "2,5845", "", "", "2.585"},        {"dAantal", "0,1255", "", "", "0.126"},
        {"dAantal", "1", "=", "10,0005", "10.001"},    {"dAantal", "2,35", "+ %", "10", "2.585"},
        {"dAantal", "1,045", "- %", "50", "0.523"},    {"dHoeveelheid", "1,0445", "", "", "1.045"},
        {"dHoeveelheid", "1", "=", "0,0125", "0.013"}, {"dHoeveelheid", "2,089", "/", "2", "1.045"},
    };
    OpenWindow();
    frmEdit edit;
    const long row = RowOf(2, 12);
    const auto typed = [&](const char* column, std::string entry) {
        document->BeginUndoGroup("Wijzigen element");
        PlanCellWriter writer(*document, PlanGrid());
        if (writer.UpdateValue(row, column, entry)) PlanGrid().SetValue(column, row, ado::Variant(entry));
        document->EndUndoGroup();
    };
    for (const Road& road : roads) {
        const std::string at = std::string(road.column) + " " + road.start + " " + road.mutation + " " + road.value;
        const bool grid = std::string(road.mutation).empty();
        typed(road.column, grid && *road.value ? road.value : road.start);
        if (!grid) ApplyTo(edit, road.column, {road.mutation, road.value, ""});
        const std::string field = std::string(road.column) == "dHoeveelheid" ? "Koppel" : "Element";
        const std::string where = field == "Koppel" ? "ID_Child = 12" : "ID_Element = 12";
        const double stored = std::stod(WithPoint(Stored("SELECT " + std::string(road.column) + " AS v FROM " +
                                                         field + " WHERE " + where)));
        EXPECT_EQ(stored, std::stod(road.stored)) << at;
    }
    edit.Unload();
}

// A figure with more decimals than its column shows (a price that was
// computed, 2,485, shown as 2,49): the text the grid shows typed again, and
// F2 with Return on the figure the editor holds, change nothing - not the
// price, not the cost - and the cell keeps the stored figure. Another figure
// is written as it is shown.
TEST_F(PlanEditingWindowTest, AFigureShownAndEnteredAgainUnchangedChangesNothing)
{
    OpenWindow({"UPDATE Element SET dPrijs = 2.485, dKosten = 124.25, dAantal = 50 WHERE ID_Element = 12",
                "UPDATE Koppel SET dHoeveelheid = 50.0 / 3.0 WHERE ID_Child = 12"});
    const long row = RowOf(2, 12);
    const auto stored = [&](const std::string& field) {
        const std::string table = field == "dHoeveelheid" ? "Koppel WHERE ID_Child = 12" : "Element WHERE ID_Element = 12";
        return WithPoint(Stored("SELECT " + field + " AS v FROM " + table));
    };
    const auto enter = [&](const char* column, std::string text) {
        bool cancel = false;
        PlanGrid().SetRow(row);
        PlanGrid().On.ValidateEdit(row, column, text, cancel);
        EXPECT_FALSE(cancel) << column << " " << text;
        if (!cancel) PlanGrid().SetValue(column, row, ado::Variant(text));
    };
    EXPECT_EQ(Shown(PlanGrid(), row, "dPrijs"), "2,49");
    const std::string price = stored("dPrijs"), cost = stored("dKosten"), factor = stored("dHoeveelheid"),
                      quantity = stored("dAantal");
    const long groups = document->Undo().Count();
    struct Entry {
        const char* column;
        const char* text;
    };
    const Entry unchanged[] = {
        {"dPrijs", "2,485"}, {"dPrijs", "2,49"}, {"dHoeveelheid", "16,6666666666667"}, {"dHoeveelheid", "16,667"},
    };
    for (const Entry& e : unchanged) {
        enter(e.column, e.text);
        EXPECT_EQ(stored("dPrijs"), price) << e.column << " " << e.text;
        EXPECT_EQ(stored("dKosten"), cost) << e.column << " " << e.text;
        EXPECT_EQ(stored("dHoeveelheid"), factor) << e.column << " " << e.text;
        EXPECT_EQ(stored("dAantal"), quantity) << e.column << " " << e.text;
        EXPECT_EQ(Shown(PlanGrid(), row, "dPrijs"), "2,49") << e.text;
        EXPECT_EQ(Shown(PlanGrid(), row, "dHoeveelheid"), "16,667") << e.text;
    }
    EXPECT_EQ(document->Undo().Count(), groups) << "an entry that changed nothing left an undo step";
    EXPECT_EQ(PlanGrid().Value("dPrijs", row, 0, ado::Variant(std::string())).ToText(), "2,485");
    enter("dPrijs", "2,48");
    EXPECT_EQ(std::stod(stored("dPrijs")), 2.48);
    EXPECT_EQ(std::stod(stored("dKosten")), 124.0);
}

// "Wijzigen selectie" leaves a cell the grid refuses as it is, and says how
// many rows it left out: the example's actions GEV01 to GEV06 take their
// price from their budget lines, so 10 % more on it would be a figure the
// tree takes back at its next roll-up. Own prices beside them are raised.
TEST_F(PlanEditingWindowTest, GroupEditLeavesComputedPricesAndSaysHowManyRows)
{
    OpenExample();
    const int actions[] = {104, 114, 124, 148, 132, 140};
    const auto price = [&](int id) {
        return WithPoint(Stored("SELECT dPrijs AS v FROM Element WHERE ID_Element = " + std::to_string(id)));
    };
    const auto cost = [&](int id) {
        return WithPoint(Stored("SELECT dKosten AS v FROM Element WHERE ID_Element = " + std::to_string(id)));
    };
    std::map<int, std::string> prices, costs;
    PlanGrid().Selections().Clear();
    for (int id : actions) {
        ASSERT_GE(RowOf(2, id), 1) << id;
        EXPECT_FALSE(Opens(PlanGrid(), RowOf(2, id), "dPrijs")) << id << ": the grid takes a typed price";
        PlanGrid().Selections().add(ado::Variant(RowOf(2, id)));
        prices[id] = price(id);
        costs[id] = cost(id);
    }
    frmEdit edit;
    const auto apply = [&] { return ChangeSelectedPrices(edit, "10", "+ %"); };
    const auto told = apply();
    EXPECT_EQ(told.size(), 1u);
    if (!told.empty()) {
        EXPECT_EQ(told[0].text, "Er zijn 6 rijen overgeslagen: de cel kan daar niet worden gewijzigd.");
    }
    for (int id : actions) {
        EXPECT_EQ(price(id), prices[id]) << id;
        EXPECT_EQ(cost(id), costs[id]) << id;
    }
    // The resource M1.03 under GEV01 keeps a price of its own: raised, and
    // nothing to tell.
    PlanGrid().Selections().Clear();
    PlanGrid().Selections().add(ado::Variant(RowOf(4, 106)));
    EXPECT_TRUE(apply().empty());
    EXPECT_EQ(std::stod(price(106)), 60.5);
    edit.Unload();
}

// A price worked out beyond any amount (each times almost 10^15) is left
// out with one word for the run, not refused with a message per row; the
// prices stay.
TEST_F(PlanEditingWindowTest, GroupEditLeavesFiguresBeyondAnyAmountOutWithOneWord)
{
    OpenExample();
    const int resources[] = {106, 109, 116};
    const auto price = [&](int id) {
        return WithPoint(Stored("SELECT dPrijs AS v FROM Element WHERE ID_Element = " + std::to_string(id)));
    };
    PlanGrid().Selections().Clear();
    std::map<int, std::string> prices;
    for (int id : resources) {
        ASSERT_GE(RowOf(4, id), 1) << id;
        PlanGrid().Selections().add(ado::Variant(RowOf(4, id)));
        prices[id] = price(id);
    }
    frmEdit edit;
    const auto told = ChangeSelectedPrices(edit, "999999999999999", "x");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "Er zijn 3 rijen overgeslagen: de cel kan daar niet worden gewijzigd.");
    for (int id : resources) EXPECT_EQ(price(id), prices[id]) << id;
    edit.Unload();
}

TEST_F(PlanEditingWindowTest, GroupEditRowsFollowTheFirstSelectedKindAndResetKeepsTheFirstMutation)
{
    OpenWindow();
    frmEdit edit;
    edit.SetActiveGrid(&PlanGrid());
    Grid& rows = edit.EditGrid();
    const auto rowOf = [&](const char* key) {
        for (long row = 1; row < rows.Rows(); ++row)
            if (rows.Value("sColKey", row, 20, ado::Variant(std::string())).ToText() == key) return row;
        return -1L;
    };
    // Nothing selected: every row hidden; and "Wijzig" only warns.
    for (long row = 1; row < rows.Rows(); ++row) EXPECT_TRUE(rows.RowHidden(row));
    {
        ui::Script script;
        script.Reply(ui::vbOK);
        const long groups = document->Undo().Count();
        edit.DoChange();
        EXPECT_EQ(script.Messages().at(0).text, "Er is niets geselecteerd!");
        EXPECT_EQ(document->Undo().Count(), groups);
    }
    PlanGrid().Selections().add(ado::Variant(RowOf(1, 10)));
    edit.mvsGrid_SelectionChanged();
    EXPECT_TRUE(rows.RowHidden(rowOf("dPrijs")));
    EXPECT_FALSE(rows.RowHidden(rowOf("sCode")));
    PlanGrid().Selections().Clear();
    PlanGrid().Selections().add(ado::Variant(RowOf(2, 12)));
    edit.mvsGrid_SelectionChanged();
    EXPECT_FALSE(rows.RowHidden(rowOf("dPrijs")));

    rows.SetValue("sActie", 1, ado::Variant("+ ="));
    rows.SetValue("sActie", 2, ado::Variant("= +"));
    rows.SetValue("sValue", 2, ado::Variant("x"));
    edit.Reset();
    EXPECT_EQ(rows.Value("sActie", 1).ToText(), "+ =");
    EXPECT_EQ(rows.Value("sActie", 2).ToText(), "=");
    EXPECT_EQ(rows.Value("sValue", 2).ToText(), "");
    edit.Unload();
}

TEST_F(PlanEditingWindowTest, TextMutationsPutTheValueBeforeOrAfterTheCode)
{
    OpenWindow();
    frmEdit edit;
    PlanGrid().Selections().add(ado::Variant(RowOf(2, 12)));
    edit.SetActiveGrid(&PlanGrid());
    Grid& rows = edit.EditGrid();
    long codeRow = 1;
    while (rows.Value("sColKey", codeRow, 20, ado::Variant(std::string())).ToText() != "sCode") ++codeRow;
    rows.SetValue("sValue", codeRow, ado::Variant("X-"));
    rows.SetValue("sActie", codeRow, ado::Variant("+ ="));
    edit.DoChange();
    EXPECT_EQ(Stored("SELECT sCode AS v FROM Element WHERE ID_Element = 12"), "X-SCH");
    rows.SetValue("sActie", codeRow, ado::Variant("= +"));
    edit.DoChange();
    EXPECT_EQ(Stored("SELECT sCode AS v FROM Element WHERE ID_Element = 12"), "X-SCHX-");
    edit.Unload();
}

// Drops that could lose or corrupt data are refused; the program's copy
// buffer keeps what it held.
TEST_F(PlanEditingWindowTest, DropsThatCannotBeDoneChangeNothing)
{
    OpenWindow();
    PlanGrid().SetIsCollapsed(RowOf(1, 10), 0);
    PlanGrid().SetIsCollapsed(RowOf(1, 11), 0);
    const std::string elements = "SELECT COUNT(*) AS v FROM Element";
    const std::string before = Stored(elements);
    const std::string buffered = ProgramCopyList().CopyKey();

    // Object A moved with Shift onto an action of its own subtree: refused,
    // nothing lost.
    PlanGrid().Selections().Clear();
    PlanGrid().Selections().add(ado::Variant(RowOf(1, 10)));
    {
        ui::Script script;
        Drop(PlanText("OBJ10|0"), RowOf(2, 12), true);
        EXPECT_TRUE(script.Log().empty());
    }
    EXPECT_EQ(Stored(elements), before);
    EXPECT_EQ(Stored("SELECT ID_Parent AS v FROM Koppel WHERE ID_Child = 11"), "10");
    EXPECT_EQ(Stored("SELECT ID_Parent AS v FROM Koppel WHERE ID_Child = 10"), "1");

    // A plan that was closed during the drag.
    {
        ui::Script script;
        script.Reply(ui::vbOK);
        Drop("BGR\t/tmp/weg.tmp\tACT12|0\t0", RowOf(1, 11));
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, "Geen geldige gegevens!");
    }
    EXPECT_EQ(Stored(elements), before);

    // Text from another program with too few fields is refused quietly.
    {
        ui::Script script;
        Drop("gewone tekst", RowOf(1, 10));
        EXPECT_TRUE(script.Log().empty());
    }
    // In a sort view nothing is dropped at all.
    document->SetViewMode(46);
    {
        ui::Script script;
        Drop(PlanText("ACT12|0"), 1);
        EXPECT_TRUE(script.Log().empty());
    }
    EXPECT_EQ(Stored(elements), before);
    EXPECT_EQ(ProgramCopyList().CopyKey(), buffered);
}

TEST_F(PlanEditingWindowTest, ACopyDropWithinThePlanAddsTheSubtreeAndMovesToTheQuantity)
{
    OpenWindow();
    PlanGrid().SetIsCollapsed(RowOf(1, 10), 0);
    PlanGrid().SetIsCollapsed(RowOf(1, 11), 0);
    PlanGrid().Selections().Clear();
    PlanGrid().Selections().add(ado::Variant(RowOf(2, 12)));
    const std::string actions = "SELECT COUNT(*) AS v FROM Element WHERE sCode = 'SCH'";
    {
        ui::Script script;
        script.Reply(ui::vbYes).Reply(ui::vbYes);
        Drop(PlanText("ACT12|0"), RowOf(2, 12));
    }
    EXPECT_TRUE(window->DropAccepted()) << window->DragRow() << " view " << document->ViewMode();
    EXPECT_EQ(Stored(actions), "2");
    EXPECT_EQ(PlanGrid().Col(), PlanGrid().ColIndex("dAantal"));
    document->Undo().Undo();
    EXPECT_EQ(Stored(actions), "1");
}

TEST_F(PlanEditingWindowTest, TheSelectMenuSelectsALevelAndClearsIt)
{
    OpenWindow();
    PlanGrid().SetIsCollapsed(RowOf(1, 10), 0);
    PlanGrid().SetRow(RowOf(1, 10));
    window->popSelecteren_Click(1);
    EXPECT_EQ(PlanGrid().Selections().Count(), 1);  // the only top row
    window->popSelecteren_Click(4);
    EXPECT_EQ(PlanGrid().Selections().Count(), 0);
    PlanGrid().SetIsCollapsed(RowOf(1, 11), 0);
    PlanGrid().SetRow(RowOf(2, 12));
    window->popSelecteren_Click(1);
    EXPECT_EQ(PlanGrid().Selections().Count(), 1);  // the defect beside it shows only in the defects view
    window->popSelecteren_Click(0);
    EXPECT_EQ(PlanGrid().Selections().Count(), 1);
}

// A deleted branch comes back folded as it was; the row selected after the
// undo is its row in sight, the current one, not the first element the
// deletion took (deepest in the branch, now folded out of sight).
TEST_F(PlanEditingWindowTest, AnUndoneDeletionSelectsTheFoldedRowInSight)
{
    OpenWindow();
    PlanGrid().SetIsCollapsed(RowOf(1, 10), 0);
    PlanGrid().SetIsCollapsed(RowOf(1, 11), 2);
    const long row = RowOf(1, 11);
    SelectOnly(row);
    DeleteSelection();
    ASSERT_EQ(document->DataBase().TableValue("SELECT COUNT(*) AS v FROM Element WHERE ID_Element = 11", "v",
                                              ado::Variant(0L)).ToLong(), 0);
    document->Undo().Undo();
    ASSERT_EQ(RowOf(1, 11), row);
    EXPECT_EQ(PlanGrid().IsCollapsed(row), 2);
    EXPECT_EQ(PlanGrid().Row(), row);
    ASSERT_EQ(PlanGrid().Selections().Count(), 1);
    EXPECT_TRUE(PlanGrid().Selections().Exists(ado::Variant(row)));
}

// The amounts view shows no defects and the defects view no actions: a
// branch that comes back by an undo, or is pasted, shows the same rows as
// the plan shows when it is read anew, in either view.
TEST_F(PlanEditingWindowTest, RowsAnUndoOrAPasteBringsFollowTheViewLikeTheRead)
{
    // Each view with a row of the kind it shows and one of the kind it
    // leaves out, both under object 11.
    struct ViewCase {
        long view;
        int shownKind;
        long shownID;
        int hiddenKind;
        long hiddenID;
    };
    const ViewCase views[] = {{-2, 2, 12, 5, 13}, {-3, 5, 13, 2, 12}};
    OpenWindow();
    for (const ViewCase& c : views) {
        SCOPED_TRACE(c.view);
        document->SetViewMode(c.view);
        PlanGrid().SetIsCollapsed(RowOf(1, 10), 0);
        PlanGrid().SetIsCollapsed(RowOf(1, 11), 0);
        ASSERT_GT(RowOf(c.shownKind, c.shownID), 0);
        ASSERT_LT(RowOf(c.hiddenKind, c.hiddenID), 1);
        const long rows = PlanGrid().Rows();
        SelectOnly(RowOf(1, 11));
        DeleteSelection();
        document->Undo().Undo();
        EXPECT_EQ(PlanGrid().Rows(), rows) << "after the undo";
        EXPECT_LT(RowOf(c.hiddenKind, c.hiddenID), 1) << "after the undo";
        EXPECT_GT(RowOf(c.shownKind, c.shownID), 0) << "after the undo";

        // Object 11 copied and pasted under object 10: one more of each row
        // the view shows, none of the others.
        SelectOnly(RowOf(1, 11));
        PlanClipboard::Copy(*document);
        PlanGrid().SetRow(RowOf(1, 10));
        PlanGrid().Selections().Clear();
        ASSERT_TRUE(PlanClipboard::Paste(*document));
        EXPECT_EQ(PlanGrid().Rows(), rows + 2) << "after the paste";
        for (long r = 1; r < PlanGrid().Rows(); ++r) {
            clsKey key;
            key.FromString(PlanGrid().RowData(r));
            EXPECT_NE(key.Kind, c.hiddenKind) << "row " << r << " after the paste";
        }
        document->Undo().Undo();
        EXPECT_EQ(PlanGrid().Rows(), rows) << "after undoing the paste";
    }
}

TEST_F(PlanEditingWindowTest, TheYearsAboveAPasteAddUpAsWhenTheGridIsReadAnew)
{
    OpenWindow();
    auto yearTexts = [this] {
        std::map<std::string, std::vector<std::string>> texts;
        const flex::FlexGridData& plan = PlanGrid().vsGrid().Data();
        const flex::FlexGridData& years = Years().vsGrid().Data();
        for (long r = 1; r < std::min(plan.Rows(), years.Rows()); ++r) {
            std::vector<std::string>& row = texts[plan.RowData(r).ToText() + "@" + std::to_string(r)];
            for (long c = 0; c < years.Cols(); ++c) row.push_back(years.TextMatrix(r, c));
        }
        return texts;
    };
    // Object 11 with its actions pasted twice under object 10 and once under
    // itself: every row above the copies takes their years.
    SelectOnly(RowOf(1, 11));
    PlanClipboard::Copy(*document);
    for (const long target : {RowOf(1, 10), RowOf(1, 10), RowOf(1, 11)}) {
        PlanGrid().SetRow(target);
        PlanGrid().Selections().Clear();
        ASSERT_TRUE(PlanClipboard::Paste(*document));
    }
    const auto afterPaste = yearTexts();
    document->ReadTaken();
    EXPECT_EQ(afterPaste, yearTexts());
}
