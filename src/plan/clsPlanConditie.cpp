// clsPlan: defects. A defect's condition score follows from its importance,
// extent and intensity unless the user chose it; in the defects view every
// parent of defects shows their weighted mean score and every row above it
// the weighted mean of its children, kept as "mean|weight" in the cell data
// of the condition column.
#include "plan/clsPlan.h"

#include "QebFunc/ADO.h"
#include "frame/Global.h"
#include "frame/PassOver.h"
#include "grid/Grid.h"
#include "model/PlanLevels.h"
#include "model/Structs.h"
#include "plan/ConditionNotes.h"
#include "plan/PlanWindow.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

long Whole(ado::Recordset& rs, const char* name, long whenNull)
{
    return long(ADO::CheckNull(rs.Fields(name), whenNull).ToLong());
}

// sum / weight (1 for no weight), halves to the even neighbour.
long Mean(double sum, double weight)
{
    return long(std::nearbyint(sum / (weight == 0 ? 1.0 : weight)));
}

void WriteMean(Grid& grid, long row, long col, long mean, double weight)
{
    flex::FlexGrid& inner = grid.vsGrid();
    inner.SetCell(flex::cellData, row, col, std::to_string(mean) + "|" + std::to_string(long(weight)));
    inner.SetTextMatrix(row, col, mean > 0 ? std::to_string(mean) : std::string());
}

// The children's condition pairs of a row summed by their weights: whether
// any child has one, and the sums.
bool SumChildMeans(const flex::FlexGridData& data, long row, long col, double& sum, double& weight)
{
    bool any = false;
    for (long child = data.GetNodeRow(row, flex::nodeFirstChild); child >= 1;
         child = data.GetNodeRow(child, flex::nodeNextSibling)) {
        const QStringList parts = QString::fromStdString(data.Cell(flex::cellData, child, col).ToText()).split('|');
        if (parts.size() != 2) continue;
        any = true;
        sum += parts[1].toDouble() * parts[0].toDouble();
        weight += parts[1].toDouble();
    }
    return any;
}

// Holds the element grid's redraw lock for as long as it lives.
class GridUpdating {
public:
    explicit GridUpdating(Grid* grid) : grid_(grid)
    {
        if (grid_) grid_->SetUpdating(true);
    }
    ~GridUpdating()
    {
        try {
            if (grid_) grid_->SetUpdating(false);
        } catch (...) {
        }
    }
    GridUpdating(const GridUpdating&) = delete;
    GridUpdating& operator=(const GridUpdating&) = delete;

private:
    Grid* grid_;
};

}  // namespace

long clsPlan::GetConditie(long eBelang, long eOmvang, long eIntensiteit)
{
    static const long table[3][2][5] = {
        {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}},
        {{1, 1, 2, 3, 4}, {1, 2, 3, 4, 5}},
        {{1, 1, 1, 2, 3}, {1, 1, 2, 3, 4}},
    };
    if (eBelang < 1 || eBelang > 3) return 0;
    if (eOmvang < 1 || eOmvang > 5) throw std::out_of_range("Omvang buiten de tabel");
    return table[eBelang - 1][eIntensiteit == 1 ? 0 : 1][eOmvang - 1];
}

void clsPlan::FillGebrekRow(const clsKey& key, ado::Recordset& rsGebrek)
{
    Grid* grid = PlanGridOrNull();
    if (!grid) return;
    const long row = RowOfKey(key.ToString());
    if (row < 1) return;
    for (const char* column : {"nBelang", "nOmvang", "nIntensiteit", "nConditie", "nZwaarte"})
        PassOver([&] {
            if (grid->ColIndex(column) < 0) return;
            grid->SetValue(column, row, flex::cellText, ADO::CheckNull(rsGebrek.Fields(column), std::string()));
        });
    // The resolved mark is a check box, as the column shows its value.
    PassOver([&] {
        if (grid->ColIndex("bVerholpen") < 0) return;
        grid->CheckItem("bVerholpen", row, ADO::CheckNull(rsGebrek.Fields("bVerholpen"), false).ToBool());
    });
}

