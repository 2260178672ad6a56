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
#include "model/Structs.h"
#include "plan/PlanWindow.h"

#include <QString>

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

void clsPlan::ShowConditie(const clsKey& cGebrek)
{
    GridUpdating updating(PlanGridOrNull());
    PassOver([&] {
        const long row = RowOfKey(cGebrek.ToString());
        if (row >= 1) RowColors(cGebrek, row, false);
    });
    PassOver([&] {
        SetKey(&cGebrek);
        if (!mrsKoppel || mrsKoppel->IsEOF() || mrsKoppel->IsBOF()) return;
        ChangeConditie(ParentOfLink());
    });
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

void clsPlan::ChangeConditie(const clsKey& cParent, ado::RecordsetPtr& links)
{
    Grid* grid = PlanGridOrNull();
    if (!grid || !mrsKoppel || !mrsGebrek) return;
    double sum = 0;
    double weight = 0;
    const std::vector<ado::Bookmark> childLinks = childLinkIndex_.Rows(mrsKoppel, cParent.ID);
    if (childLinks.empty()) return;
    // A copy walks the links, so that the plan's own keeps its place.
    if (!links) links = mrsKoppel->Clone();
    for (const ado::Bookmark& link : childLinks) {
        links->SetBookmark(link);
        if (Whole(*links, "nChildType", 0) != Structs::dkDefect) continue;
        if (!gebrekIndex_.Position(mrsGebrek, Whole(*links, "ID_Child", 0))) continue;
        const long w = Whole(*mrsGebrek, "nZwaarte", 1);
        const ado::Variant resolved = mrsGebrek->Fields("bVerholpen").Value();
        const bool open = resolved.IsNull() || resolved.IsEmpty() || !resolved.ToBool();
        sum += double(open ? Whole(*mrsGebrek, "nConditie", 1) : 1) * double(w);
        weight += double(w);
    }
    SetKey(&cParent);
    const long row = RowOfKey(cParent.ToString());
    const long col = grid->ColIndex("nConditie");
    if (row < 1 || col < 0) return;
    grid->SetRow(row);
    WriteMean(*grid, row, col, Mean(sum, weight), weight);
    const flex::FlexGridData& data = grid->vsGrid().Data();
    for (long up = data.GetNodeRow(row, flex::nodeParent); up >= 1; up = data.GetNodeRow(up, flex::nodeParent)) {
        double upSum = 0;
        double upWeight = 0;
        for (long child = data.GetNodeRow(up, flex::nodeFirstChild); child >= 1;
             child = data.GetNodeRow(child, flex::nodeNextSibling)) {
            const QStringList parts = QString::fromStdString(data.Cell(flex::cellData, child, col).ToText()).split('|');
            if (parts.size() != 2) continue;
            upSum += parts[1].toDouble() * parts[0].toDouble();
            upWeight += parts[1].toDouble();
        }
        WriteMean(*grid, up, col, Mean(upSum, upWeight), upWeight);
    }
}

void clsPlan::ReadConditie()
{
    if (viewMode_ != -3 || !dataBase_) return;
    auto parents = dataBase_->Recordset(
        "SELECT DISTINCT nParentType, ID_Parent FROM Koppel INNER JOIN Niveau ON (Koppel.nNiveau = Niveau.nNiveau - 1) "
        "WHERE (Niveau.nType = 5)",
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
