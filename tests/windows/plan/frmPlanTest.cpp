#include "PlanWindowFixture.h"

#include "editing/clsUndoList.h"
#include "frame/clsINI.h"
#include "model/Structs.h"
#include "platform/flexgrid/FlexGridModel.h"
#include "windows/plan/PlanCellWriter.h"

#include <QApplication>
#include <QHashFunctions>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using plan_window_test::PlanWindowTest;

namespace {

constexpr long kReadOnly = -2147483633L;
constexpr long kGreen = 65280;
constexpr long kYellow = 65535;

}  // namespace

TEST_F(PlanWindowTest, OpeningShowsTheTreeWithItsYearsAndSortCodes)
{
    frmPlan& form = OpenWindow();
    // Sort-code columns that no stored layout held are no change of the
    // plan: only set up for the view.
    EXPECT_EQ(form.Caption(), "Begroting Plan");
    // The amounts view shows objects and actions; defects have a view of
    // their own.
    ASSERT_EQ(PlanGrid().Rows(), 4);
    ASSERT_EQ(Years().Rows(), 4);

    const long woning = RowOf(1, 10), dak = RowOf(1, 11), schilder = RowOf(2, 12);
    EXPECT_EQ(woning, 1);
    EXPECT_EQ(dak, 2);
    EXPECT_EQ(schilder, 3);
    EXPECT_EQ(RowOf(5, 13), -1);
    EXPECT_EQ(PlanGrid().RowOutlineLevel(woning), 0);
    EXPECT_EQ(PlanGrid().RowOutlineLevel(dak), 1);
    EXPECT_EQ(PlanGrid().RowOutlineLevel(schilder), 2);

    EXPECT_EQ(Shown(PlanGrid(), dak, "sTree"), "A.1");
    EXPECT_EQ(Shown(PlanGrid(), dak, "mOmschrijving"), "Dak");
    EXPECT_EQ(Shown(PlanGrid(), dak, "dHoeveelheid"), "25,000");
    EXPECT_EQ(Shown(PlanGrid(), woning, "dHoeveelheid"), "");  // no link cells on top
    EXPECT_EQ(Shown(PlanGrid(), schilder, "sKoppelType"), "Vast");
    EXPECT_EQ(Shown(PlanGrid(), dak, "sKoppelType"), "Normaal");
    EXPECT_EQ(Shown(PlanGrid(), schilder, "dKosten"), "700,00");
    EXPECT_EQ(Shown(PlanGrid(), schilder, "nCyclus"), "6");
    EXPECT_EQ(Shown(PlanGrid(), dak, "sc_NLSFB"), "27");
    EXPECT_GE(PlanGrid().ColIndex("sc_Leeg"), 0);
    EXPECT_LT(PlanGrid().ColIndex("sc_Uit"), 0);  // an inactive code has no column

    // A first read shows the depth-1 rows collapsed, in both grids.
    EXPECT_EQ(PlanGrid().IsCollapsed(dak), 2);
    EXPECT_TRUE(PlanGrid().RowHidden(schilder));
    EXPECT_TRUE(Years().RowHidden(schilder));

    // One column per year; the action's years by kind, the sums above it.
    ASSERT_EQ(Years().Cols(), 17);
    EXPECT_EQ(Years().ColKey(0), "COL2024");
    EXPECT_EQ(Years().vsGrid().TextMatrix(0, 16), "2040");
    EXPECT_EQ(BackColour(Years(), schilder, "COL2025"), kGreen);
    EXPECT_EQ(BackColour(Years(), schilder, "COL2027"), kYellow);
    EXPECT_EQ(Shown(Years(), schilder, "COL2031"), "");  // skipped
    const std::string amount = Shown(Years(), schilder, "COL2025");
    EXPECT_FALSE(amount.empty());
    EXPECT_EQ(Shown(Years(), dak, "COL2025"), amount);
    EXPECT_EQ(Shown(Years(), woning, "COL2025"), amount);
    EXPECT_EQ(Shown(Years(), woning, "COL2026"), "");
}

TEST_F(PlanWindowTest, ReadOnlyCellsOpenNoEditorAndColoursFollowTheLevels)
{
    OpenWindow({"UPDATE Niveau SET mOpmaak = '[CFR=255][CBK=16776960]' WHERE ID_Niveau = 21"});
    const long woning = RowOf(1, 10), dak = RowOf(1, 11), schilder = RowOf(2, 12);
    struct Case {
        long row;
        const char* column;
        bool opens;
    } cases[] = {
        {schilder, "dKosten", false},      // a cost is always computed
        {woning, "dPrijs", false},         // an object has no price of its own
        {woning, "dHoeveelheid", false},   // no link above the top
        {dak, "dHoeveelheid", true},
        {dak, "nCyclus", false},           // only actions have a cycle
        {schilder, "nCyclus", true},
        {schilder, "dPrijs", true},        // an own price, no children
        {dak, "sCode", true},
        {dak, "sc_NLSFB", true},           // the code's kind and level
        {schilder, "sc_NLSFB", false},     // an action, the code is for objects
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.column);
        EXPECT_EQ(Opens(PlanGrid(), c.row, c.column), c.opens);
    }
    EXPECT_EQ(BackColour(PlanGrid(), dak, "sCode"), 16776960);
    EXPECT_EQ(PlanGrid().vsGrid().Cell(flex::cellForeColor, dak, PlanGrid().ColIndex("sCode")).ToLong(), 255);
    EXPECT_EQ(BackColour(PlanGrid(), dak, "dPrijs"), kReadOnly);
    EXPECT_NE(BackColour(PlanGrid(), woning, "sCode"), 16776960);
}