void clsPlan::SetConditie(const clsKey& cGebrek)
{
    Global::LogAction("-Gebreken doorrekenen");
    GridUpdating updating(PlanGridOrNull());
    PassOver([&] {
        SetKey(&cGebrek);
        if (!mrsGebrek || !mrsKoppel || mrsGebrek->IsEOF() || mrsKoppel->IsEOF()) return;
        const ado::Variant computed = mrsGebrek->Fields("bBerekend").Value();
        if (computed.IsNull() || computed.IsEmpty() || computed.ToBool()) {
            const long score = GetConditie(Whole(*mrsGebrek, "nBelang", 3), Whole(*mrsGebrek, "nOmvang", 1),
                                           Whole(*mrsGebrek, "nIntensiteit", 1));
            if (score != Whole(*mrsGebrek, "nConditie", 0)) {
                mrsGebrek->Fields("nConditie").SetValue(score);
                mrsGebrek->Update();
            }
        }
        ChangeConditie(ParentOfLink());
    });
    PassOver([&] {
        if (window_) window_->SetCurrentKey(cGebrek);
    });
}

void clsPlan::ShowConditions(const ConditionNotes& notes)
{
    Grid* grid = PlanGridOrNull();
    const long col = grid ? grid->ColIndex("nConditie") : -1;
    if (col < 0 || !mrsKoppel || !mrsGebrek) return;
    GridUpdating updating(grid);
    const flex::FlexGridData& data = grid->vsGrid().Data();
    // The rows to compute: a written defect's parent, a parent that lost a
    // link, every row of a subtree that came and its parent; then all rows
    // above them.
    std::set<long> rows;
    const auto noteWithParent = [&](long row) {
        if (row < 1) return;
        rows.insert(row);
        rows.insert(data.GetNodeRow(row, flex::nodeParent));
    };
    for (const clsKey& defect : notes.Defects()) {
        const long row = RowOfKey(defect.ToString());
        if (row < 1) continue;
        PassOver([&] { RowColors(defect, row, false); });
        noteWithParent(row);
    }
    for (const clsKey& parent : notes.ParentsOfLinksTakenOut()) noteWithParent(RowOfKey(parent.ToString()));
    for (const clsKey& child : notes.LinksAdded()) {
        const long row = RowOfKey(child.ToString());
        if (row < 1) continue;
        noteWithParent(row);
        for (long below = row + 1; below < data.SubtreeEnd(row); ++below) rows.insert(below);
    }
    std::set<long> above;
    for (long row : rows)
        for (long up = row; up >= 1; up = data.GetNodeRow(up, flex::nodeParent)) above.insert(up);
    // Deepest first: a row's mean is made from its children's.
    std::vector<long> order(above.begin(), above.end());
    std::stable_sort(order.begin(), order.end(),
                     [&](long a, long b) { return grid->RowOutlineLevel(a) > grid->RowOutlineLevel(b); });
    const std::set<long> levels = DefectLinkLevels();
    ado::RecordsetPtr links;
    for (long row : order) PassOver([&] { ShowRowConditie(row, col, levels, links); });
}

// A defect holds its own score. A parent of links on the defect level has
// the mean of its defects, as ReadConditie gives it; a row above such
// parents the mean of its children's; any other row none.
void clsPlan::ShowRowConditie(long row, long col, const std::set<long>& levels, ado::RecordsetPtr& links)
{
    Grid& grid = *PlanGridOrNull();
    const clsKey key = window_ ? window_->RowKey(row) : clsKey();
    if (key.Kind == Structs::dkDefect || key.ID == 0) return;
    const DefectSum defects = SumDefects(key.ID, links, &levels);
    if (defects.onDefectLevel) {
        WriteMean(grid, row, col, Mean(defects.sum, defects.weight), defects.weight);
        return;
    }
    double sum = 0;
    double weight = 0;
    if (SumChildMeans(grid.vsGrid().Data(), row, col, sum, weight)) {
        WriteMean(grid, row, col, Mean(sum, weight), weight);
        return;
    }
    flex::FlexGrid& inner = grid.vsGrid();
    inner.SetCell(flex::cellData, row, col, std::string());
    inner.SetTextMatrix(row, col, std::string());
}

clsKey clsPlan::ParentOfLink() const
{
    clsKey parent;
    parent.InitKey(int(Whole(*mrsKoppel, "nParentType", 0)), int(Whole(*mrsKoppel, "ID_Parent", 0)), 0);
    return parent;
}

void clsPlan::ChangeConditie(const clsKey& cParent)
{
    ado::RecordsetPtr links;
    ChangeConditie(cParent, links);
}

