// clsPlan: the sort-code columns of the element grid: one per active sort
// code, keyed "sc_" + the code, with the code's options as drop-down list
// and the code's ID as tag; each element row shows its option's ID, which
// the list shows as the option's code.
#include "plan/clsPlan.h"

#include "QebFunc/ADO.h"
#include "QebFunc/UtilsText.h"
#include "frame/PassOver.h"
#include "grid/Grid.h"
#include "model/Structs.h"
#include "plan/PlanHost.h"
#include "plan/PlanWindow.h"
#include "plan/SortLinkRows.h"

#include <algorithm>
#include <string_view>
#include <functional>
#include <utility>
#include <vector>

namespace {

bool IsSortCodeColumn(const std::string& field) { return field.rfind("sc_", 0) == 0; }

// Releases the program's busy lock on every way out.
class BusyHold {
public:
    explicit BusyHold(PlanHost& host) : host_(host) { host_.SetBusy(true); }
    ~BusyHold()
    {
        try {
            host_.SetBusy(false);
        } catch (...) {
        }
    }
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;

private:
    PlanHost& host_;
};

// Per element part of the row keys ("E12|") a row, in one flat table of
// the texts the grid holds: a sort view has rows by the hundred thousand,
// and an allocation per entry costs more than the look-up itself.
class RowOfPart {
public:
    explicit RowOfPart(std::size_t count) : slots_(Capacity(count)) {}
    // The row of `part`, taking `row` when the part is new (then `added`).
    std::pair<long*, bool> Emplace(std::string_view part, long row)
    {
        Slot& slot = SlotOf(part);
        if (slot.row >= 0) return {&slot.row, false};
        slot = {part, row};
        return {&slot.row, true};
    }
    const long* Find(std::string_view part)
    {
        const Slot& slot = SlotOf(part);
        return slot.row >= 0 ? &slot.row : nullptr;
    }

private:
    struct Slot {
        std::string_view part;
        long row = -1;  // none: the slot is free
    };
    static std::size_t Capacity(std::size_t count)
    {
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        return size;
    }
    // The slot holding `part`, else the free one where it would go.
    Slot& SlotOf(std::string_view part)
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = std::hash<std::string_view>{}(part) & mask;; at = (at + 1) & mask)
            if (slots_[at].row < 0 || slots_[at].part == part) return slots_[at];
    }
    std::vector<Slot> slots_;
};

}  // namespace

bool clsPlan::SetSorteerCodes(bool bRefresh)
{
    Grid* grid = PlanGridOrNull();
    if (viewMode_ == -3 || !grid || !dataBase_) return false;
    BusyHold busy(host_);
    bool changed = false;
    clsColumns& columns = grid->Columns();
    if (bRefresh)
        for (long index = columns.Count(); index >= 1; --index)
            if (const auto column = columns.Item(index); column && IsSortCodeColumn(column->DataField)) {
                columns.Remove(index);
                changed = true;
            }
    mrsSorteerCode = OpenTable("SELECT * FROM SorteerCode");
    mrsSorteerOptie = OpenTable("SELECT * FROM SorteerOptie");
    if (mrsSorteerCode) {
        const ado::RecordsetPtr codes = mrsSorteerCode->Clone();
        for (codes->MoveFirst(); !codes->IsEOF(); codes->MoveNext()) {
            const ado::Variant active = codes->Fields("bActief").Value();
            if (active.IsNull() || active.IsEmpty() || !active.ToBool()) continue;
            const std::string code = Utils::TrimBlanks(ADO::CheckNull(codes->Fields("sSorteerCode"), "").ToText());
            if (code.empty()) continue;
            const std::string key = "sc_" + code;
            auto column = columns.Item(key);
            if (!column) {
                column = columns.add(code, key, -1);
                changed = true;
            }
            column->Editeable = true;
            const long id = long(codes->Fields("ID_Sorteer").Value().ToLong());
            if (dataBase_->Connection())
                column->ComboList = grid->DataComboList(
                    *dataBase_->Connection(), "",
                    "SELECT ID_Optie, sOptie, sOmschrijving FROM SorteerOptie WHERE (ID_Sorteer = " +
                        std::to_string(id) + ") ORDER BY sOptie",
                    "*sOptie, sOmschrijving", "ID_Optie", 0, 0);
            if (column->Width < 100 && !column->Hidden) column->Width = 1000;
            column->Tag = std::to_string(id);
        }
    }
    grid->RefreshColumns();
    // Setting up a view's columns for the codes the plan already has is no
    // change of the plan; a refresh after the codes themselves changed is.
    if (changed && bRefresh) SetEdited(true);
    return changed;
}