TEST_F(PlanWindowTest, ViewsShowAmountsQuantitiesDefectsAndSortOptions)
{
    frmPlan& form = OpenWindow();
    const long schilder = RowOf(2, 12);
    const std::string amount = Shown(Years(), schilder, "COL2025");

    document->SetViewMode(-1);
    EXPECT_EQ(document->INI()->Variable("Tarvo4", "Taken", "Weergave").ToLong(), -1);
    EXPECT_NE(Shown(Years(), RowOf(2, 12), "COL2025"), "");
    EXPECT_EQ(Shown(Years(), RowOf(1, 11), "COL2025"), "");  // no sums of quantities

    document->SetViewMode(-3);
    const std::vector<std::string> defects = ColumnKeys(PlanGrid());
    for (const char* key : {"nBelang", "nOmvang", "nIntensiteit", "nConditie", "nZwaarte", "bVerholpen"})
        EXPECT_NE(std::find(defects.begin(), defects.end(), key), defects.end()) << key;
    EXPECT_EQ(PlanGrid().ColIndex("dPrijs"), -1);
    EXPECT_EQ(PlanGrid().ColIndex("sc_NLSFB"), -1);
    const long scheur = RowOf(5, 13);
    EXPECT_EQ(Shown(PlanGrid(), scheur, "nBelang"), "Serieus");
    EXPECT_EQ(Shown(PlanGrid(), scheur, "nOmvang"), "10% tot 30%");
    EXPECT_EQ(Shown(PlanGrid(), scheur, "nConditie"), "Redelijk");
    const long dak = RowOf(1, 11);
    EXPECT_EQ(PlanGrid().vsGrid().Cell(flex::cellData, dak, PlanGrid().ColIndex("nConditie")).ToText(), "3|4");
    form.ResizeForm(false);  // as the main window does after a new view
    EXPECT_FALSE(Years().isVisibleTo(&form.Form()));

    document->SetViewMode(46);
    const long option = PlanGrid().vsGrid().Data().FindRow("SRO44|", 1, -1, false, false);
    ASSERT_GT(option, 0);
    EXPECT_EQ(Shown(PlanGrid(), option, "sCode"), "27");
    EXPECT_GT(PlanGrid().vsGrid().Data().FindRow("OBJ11|", option, -1, false, false), option);
    EXPECT_FALSE(Opens(PlanGrid(), option, "mOmschrijving"));  // sort options are never edited
    // Every row above the one action, up to its sort option, shows its sum.
    const long action = PlanGrid().vsGrid().Data().FindRow("ACT12|", 1, -1, false, false);
    ASSERT_GT(action, 0);
    EXPECT_EQ(Shown(Years(), action, "COL2025"), amount);
    long above = 0;
    for (long up = PlanGrid().vsGrid().GetNodeRow(action, flex::nodeParent); up >= 1;
         up = PlanGrid().vsGrid().GetNodeRow(up, flex::nodeParent), ++above)
        EXPECT_EQ(Shown(Years(), up, "COL2025"), Shown(Years(), action, "COL2025")) << up;
    EXPECT_GE(above, 2);

    document->SetViewMode(-2);
    EXPECT_EQ(Shown(Years(), RowOf(2, 12), "COL2025"), amount);
}

TEST_F(PlanWindowTest, CollapsedRowsSurviveAViewSwitch)
{
    OpenWindow();
    const long dak = RowOf(1, 11);
    PlanGrid().SetIsCollapsed(dak, 0);
    EXPECT_FALSE(Years().RowHidden(RowOf(2, 12)));

    document->SetViewMode(-1);  // a first read of its own: depth 1 collapsed
    EXPECT_EQ(PlanGrid().IsCollapsed(RowOf(1, 11)), 2);
    document->SetViewMode(-2);
    EXPECT_EQ(PlanGrid().IsCollapsed(RowOf(1, 11)), 0);
    EXPECT_FALSE(PlanGrid().RowHidden(RowOf(2, 12)));
    EXPECT_FALSE(Years().RowHidden(RowOf(2, 12)));
}