// The defects among a parent's links, each by its weight (a resolved one
// counts as excellent); with levels, also whether any link lies on one.
clsPlan::DefectSum clsPlan::SumDefects(long parentID, ado::RecordsetPtr& links, const std::set<long>* levels)
{
    DefectSum total;
    const std::vector<ado::Bookmark> childLinks = childLinkIndex_.Rows(mrsKoppel, parentID);
    if (childLinks.empty()) return total;
    // A copy walks the links, so that the plan's own keeps its place.
    if (!links) links = mrsKoppel->Clone();
    for (const ado::Bookmark& link : childLinks) {
        links->SetBookmark(link);
        if (levels && levels->count(Whole(*links, "nNiveau", -1))) total.onDefectLevel = true;
        if (Whole(*links, "nChildType", 0) != Structs::dkDefect) continue;
        if (!gebrekIndex_.Position(mrsGebrek, Whole(*links, "ID_Child", 0))) continue;
        const long w = Whole(*mrsGebrek, "nZwaarte", 1);
        const ado::Variant resolved = mrsGebrek->Fields("bVerholpen").Value();
        const bool open = resolved.IsNull() || resolved.IsEmpty() || !resolved.ToBool();
        total.sum += double(open ? Whole(*mrsGebrek, "nConditie", 1) : 1) * double(w);
        total.weight += double(w);
    }
    return total;
}

void clsPlan::ChangeConditie(const clsKey& cParent, ado::RecordsetPtr& links)
{
    Grid* grid = PlanGridOrNull();
    if (!grid || !mrsKoppel || !mrsGebrek) return;
    if (childLinkIndex_.Rows(mrsKoppel, cParent.ID).empty()) return;
    const DefectSum defects = SumDefects(cParent.ID, links, nullptr);
    SetKey(&cParent);
    const long row = RowOfKey(cParent.ToString());
    const long col = grid->ColIndex("nConditie");
    if (row < 1 || col < 0) return;
    grid->SetRow(row);
    WriteMean(*grid, row, col, Mean(defects.sum, defects.weight), defects.weight);
    const flex::FlexGridData& data = grid->vsGrid().Data();
    for (long up = data.GetNodeRow(row, flex::nodeParent); up >= 1; up = data.GetNodeRow(up, flex::nodeParent)) {
        double upSum = 0;
        double upWeight = 0;
        SumChildMeans(data, up, col, upSum, upWeight);
        WriteMean(*grid, up, col, Mean(upSum, upWeight), upWeight);
    }
}

// The defect level is the Niveau row of kind 5; a plan that names none has
// its defects on its action level, as the schema upgrade lays them out,
// which is taken as the sort views take the levels (from the links where
// the Niveau table has no rows).
std::string clsPlan::DefectLinkLevelsQuery()
{
    const long named =
        dataBase_->TableValue("SELECT COUNT(*) AS nAantal FROM Niveau WHERE (nType = 5)", "nAantal", ado::Variant(0L))
            .ToLong();
    if (named > 0) return "SELECT nNiveau - 1 AS nNiveau FROM Niveau WHERE (nType = 5)";
    return "SELECT nNiveau - 1 AS nNiveau FROM (" + PlanLevels::Query(*dataBase_) + ") WHERE (nType = 2)";
}

std::set<long> clsPlan::DefectLinkLevels()
{
    std::set<long> levels;
    if (!dataBase_) return levels;
    auto rows = dataBase_->Recordset(DefectLinkLevelsQuery(), ado::adOpenDynamic, ado::adLockReadOnly);
    for (; rows && !rows->IsEOF(); rows->MoveNext()) levels.insert(Whole(*rows, "nNiveau", -1));
    return levels;
}

void clsPlan::ReadConditie()
{
    if (viewMode_ != -3 || !dataBase_) return;
    auto parents = dataBase_->Recordset("SELECT DISTINCT nParentType, ID_Parent FROM Koppel WHERE (nNiveau IN (" +
                                            DefectLinkLevelsQuery() + "))",
                                        ado::adOpenDynamic, ado::adLockReadOnly);
    if (!parents) return;
    // One copy of the links serves every parent: nothing here changes them.
    ado::RecordsetPtr links;
    for (; !parents->IsEOF(); parents->MoveNext()) {
        clsKey parent;
        parent.InitKey(int(Whole(*parents, "nParentType", 0)), int(Whole(*parents, "ID_Parent", 0)), 0);
        PassOver([&] { ChangeConditie(parent, links); });
    }
}
