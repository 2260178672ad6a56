#pragma once
// A stand-in for the plan window: it keeps its caption, tells the test what
// the plan did to it through a record that outlives it, and on unload calls
// back into the plan as the real window's close request does. Its element
// grid is a list of rows (keys and outline parents) that the test lays out;
// rows do not go when their elements are deleted.

#include "plan/PlanWindow.h"
#include "plan/clsPlan.h"

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct GridRow {
    clsKey key;
    long parent = -1;  // the outline parent row; -1 directly under the top
    bool hidden = false;
};

struct WindowRecord {
    clsPlan* plan = nullptr;
    std::string caption = "Begroting";
    int shows = 0;
    int unloads = 0;
    int toFront = 0;
    int columnChangedClears = 0;
    int voegToeChild = 0;
    int structuur = 0;
    int jarenOverzicht = 0;
    bool nestedCloseResult = false;

    // The element grid: rows[0] is the header row.
    std::vector<GridRow> rows = std::vector<GridRow>(1);
    long currentRow = 0;
    std::vector<clsKey> selection;  // in the order selected
    int selectionClears = 0;
    int updating = 0;
    int updatingCalls = 0;
    int locked = 0;
    int lockCalls = 0;
    std::vector<std::string> currentKeys;  // each key made current, as text
    std::vector<std::pair<std::string, double>> taskRows;  // action key text, cost
    std::vector<std::vector<std::string>> unitLists;

    // Adds a grid row; answers its number.
    long AddRow(int kind, int id, long parent = -1)
    {
        GridRow row;
        row.key.InitKey(kind, id, 0);
        row.parent = parent;
        rows.push_back(row);
        return long(rows.size()) - 1;
    }
    long RowOf(const clsKey& key) const
    {
        for (std::size_t row = 1; row < rows.size(); ++row)
            if (rows[row].key.ToString() == key.ToString()) return long(row);
        return -1;
    }
};

class FakePlanWindow : public PlanWindow {
public:
    explicit FakePlanWindow(WindowRecord& record) : record_(record)
    {
        form_.setObjectName("frmPlan");
        form_.setGeometry(100, 60, 500, 400);
    }

    void SetPlanData(clsPlan* plan) override { record_.plan = plan; }
    void Show() override { ++record_.shows; }
    void Unload() override
    {
        ++record_.unloads;
        if (record_.plan) record_.nestedCloseResult = record_.plan->CloseFile();
    }
    void BringToFront() override { ++record_.toFront; }
    std::string Caption() const override { return record_.caption; }
    void SetCaption(const std::string& caption) override { record_.caption = caption; }
    QWidget& Form() override { return form_; }
    std::string PlanGridID() const override { return "frmPlan.vsPlan"; }
    std::string PlanGridColumns() const override { return "[KEY=sCode][CAP=Code][WID=1200]"; }
    void ClearPlanGridColumnChanged() override { ++record_.columnChangedClears; }
    void VoegToeChild() override { ++record_.voegToeChild; }
    void StructuurAanUit() override { ++record_.structuur; }
    void JarenOverzichtAanUit() override { ++record_.jarenOverzicht; }

    long PlanGridRow() const override { return record_.currentRow; }
    long PlanGridRows() const override { return long(record_.rows.size()); }
    clsKey RowKey(long row) const override { return record_.rows.at(std::size_t(row)).key; }
    long ParentRow(long row) const override { return record_.rows.at(std::size_t(row)).parent; }
    void SetCurrentKey(const clsKey& key) override
    {
        record_.currentKeys.push_back(key.ToString());
        const long row = record_.RowOf(key);
        if (row > 0) record_.currentRow = row;
    }
    bool RowHidden(long row) const override
    {
        return row >= 0 && row < long(record_.rows.size()) && record_.rows[std::size_t(row)].hidden;
    }
    bool MoveNext(long) override { return MoveTo(+1); }
    bool MovePrevious(long) override { return MoveTo(-1); }
    void SetPlanGridUpdating(bool updating) override
    {
        ++record_.updatingCalls;
        record_.updating += updating ? 1 : -1;
    }
    void SetLocked(bool locked) override
    {
        ++record_.lockCalls;
        record_.locked += locked ? 1 : -1;
    }
    long SelectionCount() const override { return long(record_.selection.size()); }
    long SelectionRow(long index) const override { return record_.RowOf(record_.selection.at(std::size_t(index - 1))); }
    void ClearSelection() override
    {
        ++record_.selectionClears;
        record_.selection.clear();
    }
    void FillTaskRow(const clsKey& action, double cost, ado::Recordset&) override
    {
        record_.taskRows.emplace_back(action.ToString(), cost);
    }
    void SetUnitList(const std::vector<std::string>& units) override { record_.unitLists.push_back(units); }

private:
    // The next visible row in the direction; the current row stays without.
    bool MoveTo(long step)
    {
        for (long row = record_.currentRow + step; row >= 1 && row < long(record_.rows.size()); row += step) {
            if (record_.rows[std::size_t(row)].hidden) continue;
            record_.currentRow = row;
            return true;
        }
        return false;
    }

    WindowRecord& record_;
    QWidget form_;
};

}  // namespace testing_support