namespace {

// What a grid shows and holds, row by row and cell by cell, with its
// current cell.
std::vector<std::string> Snapshot(Grid& grid)
{
    const flex::FlexGrid& g = grid.vsGrid();
    std::vector<std::string> lines{"current " + std::to_string(g.Row()) + "," + std::to_string(g.Col()) + "," +
                                   std::to_string(g.RowSel())};
    for (long row = 0; row < g.Rows(); ++row) {
        std::string line = grid.RowData(row) + " level " + std::to_string(grid.RowOutlineLevel(row)) +
                           " collapsed " + std::to_string(grid.IsCollapsed(row)) + " hidden " +
                           std::to_string(grid.RowHidden(row));
        for (long col = 0; col < g.Cols(); ++col) {
            line += " | " + g.ColKey(col) + "=" + g.TextMatrix(row, col);
            for (int setting : {flex::cellBackColor, flex::cellForeColor, flex::cellAlignment, flex::cellData,
                                flex::cellChecked, flex::cellBold, flex::cellPictureAlignment})
                line += ";" + g.Cell(setting, row, col).ToText();
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// Both grids after each view switch of a freshly opened window, switched
// as the program does it or, with `keepRows` false, with every switch made a
// full read; `beforeSwitch` and `afterSwitch` run around each switch.
class ViewSwitchTest : public PlanWindowTest {
protected:
    std::vector<std::vector<std::string>> Snapshots(const std::vector<long>& modes, bool keepRows,
                                                    const std::function<void()>& beforeSwitch,
                                                    const std::function<void()>& afterSwitch)
    {
        OpenWindow();
        PlanGrid().SetIsCollapsed(RowOf(1, 11), 0);
        std::vector<std::vector<std::string>> seen;
        for (long mode : modes) {
            beforeSwitch();
            if (!keepRows) document->MarkRowsEdited();
            document->SetViewMode(mode);
            seen.push_back(Snapshot(PlanGrid()));
            seen.push_back(Snapshot(Years()));
            afterSwitch();
        }
        ui::Script script;
        script.Reply(ui::vbNo);
        document->CloseFile();
        document.reset();
        return seen;
    }

    void ExpectAsAFullRead(const std::vector<long>& modes, const std::function<void()>& beforeSwitch,
                           const std::function<void()>& afterSwitch)
    {
        const auto kept = Snapshots(modes, true, beforeSwitch, afterSwitch);
        const auto read = Snapshots(modes, false, beforeSwitch, afterSwitch);
        ASSERT_EQ(kept.size(), read.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i], read[i]) << "sequence from " << modes.front() << ", snapshot " << i;
    }
};

// A switch between the amounts and the quantities view keeps the element
// grid's rows: both grids must end as a full read of the view leaves them.
TEST_F(ViewSwitchTest, AViewSwitchThatKeepsTheRowsEndsAsAFullRead)
{
    ExpectAsAFullRead({-1L, -2L, -1L}, [&] { PlanGrid().SetRow(RowOf(1, 11)); },
                      [&] { PlanGrid().SetIsCollapsed(RowOf(1, 10), 2); });
}

// Leaving the plain tree for a sort view or the defects view sets its rows
// aside, and a plain view puts them back: after every switch of each
// sequence both grids must stand as a full read of the view leaves them.
TEST_F(ViewSwitchTest, RowsSetAsideComeBackAsAFullReadLeavesThem)
{
    const std::vector<std::vector<long>> sequences = {
        {46, -2, 46, -1, -2}, {-3, -2, -3, -1, 46, -1}, {-1, 46, -3, -1, -2, -3, -2}};
    for (const auto& sequence : sequences)
        ExpectAsAFullRead(sequence, [] {}, [&] { PlanGrid().SetIsCollapsed(2, PlanGrid().IsCollapsed(2) == 2 ? 0 : 2); });
}

// A view shown for the first time keeps the state of its rows as read:
// both grids stand as loading that state again leaves them.
TEST_F(PlanWindowTest, AFirstSwitchLeavesTheRowsAsLoadingTheirStateDoes)
{
    OpenWindow();
    for (const long mode : {46L, -1L, -3L}) {
        document->SetViewMode(mode);
        const auto plan = Snapshot(PlanGrid());
        const auto years = Snapshot(Years());
        document->Treestate(mode, "Load");
        EXPECT_EQ(Snapshot(PlanGrid()), plan) << mode;
        EXPECT_EQ(Snapshot(Years()), years) << mode;
    }
}

// A view's state keeps the folded rows that have rows under them: a row
// without any shows nothing either way, and a first read folds every row.
TEST_F(PlanWindowTest, AViewsStateKeepsOnlyTheFoldedRowsWithRowsUnderThem)
{
    OpenWindow();
    for (const long mode : {46L, -1L, -3L}) {
        document->SetViewMode(mode);
        const flex::FlexGridData& rows = PlanGrid().vsGrid().Data();
        std::size_t foldedNodes = 0, foldedLeaves = 0;
        for (long row = 1; row < rows.Rows(); ++row) {
            if (rows.IsCollapsed(row) != 2) continue;
            ++(rows.HasChildren(row) ? foldedNodes : foldedLeaves);
        }
        EXPECT_GT(foldedNodes, 0u) << mode;
        EXPECT_GT(foldedLeaves, 0u) << mode;
        EXPECT_EQ(document->TreestateSize(mode), foldedNodes) << mode;
    }
}

namespace {

// Every row's look, cell by cell: fonts, colours, alignment, picture.
std::vector<std::string> Looks(Grid& grid)
{
    flex::FlexGrid& g = grid.vsGrid();
    std::vector<std::string> lines;
    for (long row = 1; row < g.Rows(); ++row) {
        std::string line = grid.RowData(row) + " level " + std::to_string(grid.RowOutlineLevel(row));
        for (long col = 0; col < g.Cols(); ++col) {
            line += " | " + g.ColKey(col);
            for (int setting : {flex::cellBackColor, flex::cellForeColor, flex::cellAlignment, flex::cellFontName,
                                flex::cellFontSize, flex::cellFontWidth, flex::cellBold, flex::cellItalic,
                                flex::cellUnderline, flex::cellStrikethru, flex::cellPictureAlignment, flex::cellData})
                line += ";" + g.Cell(setting, row, col).ToText();
            const flex::CellStyle* style = g.Data().Style(row, col);
            line += style && !style->picture.isNull() ? ";picture " + std::to_string(style->picture.width()) : ";-";
        }
        lines.push_back(line);
    }
    return lines;
}

// A look of its own for every level, kind and sort code of the example plan.
const std::vector<std::string> kOwnLooks = {
    "UPDATE Niveau SET mOpmaak = '[FNM=Arial][FSZ=' || (900 + ID_Niveau) || '][FWD=0][FBD=' || "
    "CASE WHEN ID_Niveau % 2 = 0 THEN 'Y' ELSE 'N' END || '][FIT=Y][FUN=N][FST=N][CFR=' || (ID_Niveau * 7) || "
    "'][CBK=' || (ID_Niveau * 65793) || '][ALG=9]'",
    "UPDATE SorteerCode SET mOpmaak = '[FNM=Courier][FSZ=1000][FBD=Y][CFR=' || ID_Sorteer || '][CBK=' || "
    "(ID_Sorteer * 257) || ']'",
};

}  // namespace

// A full read works out each look once and gives it to every row of its
// level, kind or sort option: each row looks as its own appearance, applied
// to that row alone, makes it look.
TEST_F(PlanWindowTest, AFullReadGivesEveryRowTheLookOfItsOwnAppearance)
{
    OpenExample(kOwnLooks);
    std::vector<long> modes{-3};
    for (const auto& [name, mode] : document->ReadViewModes()) modes.push_back(mode);
    ASSERT_GE(modes.size(), 4u);  // the defects, amounts, quantities and at least one sort view
    for (const long mode : modes) {
        document->MarkRowsEdited();
        document->SetViewMode(mode);
        ASSERT_GT(PlanGrid().Rows(), 10) << mode;
        const std::vector<std::string> read = Looks(PlanGrid());
        for (long row = 1; row < PlanGrid().Rows(); ++row) document->RowColors(PlanGrid().RowData(row), row);
        EXPECT_EQ(Looks(PlanGrid()), read) << "view " << mode;
    }
}

namespace {

// A style in full, every setting and the picture's pixels.
std::string StyleText(const flex::CellStyle* style)
{
    if (!style) return "-";
    const flex::CellStyle& s = *style;
    auto optional = [](const auto& value) { return value ? std::to_string(long(*value)) : std::string("~"); };
    return s.data.ToText() + "/" + std::to_string(int(s.data.Type())) + "," + optional(s.backColor) + "," +
           optional(s.foreColor) + "," + std::to_string(s.floodColor) + "," + std::to_string(s.floodPercent) + "," +
           std::to_string(s.alignment) + "," + std::to_string(s.pictureAlignment) + "," + std::to_string(s.checked) +
           "," + optional(s.bold) + optional(s.italic) + optional(s.underline) + optional(s.strikethru) + "," +
           s.fontName + "," + std::to_string(s.fontSize) + "," + std::to_string(s.fontWidth) + "," +
           (s.picture.isNull() ? std::string("no picture")
                               : std::to_string(s.picture.width()) + "x" + std::to_string(s.picture.height()) + "#" +
                                     std::to_string(qHashBits(s.picture.constBits(), s.picture.sizeInBytes())));
}

// Every row's own look and those of its cells that have one of their own,
// with the texts: what the grid holds, not only what it shows.
std::vector<std::string> HeldLooks(Grid& grid)
{
    flex::FlexGridData& data = grid.vsGrid().Data();
    std::vector<std::string> lines;
    for (long row = 1; row < data.Rows(); ++row) {
        const flex::FlexGridData::RowLooks looks = data.LooksOfRow(row);
        std::string line = grid.RowData(row) + " row " + StyleText(looks.row.owner()->Get(looks.row.id()));
        for (const auto& [col, look] : looks.cells)
            line += " | " + std::to_string(col) + "=" + data.TextMatrix(row, col) + " " +
                    StyleText(look.owner()->Get(look.id()));
        for (long col = 0; col < data.Cols(); ++col) line += ";" + data.TextMatrix(row, col);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// A read gives a row of a kind the looks it learned from the first row that
// started and was coloured alike, and a row's settings (the tree cell's
// alignment, the price's data) with its texts: both grids end as setting and
// colouring every row setting by setting leaves them, in every view, with
// computed prices, resolved defects and rows without rows below them spread
// by a seed.
TEST_F(PlanWindowTest, LearnedRowLooksEndAsColouringEveryRowByItself)
{
    for (const int seed : {1, 2}) {
        std::vector<std::string> setup = kOwnLooks;
        auto mix = [seed](const std::string& id) {
            return "((" + id + " * 2654435761 + " + std::to_string(seed * 977) + ") % 7)";
        };
        setup.push_back("UPDATE Element SET bBerekend = CASE " + mix("ID_Element") +
                        " WHEN 0 THEN NULL WHEN 1 THEN 0 WHEN 2 THEN 0 ELSE 1 END");
        setup.push_back("UPDATE Gebrek SET bVerholpen = " + mix("ID_Gebrek") + " < 3");
        // Some actions and budget lines lose their rows below them.
        setup.push_back("DELETE FROM Koppel WHERE nChildType IN (3, 4) AND " + mix("ID_Child") + " < " +
                        std::to_string(seed * 2));
        if (seed == 2) setup.erase(setup.begin());  // the levels' own looks left as they ship
        OpenExample(setup);
        std::vector<long> modes{-3, -2, -1};
        for (const auto& [name, mode] : document->ReadViewModes()) modes.push_back(mode);
        for (const long mode : modes) {
            document->SetViewMode(mode);
            std::vector<std::string> seen[2][2];
            for (const bool learn : {true, false}) {
                document->SetLearnRowLooks(learn);
                document->MarkRowsEdited();
                document->LoadTreeComplete();
                seen[learn][0] = HeldLooks(PlanGrid());
                seen[learn][1] = HeldLooks(Years());
            }
            ASSERT_GT(seen[0][0].size(), 10u);
            EXPECT_EQ(seen[1][0], seen[0][0]) << "seed " << seed << ", view " << mode;
            EXPECT_EQ(seen[1][1], seen[0][1]) << "seed " << seed << ", view " << mode;
        }
        ui::Script script;
        script.Reply(ui::vbNo);
        document->CloseFile();
        document.reset();
        QFile::remove(QString::fromStdString(plan.File("Voorbeeld.mjp")));
    }
}

// The looks are worked out again at every read: new appearances of the
// levels and sort codes reach the rows of the next one.
TEST_F(PlanWindowTest, NewAppearancesReachTheRowsOfTheNextRead)
{
    OpenWindow();
    const long dak = RowOf(1, 11);
    const long before = BackColour(PlanGrid(), dak, "sCode");
    document->DataBase().Execute("UPDATE Niveau SET mOpmaak = '[CBK=12345][FNM=Arial]' WHERE ID_Niveau = 21");
    document->Appearance().Refresh();
    document->MarkRowsEdited();
    document->LoadTreeComplete();
    EXPECT_NE(before, 12345);
    EXPECT_EQ(BackColour(PlanGrid(), RowOf(1, 11), "sCode"), 12345);
    EXPECT_EQ(PlanGrid().vsGrid().Cell(flex::cellFontName, RowOf(1, 11), 1).ToText(), "Arial");
}

// An element written while the plain rows wait aside has them read anew.
TEST_F(PlanWindowTest, RowsSetAsideAreReadAgainAfterAWriteToThePlan)
{
    OpenWindow();
    document->SetViewMode(46);
    clsKey dak;
    dak.InitKey(1, 11, 0);
    document->SetKey(&dak);
    auto elements = document->DataSet(clsPlan::tkElement);
    elements->Fields("mOmschrijving").SetValue(std::string("Geschreven"));
    elements->Update();
    document->SetViewMode(-2);
    EXPECT_EQ(Shown(PlanGrid(), RowOf(1, 11), "mOmschrijving"), "Geschreven");
}

// Rows an edit reached are read again at the next switch.
TEST_F(PlanWindowTest, AViewSwitchAfterAnEditReadsTheRowsAgain)
{
    OpenWindow();
    const long dak = RowOf(1, 11);
    PlanGrid().vsGrid().SetTextMatrix(dak, PlanGrid().ColIndex("mOmschrijving"), "Geschreven");
    document->SetEdited(true);
    document->SetViewMode(-1);
    EXPECT_EQ(Shown(PlanGrid(), dak, "mOmschrijving"), "Dak");
}

TEST_F(PlanWindowTest, RowsAreWalkedByKindAndHiddenRowsSkipped)
{
    frmPlan& form = OpenWindow();
    const long woning = RowOf(1, 10), dak = RowOf(1, 11), schilder = RowOf(2, 12);
    PlanGrid().SetRow(woning);
    EXPECT_TRUE(form.MoveNext(-1));
    EXPECT_EQ(PlanGrid().Row(), dak);
    EXPECT_FALSE(form.MoveNext(-1));  // the rest is folded away
    EXPECT_EQ(Years().Row(), dak);    // the years grid follows

    PlanGrid().SetIsCollapsed(dak, 0);
    EXPECT_TRUE(form.MoveNext(Structs::dkAction));
    EXPECT_EQ(PlanGrid().Row(), schilder);
    EXPECT_TRUE(form.MovePrevious(Structs::dkObject));
    EXPECT_EQ(PlanGrid().Row(), dak);
    PlanGrid().SetRow(1);
    EXPECT_FALSE(form.MovePrevious(-1));

    long row = -1;
    EXPECT_EQ(form.Key(row).ID, 10);
    EXPECT_EQ(row, woning);
    row = 99;
    EXPECT_EQ(form.Key(row).ID, 10);
    EXPECT_EQ(row, woning);
    clsKey action;
    action.InitKey(2, 12, 0);
    form.SetKey(action);
    EXPECT_EQ(PlanGrid().Row(), schilder);
    clsKey none;
    form.SetKey(none);
    EXPECT_EQ(PlanGrid().Row(), schilder);
}

TEST_F(PlanWindowTest, TheLockNestsAndHoldsBothGridsStill)
{
    frmPlan& form = OpenWindow();
    form.SetLocked(true);
    form.SetLocked(true);
    form.SetLocked(false);
    EXPECT_TRUE(form.Locked());
    EXPECT_TRUE(PlanGrid().Updating());
    EXPECT_TRUE(Years().Updating());
    form.SetLocked(false);
    EXPECT_FALSE(form.Locked());
    EXPECT_FALSE(PlanGrid().Updating());
    form.SetLocked(false);
    form.SetLocked(true);
    EXPECT_TRUE(form.Locked());
    form.SetLocked(false);
}

TEST_F(PlanWindowTest, TheYearsGridGoesWithItsSettingAndTheDefectsView)
{
    frmPlan& form = OpenWindow();
    form.Form().resize(800, 400);
    form.ResizeForm(false);
    EXPECT_TRUE(Years().isVisibleTo(&form.Form()));
    EXPECT_TRUE(form.Splitter().isVisibleTo(&form.Form()));
    EXPECT_LT(PlanGrid().geometry().right(), Years().geometry().left());
    EXPECT_NEAR(PlanGrid().width(), 400, 6);  // half of the width

    form.JarenOverzichtAanUit();
    EXPECT_FALSE(Years().isVisibleTo(&form.Form()));
    EXPECT_FALSE(form.Splitter().isVisibleTo(&form.Form()));
    EXPECT_NEAR(PlanGrid().width(), 800, 8);
    form.JarenOverzichtAanUit();
    EXPECT_TRUE(Years().isVisibleTo(&form.Form()));

    form.StructuurAanUit();
    EXPECT_TRUE(PlanGrid().ColHidden(0));
    EXPECT_FALSE(document->INI()->Variable("Tarvo4", "Beeld", "Structuur", true).ToBool());
}

TEST_F(PlanWindowTest, AQuantityPerYearFollowsTheCycleRules)
{
    OpenWindow();
    const long schilder = RowOf(2, 12);
    PlanGrid().SetIsCollapsed(RowOf(1, 11), 0);
    PlanGrid().SetRow(schilder);

    {
        ui::Script script;
        script.Reply(ui::vbOK);
        EXPECT_FALSE(Opens(Years(), schilder, "COL2029"));  // amounts view
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text,
                  "Er kunnen alleen aantallen worden gewijzigd!\r\rDe huidige weergave is 'bedragen'.");
    }
    document->SetViewMode(-1);
    PlanGrid().SetRow(RowOf(2, 12));
    EXPECT_TRUE(Opens(Years(), RowOf(2, 12), "COL2029"));

    std::string text = "2*3";
    bool cancel = false;
    Years().On.ValidateEdit(RowOf(2, 12), "COL2029", text, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(text, "6");
    const std::string stored =
        document->DataBase().TableValue("SELECT mJaren FROM Cyclus WHERE ID_Cyclus = 30", "mJaren", "").ToText();
    EXPECT_NE(stored.find("2029"), std::string::npos) << stored;
    EXPECT_EQ(document->Undo().ActionText(document->Undo().Item(document->Undo().Count())->Group), "Wijzigen jaren");

    ui::Script script;
    script.Reply(ui::vbOK).Reply(ui::vbOK);
    text = "4";
    Years().On.ValidateEdit(RowOf(2, 12), "COL2031", text, cancel);
    EXPECT_EQ(text, "");
    text = "4";
    Years().On.ValidateEdit(RowOf(2, 12), "COL2024", text, cancel);
    EXPECT_EQ(text, "");
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].text, "Kan geen aantallen invoeren voor een overgeslagen jaar!");
    EXPECT_EQ(script.Messages()[1].text, "Kan geen aantallen invoeren buiten het start- of eindjaar!");

    // An object has no cycle: a quantity typed in its row, right after one
    // for the action, is stored nowhere, and its cell shows none.
    const auto cycles = [&] {
        return document->DataBase()
            .TableValue("SELECT group_concat(ifnull(mJaren, '') || '/' || ifnull(mAantallen, ''), ',') AS v FROM Cyclus",
                        "v", "")
            .ToText();
    };
    const std::string cyclesBefore = cycles();
    text = "5";
    Years().On.ValidateEdit(RowOf(1, 11), "COL2029", text, cancel);
    EXPECT_EQ(text, "");
    EXPECT_EQ(cycles(), cyclesBefore);
    EXPECT_EQ(script.Messages().size(), 2u);
}

TEST_F(PlanWindowTest, RowsFollowTheChangesTheUndoListRecords)
{
    OpenWindow();
    ChangeCode(*document, 11, "A.2");
    EXPECT_EQ(Shown(PlanGrid(), RowOf(1, 11), "sCode"), "A.2");

    PlanGrid().SetIsCollapsed(RowOf(1, 11), 0);
    PlanGrid().SetRow(RowOf(2, 12));
    {
        ui::Script script;
        script.Reply(ui::vbYes);
        document->Delete();
    }
    EXPECT_EQ(RowOf(2, 12), -1);
    EXPECT_EQ(PlanGrid().Rows(), 3);
    EXPECT_EQ(Years().Rows(), 3);
    EXPECT_EQ(Shown(Years(), RowOf(1, 11), "COL2025"), "");  // its sums went with it

    document->Undo().Undo();
    ASSERT_GT(RowOf(2, 12), 0);
    EXPECT_EQ(PlanGrid().Rows(), 4);
    EXPECT_EQ(Years().Rows(), 4);
    EXPECT_EQ(PlanGrid().Row(), RowOf(2, 12));
    EXPECT_NE(Shown(Years(), RowOf(2, 12), "COL2025"), "");
}

TEST_F(PlanWindowTest, DefectsCountTheirWeightedScoresUpTheTree)
{
    OpenWindow({"INSERT INTO Element VALUES (14, 5, 'G2', 'Lekkage', NULL, 1, 0, 0, 0, NULL, NULL)",
                "INSERT INTO Koppel VALUES (11, 1, 14, 5, 2, 1, 0, 'N', NULL)",
                "INSERT INTO Gebrek VALUES (37, 14, 2, 1, 5, 2, 1, 2, 1, 1)",
                "INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Taken', 'Weergave', '-3')"});
    const long dak = RowOf(1, 11), woning = RowOf(1, 10);
    const long col = PlanGrid().ColIndex("nConditie");
    // 3 x 4 and a resolved defect counting 1 x 1: 13 / 5 = 2.6, so 3.
    EXPECT_EQ(PlanGrid().vsGrid().Cell(flex::cellData, dak, col).ToText(), "3|5");
    EXPECT_EQ(PlanGrid().vsGrid().Cell(flex::cellData, woning, col).ToText(), "3|5");
    EXPECT_EQ(Shown(PlanGrid(), dak, "nConditie"), "Redelijk");

    // The resolved defect's scores are read-only; its mark stays editable.
    EXPECT_FALSE(Opens(PlanGrid(), RowOf(5, 14), "nBelang"));
    EXPECT_TRUE(Opens(PlanGrid(), RowOf(5, 14), "bVerholpen"));
    EXPECT_TRUE(Opens(PlanGrid(), RowOf(5, 13), "nBelang"));

    // A new importance derives the score again and the means follow.
    clsKey defect;
    defect.InitKey(5, 13, 0);
    document->SetKey(&defect);
    auto scores = document->DataSet(clsPlan::tkGebrek);
    scores->Fields("nBelang").SetValue(1L);
    scores->Fields("nOmvang").SetValue(5L);
    scores->Update();
    document->SetConditie(defect);
    EXPECT_EQ(document->DataBase().TableValue("SELECT nConditie FROM Gebrek WHERE ID_Gebrek = 36", "nConditie", 0L)
                  .ToLong(),
              6);
    EXPECT_EQ(PlanGrid().vsGrid().Cell(flex::cellData, dak, col).ToText(), "5|5");  // 6 x 4 + 1 x 1
    EXPECT_EQ(Shown(PlanGrid(), RowOf(5, 13), "nConditie"), "Zeer slecht");
}

// After an entry in a defect row is undone or redone, every row of the
// defects view shows what a read of the view anew shows: the parents' mean
// scores, the scores, the resolved box and the row's colours.
TEST_F(PlanWindowTest, AnUndoneOrRedoneDefectEntryShowsTheScoresAReadShows)
{
    OpenWindow({"INSERT INTO Element VALUES (14, 5, 'G2', 'Lekkage', NULL, 1, 0, 0, 0, NULL, NULL)",
                "INSERT INTO Koppel VALUES (11, 1, 14, 5, 2, 1, 0, 'N', NULL)",
                "INSERT INTO Gebrek VALUES (37, 14, 2, 1, 5, 2, 1, 2, 1, 1)",
                "INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Taken', 'Weergave', '-3')"});
    // Every row by its key: the mean pair and the shown texts of the score
    // columns, the box and the colour of the importance cell.
    const auto screen = [&] {
        window->ClearSelection();  // an undo selects its row; a read selects none
        std::vector<std::string> rows;
        flex::FlexGrid& g = PlanGrid().vsGrid();
        for (long row = 1; row < PlanGrid().Rows(); ++row) {
            std::string line = PlanGrid().RowData(row) + " " +
                               g.Cell(flex::cellData, row, PlanGrid().ColIndex("nConditie")).ToText();
            for (const char* column : {"nBelang", "nConditie", "nZwaarte", "dAantal", "dHoeveelheid"})
                line += " " + Shown(PlanGrid(), row, column);
            line += " box " + g.Cell(flex::cellChecked, row, PlanGrid().ColIndex("bVerholpen")).ToText();
            line += " colour " + std::to_string(BackColour(PlanGrid(), row, "nBelang"));
            rows.push_back(line);
        }
        return rows;
    };
    const auto readAnew = [&] {
        document->LoadTreeComplete();
        return screen();
    };
    // A defect's row shows no quantity: one typed there shows as typed
    // until the row is written again, and never after the file holds another.
    struct Case {
        const char* column;
        const char* entry;
        bool shownAsRead;
    } cases[] = {{"bVerholpen", "1", true}, {"nZwaarte", "5", true}, {"dAantal", "5", false}, {"dHoeveelheid", "2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const std::vector<std::string> before = readAnew();
        const long row = RowOf(5, 13);
        document->BeginUndoGroup("Wijzigen element");
        PlanCellWriter writer(*document, PlanGrid());
        std::string entry = c.entry;
        ASSERT_TRUE(writer.UpdateValue(row, c.column, entry));
        document->EndUndoGroup();
        // As the grid does with an entry its host took.
        if (c.column != std::string("bVerholpen")) {
            PlanGrid().vsGrid().SetTextMatrix(row, PlanGrid().ColIndex(c.column), entry);
        }
        const std::vector<std::string> entered = screen();
        ASSERT_NE(entered, before);

        document->Undo().Undo();
        EXPECT_EQ(screen(), before);
        EXPECT_EQ(readAnew(), before);
        document->Undo().Redo();
        const std::vector<std::string> redone = screen();
        if (c.shownAsRead) {
            EXPECT_EQ(redone, entered);
        }
        EXPECT_EQ(readAnew(), redone);
        document->Undo().Undo();
    }
}

// In the defects view only a defect has a resolved mark: its row shows the
// box, ticked or not; an object's row shows none, as a cell without a value.
TEST_F(PlanWindowTest, OnlyDefectRowsShowTheResolvedBox)
{
    OpenWindow({"INSERT INTO Element VALUES (14, 5, 'G2', 'Lekkage', NULL, 1, 0, 0, 0, NULL, NULL)",
                "INSERT INTO Koppel VALUES (11, 1, 14, 5, 2, 1, 0, 'N', NULL)",
                "INSERT INTO Gebrek VALUES (37, 14, 2, 1, 5, 2, 1, 2, 1, 1)",
                "INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Taken', 'Weergave', '-3')"});
    flex::FlexGrid& g = PlanGrid().vsGrid();
    const auto& model = static_cast<const flex::FlexGridModel&>(*g.model());
    const int col = int(PlanGrid().ColIndex("bVerholpen"));
    ASSERT_GE(col, 0);
    // The box a cell shows: its own (1 ticked, 2 not), or one its text
    // stands for in a yes/no column; 0 for none.
    const auto box = [&](long row) -> long {
        const long own = g.Cell(flex::cellChecked, row, col).ToLong();
        if (own != flex::checkNone) return own;
        if (!model.ShowsTextAsCheck(row, col)) return flex::checkNone;
        return flex::FlexGridModel::IsTrueText(g.TextMatrix(row, col)) ? flex::checkTicked : flex::checkUnticked;
    };
    struct Case {
        int kind, id;
        long state;
    } cases[] = {{1, 10, flex::checkNone}, {1, 11, flex::checkNone}, {5, 13, flex::checkUnticked}, {5, 14, flex::checkTicked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.id));
        const long row = RowOf(c.kind, c.id);
        ASSERT_GT(row, 0);
        EXPECT_EQ(box(row), c.state);
        EXPECT_EQ(g.Cell(flex::cellTextDisplay, row, col).ToText(), "");
    }
    // A read anew, and an object's row painted again, show no box either.
    document->LoadTreeComplete();
    document->RowColors(PlanGrid().RowData(RowOf(1, 11)), RowOf(1, 11));
    EXPECT_EQ(box(RowOf(1, 11)), flex::checkNone);
}

namespace plan_window_test {

// Either decimal key typed in a number column (price, quantity, factor) is
// the user's decimal character, as on the keypad: 1.250 is one and a quarter
// in Dutch too, never 1250; in another column a point stays a point.
TEST_F(PlanWindowTest, EitherDecimalKeyInANumberColumnIsTheUsersDecimal)
{
    OpenWindow();
    flex::FlexGrid& cells = PlanGrid().vsGrid();
    const auto enter = [&](const char* column, const char* typed) {
        const long row = RowOf(2, 12);
        PlanGrid().SetRow(row);
        PlanGrid().SetCol(PlanGrid().ColIndex(column));
        cells.setFocus();
        QApplication::processEvents();
        QTest::keyClicks(&cells, QString::fromUtf8(typed).left(1));
        ASSERT_TRUE(cells.IsEditing()) << column << ": typing opened no editor";
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClicks(editor, QString::fromUtf8(typed).mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(cells.IsEditing()) << column << ": the cell stays open after Return";
    };
    const auto stored = [&](const char* sql) {
        return document->DataBase().TableValue(sql, "v", ado::Variant(std::string("<none>"))).ToDouble();
    };
    struct Case {
        const char* column;
        const char* typed;
        const char* sql;
        double wanted;
    } cases[] = {
        {"dPrijs", "1.250", "SELECT dPrijs AS v FROM Element WHERE ID_Element = 12", 1.25},
        {"dPrijs", "3,25", "SELECT dPrijs AS v FROM Element WHERE ID_Element = 12", 3.25},
        {"dAantal", "1.500", "SELECT dAantal AS v FROM Element WHERE ID_Element = 12", 1.5},
        {"dHoeveelheid", "2.750", "SELECT dHoeveelheid AS v FROM Koppel WHERE ID_Child = 12", 2.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        enter(c.column, c.typed);
        EXPECT_DOUBLE_EQ(stored(c.sql), c.wanted);
    }
    enter("mOmschrijving", "Verf 2.5");
    EXPECT_EQ(Shown(PlanGrid(), RowOf(2, 12), "mOmschrijving"), "Verf 2.5");
}

}  // namespace plan_window_test