void clsPlan::ReadSorteerCodes(long elementID)
{
    Grid* grid = PlanGridOrNull();
    if (viewMode_ == -3 || !grid || !dataBase_) return;
    // The rows of every element, found in one pass over the grid's row data
    // rather than one search of the whole grid per element: per element part
    // of the keys its first row, and per row the next row of the same part
    // (built from the bottom up, so that each chain runs down the grid).
    // Nothing below changes a row's data.
    const flex::FlexGridData& data = grid->vsGrid().Data();
    RowOfPart firstRow(std::size_t(std::max(0L, data.Rows())));
    std::vector<long> nextRow(std::size_t(data.Rows()), -1);
    for (long row = data.Rows() - 1; row >= 1; --row) {
        const ado::Variant& key = data.RowData(row);
        if (!key.IsText()) continue;
        const std::string_view text = key.AsText();
        const std::size_t bar = text.find('|');
        if (bar == std::string_view::npos) continue;
        auto [first, added] = firstRow.Emplace(text.substr(0, bar + 1), row);
        if (!added) {
            nextRow[std::size_t(row)] = *first;
            *first = row;
        }
    }
    long previousID = -1;
    std::vector<long> rows;
    std::vector<std::pair<std::string, long>> columnOfCode;  // a plan has few codes
    // One link of an element (the links come by element) to an option.
    const auto show = [&](long id, long kind, const ado::Variant& codeText, const ado::Variant& option) {
        if (id != previousID) {
            previousID = id;
            const std::string prefix = Structs::DataKindToKey(int(kind)) + std::to_string(id) + "|";
            rows.clear();
            if (const long* first = firstRow.Find(prefix))
                for (long row = *first; row >= 1; row = nextRow[std::size_t(row)]) rows.push_back(row);
        }
        if (rows.empty()) return;
        // Trimmed as the column keys are, so that a code stored with blanks
        // still reaches its column.
        const std::string code = Utils::TrimBlanks(codeText.IsNull() ? std::string() : codeText.ToText());
        if (code.empty()) return;
        const std::string key = "sc_" + code;
        // The code's column, found once per code rather than per cell (a sort
        // view has the cells of a hundred thousand rows to write): where the
        // grid is bound to no table, the value goes into the cell as
        // SetValue would put it there.
        auto known = std::find_if(columnOfCode.begin(), columnOfCode.end(),
                                  [&](const auto& entry) { return entry.first == code; });
        if (known == columnOfCode.end()) known = columnOfCode.emplace(columnOfCode.end(), code, grid->ColIndex(key));
        const long col = known->second;
        const bool direct = col >= 0 && !option.IsNull() && !grid->Recordset();
        for (long row : rows)
            PassOver([&] {
                if (direct)
                    grid->SetCellText(row, col, option);
                else
                    grid->SetValue(key, row, flex::cellText, option);
            });
    };
    // All links are taken from the tables the plan holds open, when they
    // answer as the query would: they were read when the plan was opened.
    if (elementID <= 0 && mrsSorteerKoppel && mrsSorteerCode && mrsSorteerOptie && mrsElement) {
        const auto links =
            ReadSortLinkRows({*mrsSorteerKoppel, *mrsSorteerCode, *mrsSorteerOptie, *mrsElement});
        if (links) {
            for (const SortLinkRow& link : *links) show(link.element, link.kind, link.code, link.option);
            return;
        }
    }
    // Only the columns read: a large plan's links are held in full while
    // they are read.
    std::string sql =
        "SELECT SorteerCode.sSorteerCode, SorteerOptie.ID_Optie, Element.ID_Element, Element.nType FROM (SorteerKoppel "
        "INNER JOIN (SorteerCode INNER JOIN SorteerOptie ON (SorteerCode.ID_Sorteer=SorteerOptie.ID_Sorteer)) ON "
        "(SorteerCode.ID_Sorteer = SorteerKoppel.ID_Sorteer) AND (SorteerOptie.ID_Optie = SorteerKoppel.ID_Optie)) "
        "INNER JOIN Element ON (Element.ID_Element = SorteerKoppel.ID_Element)";
    std::vector<ado::Variant> parameters;
    if (elementID > 0) {
        sql += " WHERE (Element.ID_Element = ?)";
        parameters.emplace_back(elementID);
    }
    sql += " ORDER BY SorteerKoppel.ID_Element";
    auto links = dataBase_->Recordset(sql, ado::adOpenDynamic, ado::adLockReadOnly, parameters);
    if (!links) return;
    ado::Field& element = links->Fields("ID_Element");
    ado::Field& kindField = links->Fields("nType");
    ado::Field& codeField = links->Fields("sSorteerCode");
    ado::Field& optionField = links->Fields("ID_Optie");
    for (; !links->IsEOF(); links->MoveNext())
        show(long(element.Value().ToLong()), long(ADO::CheckNull(kindField, 0L).ToLong()), codeField.Value(),
             optionField.Value());
}
