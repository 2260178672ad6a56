// clsPlan: the sort-code columns of the element grid: one per active sort
// code, keyed "sc_" + the code, with the code's options as drop-down list
// and the code's ID as tag; each element row shows its option's ID, which
// the list shows as the option's code.
#include "plan/clsPlan.h"

#include "QebFunc/ADO.h"
#include "QebFunc/Twips.h"
#include "QebFunc/UtilsText.h"
#include "frame/PassOver.h"
#include "grid/Grid.h"
#include "plan/PlanHost.h"
#include "plan/PlanWindow.h"
#include "plan/GridElementRows.h"
#include "plan/SortLinkRows.h"
#include "plan/SortViewRowLinks.h"

#include <QFontMetrics>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool IsSortCodeColumn(const std::string& field) { return field.rfind("sc_", 0) == 0; }

// A new sort code's column: as wide as its heading, the code's name in the
// grid's bold heading font, and never narrower than 1000 twips.
long SortCodeColumnWidth(const QWidget& grid, const std::string& code)
{
    QFont heading = grid.font();
    heading.setBold(true);
    const int pixels = QFontMetrics(heading).horizontalAdvance(QString::fromStdString(code)) + 16;
    return std::max(1000L, Twips::FromPixels(pixels));
}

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

// Writes the sort-code cells of the element grid: each link's option into
// the code's column of every row of the link's element. Each code's column
// is found once per code rather than per cell: a sort view has the cells of
// a hundred thousand rows to write.
class SortCellWriter {
public:
    SortCellWriter(Grid& grid, bool plain) : grid_(grid), plain_(plain) {}

    // Where a code's cells go: nowhere for a code that is empty once
    // trimmed, as the column keys are (so that a code stored with blanks
    // still reaches its column).
    struct Column {
        std::string key;  // "sc_" + the code; empty: none
        long col = -1;
    };
    Column ColumnOf(const ado::Variant& codeText)
    {
        const std::string code = Utils::TrimBlanks(codeText.IsNull() ? std::string() : codeText.ToText());
        if (code.empty()) return {};
        auto known = std::find_if(columns_.begin(), columns_.end(), [&](const auto& entry) { return entry.first == code; });
        if (known == columns_.end())
            known = columns_.emplace(columns_.end(), code, Column{"sc_" + code, grid_.ColIndex("sc_" + code)});
        return known->second;
    }

    // The rows of a link's element (kept for its next link: the links come
    // by element).
    const std::vector<long>& RowsOf(long element, long kind)
    {
        if (element != element_) {
            element_ = element;
            if (!rows_) rows_.emplace(grid_.vsGrid().Data(), plain_);
            rows_->Find(kind, element, elementRows_);
        }
        return elementRows_;
    }

    // The option of a link into the code's column of the rows of its element
    // (RowsOf). `optionText` is what the cell shows of `option` (either the
    // option itself or its text made once): where the grid is bound to no
    // table, it goes into the cell as SetValue would put the option there.
    void Write(const Column& column, const ado::Variant& option, const ado::Variant& optionText)
    {
        for (long row : elementRows_) WriteRow(row, column, option, optionText);
    }
    // As WriteRow, but the texts of one row's links are gathered and written
    // in one pass over the row (Flush, or a link of another row): a row
    // written again for each of its links reads and writes its cells as
    // often. The last link of a column counts, as it would written one by
    // one; a link whose value goes in otherwise is written at once, after
    // those gathered before it.
    void Gather(long row, const Column& column, const ado::Variant& option, const ado::Variant& optionText)
    {
        if (column.key.empty()) return;
        if (row != gatheredRow_) Flush();
        if (column.col < 0 || option.IsNull() || !optionText.IsText() || grid_.Recordset()) {
            Flush();
            WriteRow(row, column, option, optionText);
            return;
        }
        gatheredRow_ = row;
        const auto same = std::find_if(gathered_.begin(), gathered_.end(),
                                       [&](const Grid::CellValueView& cell) { return cell.col == column.col; });
        if (same != gathered_.end()) same->value = &optionText;
        else gathered_.push_back({column.col, &optionText});
    }
    // The texts gathered (Gather) written. The values they point at must
    // still live.
    void Flush()
    {
        if (gathered_.empty()) return;
        std::sort(gathered_.begin(), gathered_.end(),
                  [](const Grid::CellValueView& a, const Grid::CellValueView& b) { return a.col < b.col; });
        PassOver([&] { grid_.SetCellTexts(gatheredRow_, gathered_); });
        gathered_.clear();
    }

    // The same into one row.
    void WriteRow(long row, const Column& column, const ado::Variant& option, const ado::Variant& optionText)
    {
        if (column.key.empty()) return;
        PassOver([&] {
            if (column.col >= 0 && !option.IsNull() && !grid_.Recordset())
                grid_.SetCellText(row, column.col, optionText);
            else
                grid_.SetValue(column.key, row, flex::cellText, option);
        });
    }

private:
    Grid& grid_;
    const bool plain_;
    std::optional<GridElementRows> rows_;  // made at the first RowsOf
    std::vector<std::pair<std::string, Column>> columns_;  // a plan has few codes
    long element_ = -1;
    std::vector<long> elementRows_;  // the rows of `element_`
    long gatheredRow_ = -1;
    std::vector<Grid::CellValueView> gathered_;  // the texts of gatheredRow_'s links, see Gather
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
    std::vector<clsColumns::ColumnPtr> activeColumns;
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
                column->Width = SortCodeColumnWidth(grid->vsGrid(), code);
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
            if (column->Width < 100 && !column->Hidden) column->Width = SortCodeColumnWidth(grid->vsGrid(), code);
            column->Tag = std::to_string(id);
            activeColumns.push_back(column);
        }
    }
    // A view's stored column layout may still name a code switched off or
    // deleted since: without its list of options its column would show the
    // options' IDs, so it goes.
    for (long index = columns.Count(); index >= 1; --index)
        if (const auto column = columns.Item(index); column && IsSortCodeColumn(column->DataField) &&
                                                     std::find(activeColumns.begin(), activeColumns.end(), column) ==
                                                         activeColumns.end()) {
            columns.Remove(index);
            changed = true;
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
    // Nothing below changes a row's data.
    SortCellWriter cells(*grid, viewMode_ <= 0);
    // All links are taken from the tables the plan holds open, when they
    // answer as the query would: they were read when the plan was opened.
    if (elementID <= 0 && mrsSorteerKoppel && mrsSorteerCode && mrsSorteerOptie && mrsElement) {
        if (const auto links =
                ReadSortLinkRows({*mrsSorteerKoppel, *mrsSorteerCode, *mrsSorteerOptie, *mrsElement})) {
            std::vector<SortCellWriter::Column> columns;
            for (const ado::Variant& code : links->codes) columns.push_back(cells.ColumnOf(code));
            // An option's ID is a whole number: its text, made once, is what
            // the cell would show of it.
            std::vector<ado::Variant> texts;
            for (const ado::Variant& option : links->options) texts.emplace_back(option.ToText());
            const auto write = [&](long row, const SortLinkRows::Link& link) {
                cells.Gather(row, columns[link.code], links->options[link.option], texts[link.option]);
            };
            if (viewMode_ > 0) EachSortViewRowLink(grid->vsGrid().Data(), *links, write);
            else EachPlainViewRowLink(grid->vsGrid().Data(), *links, write);
            cells.Flush();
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
        if (!cells.RowsOf(long(element.Value().ToLong()), long(ADO::CheckNull(kindField, 0L).ToLong())).empty())
            cells.Write(cells.ColumnOf(codeField.Value()), optionField.Value(), optionField.Value());
}
