// The cell write-back of the plan window's element grid. The column handlers
// follow the table the element grid shows: the element's own fields, its link
// to the parent (factor and link type, which decide together with the
// quantity how it follows its parent), the cycle of an action, the scores of
// a defect and the element's options for the sort codes.
#include "windows/plan/PlanCellWriter.h"

#include "QebCntrl/NumberText.h"
#include "QebFunc/ADO.h"
#include "QebFunc/UtilsNumbers.h"
#include "model/Calc.h"
#include "frame/ProgramNames.h"
#include "grid/Grid.h"
#include "plan/PlanSavepoint.h"
#include "plan/clsPlan.h"
#include "platform/DecimalRounding.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

namespace NT = QebCntrl::NumberText;

using ado::Recordset;
using ado::Variant;

bool AtEnd(const ado::RecordsetPtr& rs) { return !rs || rs->IsEOF(); }

// Every road a price, quantity or factor takes into the plan rounds it as
// the grid shows it: the program's one rounding.
double Rounded(double value, int decimals) { return DecimalRounding::Round(value, decimals); }

// Whether a rounded entry is the stored figure as the grid shows it. Such an
// entry is the text shown typed again (or F2 and Return on a figure with more
// decimals than the column shows) and changes nothing: 2,485 shown as 2,49
// stays 2,485, and its cost with it.
bool ShownAs(double stored, double rounded, int decimals) { return Rounded(stored, decimals) == rounded; }

std::string NumberText(double value) { return NT::GeneralText(value).toStdString(); }

// A stored text; Null reads as empty.
std::string StoredText(Recordset& rs, const char* field)
{
    return ADO::CheckNull(rs.Fields(field), Variant(std::string())).ToText();
}

// A stored number; Null reads as 0.
double StoredNumber(Recordset& rs, const char* field)
{
    const Variant& value = rs.Fields(field).Value();
    return value.IsNull() || value.IsEmpty() ? 0.0 : value.ToDouble();
}

// The row's pending values written; a write the database refuses is taken
// back in the recordset too, so that neither the row nor the grid that
// follows it keeps a value the file does not hold, and no later write of
// the row carries it in unasked.
void Update(Recordset& rs)
{
    try {
        rs.Update();
    } catch (...) {
        try {
            rs.CancelUpdate();
        } catch (...) {
        }
        throw;
    }
}

// An immediate write of one field of the current row.
void Write(Recordset& rs, const char* field, const Variant& value)
{
    rs.Fields(field).SetValue(value);
    Update(rs);
}

// Two fields of the current row in one update.
void Write(Recordset& rs, const char* field1, const Variant& value1, const char* field2, const Variant& value2)
{
    rs.Fields(field1).SetValue(value1);
    rs.Fields(field2).SetValue(value2);
    Update(rs);
}

// The text cut to the field's defined size in characters (a memo has none).
std::string CutToField(Recordset& rs, const char* field, const std::string& text)
{
    const long size = rs.Fields(field).DefinedSize();
    const QString value = QString::fromStdString(text);
    if (size <= 0 || value.size() <= size) return text;
    return value.left(int(size)).toStdString();
}

// A value in a filter text: between apostrophes, an apostrophe doubled, so
// that what the user typed can never change the criterion itself.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// A whole number in a field: the text as a whole number when it is one.
Variant WholeOrText(const std::string& text)
{
    if (const auto whole = NT::ReadWhole(QString::fromStdString(text))) return Variant(long(*whole));
    return Variant(text);
}

// A filter on a plan recordset for as long as it lives; the recordset shows
// every row again afterwards, also when a step in between failed.
class FilterScope {
public:
    FilterScope(Recordset& rs, const std::string& criteria) : rs_(rs) { rs_.SetFilter(criteria); }
    ~FilterScope()
    {
        try {
            rs_.SetFilter("");
        } catch (...) {
        }
    }
    FilterScope(const FilterScope&) = delete;
    FilterScope& operator=(const FilterScope&) = delete;

private:
    Recordset& rs_;
};

bool Offers(const std::string& key, std::initializer_list<const char*> keys)
{
    for (const char* candidate : keys)
        if (key == candidate) return true;
    return false;
}

}  // namespace

bool PlanCellWriter::UpdateValue(long row, const std::string& colKey, std::string& entry, Entry kind)
{
    entryKind_ = kind;
    if (row <= 0 || row >= grid_.Rows()) row = grid_.Row();
    row_ = row;
    const std::string rowData = grid_.RowData(row);
    key_ = clsKey();
    if (rowData.size() >= 4 && !key_.FromString(rowData)) key_ = clsKey();
    // A sort-code or sort-option row of a sort view names no element: the
    // plan would leave its element table where it stood, and a write would
    // land on whatever element that is.
    if (key_.Kind < 0 || key_.Kind > 5) return false;

    plan_.SetKey(&key_);
    if (AtEnd(plan_.DataSet(clsPlan::tkElement))) return false;

    const bool wasEdited = plan_.Edited();
    // The cell's writes and the roll-ups they start reach the disk together.
    PlanSavepoint savepoint(plan_.DataBase().Connection());
    bool accepted = true;
    try {
        accepted = Dispatch(colKey, entry);
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception& error) {
        // A write or query the database refused ends the call: what was
        // written before stays, the grid keeps the cell's old value instead
        // of showing one the plan does not hold, and the plan keeps the
        // changed mark it had. The planner is told that the entry was not
        // taken, so that it is not thought saved.
        plan_.SetEdited(wasEdited);
        ShowStoredRow();
        ui::MsgBox("De wijziging is niet in de begroting opgenomen.\r\rMELDING : " + std::string(error.what()),
                   ui::vbCritical, kProgramTitle);
        return false;
    }
    plan_.SetEdited(plan_.Edited() || accepted);
    return accepted;
}

// The element's rows as the plan holds them: a refused write was taken back
// in the recordset after its announcement had already shown the new values.
void PlanCellWriter::ShowStoredRow()
{
    try {
        plan_.SetKey(&key_);
        if (!AtEnd(plan_.DataSet(clsPlan::tkElement)))
            plan_.FillPlanRow(key_, plan_.DataSet(clsPlan::tkElement).get(), nullptr, nullptr, true, true);
    } catch (const std::exception&) {
        // What cannot be read is left as it shows.
    }
}

std::optional<double> PlanCellWriter::TypedNumber(const std::string& entry)
{
    const QString text = QString::fromStdString(entry);
    if (text.trimmed().isEmpty()) return 0.0;  // an emptied cell holds no amount
    std::optional<double> value = NT::ReadDouble(text);
    if (!value) {
        if (NT::LooksLikeNumber(text)) return std::nullopt;  // 1,250,00: a slip, no arithmetic
        value = Calc::Calculate(entry, std::numeric_limits<double>::quiet_NaN());
    }
    if (!WithinAnAmount(*value)) return std::nullopt;
    return value;
}

// A price, quantity or factor multiplies the amounts above and below it,
// and a factor of a production link divides them: a number beyond fifteen
// digits either way (1e308 typed with an exponent, or worked out) would
// make them overflow into no number at all, shown and stored as such.
bool PlanCellWriter::WithinAnAmount(double value)
{
    constexpr double kLargest = 1e15;
    constexpr double kSmallest = 1e-15;
    const double size = std::fabs(value);
    return std::isfinite(value) && size <= kLargest && (size == 0.0 || size >= kSmallest);
}

// A text that is no number is refused with a word, not stored as 0.
bool PlanCellWriter::MistypedNumber(const std::string& entry)
{
    if (TypedNumber(entry)) return false;
    QebCntrl::NumberText::TellNoNumber();
    return true;
}

// A year, cycle or weight is a whole number the table holds in 32 bits: a
// larger one is refused as a mistyped number is.
bool PlanCellWriter::NoWholeNumber(const std::string& entry)
{
    const double whole = NT::RoundWhole(TypedNumber(entry).value_or(0.0));
    if (whole >= -2147483648.0 && whole <= 2147483647.0) return false;
    QebCntrl::NumberText::TellNoNumber();
    return true;
}

int PlanCellWriter::Decimals(const std::string& colKey)
{
    if (colKey == "dPrijs") return Utils::kPriceDecimals;
    if (colKey == "dAantal" || colKey == "dHoeveelheid") return Utils::kQuantityDecimals;
    return -1;
}

bool PlanCellWriter::Dispatch(const std::string& colKey, std::string& entry)
{
    if (Offers(colKey, {"dPrijs", "dAantal", "dHoeveelheid", "nStartjaar", "nEindjaar", "nCyclus", "nZwaarte"}) &&
        MistypedNumber(entry))
        return false;
    if (Offers(colKey, {"nStartjaar", "nEindjaar", "nCyclus", "nZwaarte"}) && NoWholeNumber(entry)) return false;
    if (colKey == "sCode") return Code(entry);
    if (colKey == "mOmschrijving") return Description(entry);
    if (colKey == "sEenheid") return Unit(entry);
    if (colKey == "dPrijs") return Price(entry);
    if (colKey == "dAantal") return Quantity(entry);
    if (colKey == "dHoeveelheid") return Factor(entry);
    if (colKey == "sKoppelType") return LinkType(entry);
    if (Offers(colKey, {"nStartjaar", "nEindjaar", "nCyclus", "nJaarType"})) return Cycle(colKey, entry);
    if (Offers(colKey, {"nBelang", "nOmvang", "nIntensiteit", "nConditie", "nZwaarte", "bVerholpen"}))
        return Defect(colKey, entry);
    if (colKey.rfind("sc_", 0) == 0) return SortCode(colKey, entry);
    return true;
}

// --- numbers and cells ---------------------------------------------------

double PlanCellWriter::EntryNumber(std::string& entry)
{
    const double value = TypedNumber(entry).value_or(0.0);
    if (!NT::ReadDouble(QString::fromStdString(entry))) entry = NumberText(value);  // a calculation's result
    return value;
}

long PlanCellWriter::CellYear(const char* colKey) const
{
    const Variant value = grid_.Value(colKey, row_, 0, Variant(0L));
    const auto whole = NT::ReadWhole(QString::fromStdString(value.ToText()));
    return whole ? long(*whole) : 0;
}

std::string PlanCellWriter::LinkTypeCell() const
{
    return grid_.Value("sKoppelType", row_, 0, Variant(std::string())).ToText();
}

std::optional<std::string> PlanCellWriter::Picked(const std::string& entry) const
{
    if (entryKind_ == Entry::picked) return entry;
    const flex::FlexGrid& inner = grid_.vsGrid();
    const long picked = inner.ComboIndex();
    if (picked >= 0) return inner.ComboData(picked);
    return std::nullopt;
}

std::string PlanCellWriter::PickedData(const std::string& colKey, const std::string& entry) const
{
    if (const std::optional<std::string> picked = Picked(entry)) return *picked;
    // A typed entry of a list whose items are words: the item's data, or the
    // text of one of the column's items.
    const flex::FlexGrid& inner = grid_.vsGrid();
    const long col = grid_.ColIndex(colKey);
    if (col < 0 || NT::ReadWhole(QString::fromStdString(entry))) return entry;
    const QString list = QString::fromStdString(inner.ColComboList(col));
    for (const QString& item : list.split('|', Qt::SkipEmptyParts)) {
        const qsizetype semicolon = item.indexOf(';');
        if (semicolon < 0) continue;
        QString text = item.mid(semicolon + 1);
        if (const qsizetype tab = text.indexOf('\t'); tab >= 0) text.truncate(tab);
        if (text.trimmed() == QString::fromStdString(entry).trimmed())
            return item.left(semicolon).remove('#').toStdString();
    }
    return entry;
}

bool PlanCellWriter::LinkPresent() const { return !AtEnd(plan_.DataSet(clsPlan::tkKoppel)); }

// --- the element's own fields ---------------------------------------------

bool PlanCellWriter::Code(std::string& entry)
{
    Recordset& element = *plan_.DataSet(clsPlan::tkElement);
    entry = CutToField(element, "sCode", entry);
    if (entry.empty()) {
        ui::MsgBox("Er moet een code worden ingevoerd!", ui::vbOKOnly + ui::vbCritical, kProgramTitle);
        return false;
    }
    if (StoredText(element, "sCode") != entry) Write(element, "sCode", Variant(entry));
    return true;
}

bool PlanCellWriter::Description(std::string& entry)
{
    Recordset& element = *plan_.DataSet(clsPlan::tkElement);
    entry = CutToField(element, "mOmschrijving", entry);
    if (StoredText(element, "mOmschrijving") != entry) Write(element, "mOmschrijving", Variant(entry));
    return true;
}

bool PlanCellWriter::Unit(std::string& entry)
{
    Recordset& element = *plan_.DataSet(clsPlan::tkElement);
    entry = CutToField(element, "sEenheid", entry);
    if (!entry.empty()) {
        // The unit is bound, never put into the query: a unit such as
        // "m'" is counted like any other.
        const Variant count = plan_.DataBase().TableValue(
            "SELECT COUNT(*) AS Aantal FROM Eenheid WHERE (sEenheid = ?)", "Aantal", Variant(0L), {Variant(entry)});
        if (count.ToLong() == 0) {
            const auto answer = ui::MsgBox("De eenheid bestaat niet. Wilt U deze toevoegen?",
                                           ui::vbYesNo + ui::vbInformation, kProgramTitle);
            if (answer != ui::vbYes || !plan_.AddEenheid(entry)) return false;
            plan_.SetKey(&key_);  // adding the unit may have moved the element table
        }
    }
    if (StoredText(element, "sEenheid") != entry) Write(element, "sEenheid", Variant(entry));
    return true;
}

bool PlanCellWriter::Price(std::string& entry)
{
    const double price = Rounded(EntryNumber(entry), Decimals("dPrijs"));
    Recordset& element = *plan_.DataSet(clsPlan::tkElement);
    const double stored = StoredNumber(element, "dPrijs");
    const bool unchanged = ShownAs(stored, price, Decimals("dPrijs"));
    entry = NumberText(unchanged ? stored : price);
    if (unchanged) return true;
    Write(element, "dPrijs", Variant(price));
    plan_.SetPrijs(key_);
    return true;
}

// --- quantity, factor and link type ---------------------------------------

// The factor that gives the quantity under the parent's quantity, by the
// link type the row shows.
double PlanCellWriter::FactorFromQuantity(double quantity) const
{
    const std::string type = LinkTypeCell();
    if (type == "Vast") return quantity;
    const double parent = plan_.GetParentAantal(key_);
    if (type == "Productie") return Utils::Divide(parent, quantity, 1.0);
    return Utils::Divide(quantity, parent, 1.0);
}

bool PlanCellWriter::Quantity(std::string& entry)
{
    const double quantity = Rounded(EntryNumber(entry), Decimals("dAantal"));
    Recordset& element = *plan_.DataSet(clsPlan::tkElement);
    const double stored = StoredNumber(element, "dAantal");
    const bool unchanged = ShownAs(stored, quantity, Decimals("dAantal"));
    entry = NumberText(unchanged ? stored : quantity);
    if (unchanged) return true;
    if (LinkPresent()) Write(*plan_.DataSet(clsPlan::tkKoppel), "dHoeveelheid", Variant(FactorFromQuantity(quantity)));
    Write(element, "dAantal", Variant(quantity));
    plan_.SetAantal(key_);
    return true;
}

bool PlanCellWriter::Factor(std::string& entry)
{
    const double rounded = Rounded(EntryNumber(entry), Decimals("dHoeveelheid"));
    const double factor = Utils::StrToDbl(NumberText(rounded), 1.0);
    entry = NumberText(factor);
    if (!LinkPresent()) return true;
    const double storedFactor = StoredNumber(*plan_.DataSet(clsPlan::tkKoppel), "dHoeveelheid");
    if (ShownAs(storedFactor, factor, Decimals("dHoeveelheid"))) {
        entry = NumberText(storedFactor);
        return true;
    }
    const std::string type = LinkTypeCell();
    const double parent = plan_.GetParentAantal(key_);
    double quantity = factor * parent;
    if (type == "Vast") quantity = factor;
    else if (type == "Productie") quantity = Utils::Divide(parent, factor, 1.0);
    Recordset& element = *plan_.DataSet(clsPlan::tkElement);
    if (StoredNumber(element, "dAantal") == quantity) return true;
    Write(*plan_.DataSet(clsPlan::tkKoppel), "dHoeveelheid", Variant(factor));
    Write(element, "dAantal", Variant(quantity));
    plan_.SetAantal(key_);
    return true;
}

bool PlanCellWriter::LinkType(const std::string& entry)
{
    if (!LinkPresent()) return true;
    Recordset& link = *plan_.DataSet(clsPlan::tkKoppel);
    Recordset& element = *plan_.DataSet(clsPlan::tkElement);
    const double factor = StoredNumber(link, "dHoeveelheid");
    const std::string stored = StoredText(link, "sType");
    const double parent = plan_.GetParentAantal(key_);
    std::string type;
    double quantity = 0.0;
    if (entry == "Normaal") {
        type = "N";
        quantity = factor * parent;
    } else if (entry == "Productie") {
        type = "R";
        quantity = Utils::Divide(parent, factor, 1.0);
    } else if (entry == "Vast") {
        type = "V";
        quantity = factor;
    } else {
        return true;
    }
    // "Vast" always rewrites; the others only when the type or the quantity
    // it gives differs from what is stored.
    if (type != "V" && stored == type && StoredNumber(element, "dAantal") == quantity) return true;
    Write(element, "dAantal", Variant(quantity));
    Write(link, "sType", Variant(type));
    plan_.SetAantal(key_);
    return true;
}

// --- the cycle of an action -------------------------------------------------

bool PlanCellWriter::AskYear(long year) const
{
    const std::string question =
        "Het ingevoerde jaar " + std::to_string(year) + " lijkt niet geldig.\r\rWilt U het toch gebruiken?";
    return ui::MsgBox(question, ui::vbYesNo + ui::vbInformation, kProgramTitle) == ui::vbYes;
}

namespace {
bool Plausible(long year) { return year >= 1900 && year <= 2200; }

long WholeOf(double value)
{
    const double whole = NT::RoundWhole(value);
    if (whole < -2147483648.0 || whole > 2147483647.0) throw std::range_error("overflow");
    return long(whole);
}
}  // namespace

bool PlanCellWriter::Cycle(const std::string& colKey, std::string& entry)
{
    if (key_.Kind != 2) return false;
    const ado::RecordsetPtr cycle = plan_.DataSet(clsPlan::tkCyclus);
    if (AtEnd(cycle)) return true;
    if (colKey == "nStartjaar") return StartYear(entry);
    if (colKey == "nEindjaar") return EndYear(entry);
    if (colKey == "nCyclus") {
        Write(*cycle, "nCyclus", Variant(WholeOf(EntryNumber(entry))));
        return true;
    }
    Write(*cycle, "nType", WholeOrText(PickedData(colKey, entry)));
    return true;
}

bool PlanCellWriter::StartYear(const std::string& typed)
{
    std::string entry = typed;
    const long year = WholeOf(EntryNumber(entry));
    if (!Plausible(year) && !AskYear(year)) return false;
    const long last = CellYear("nEindjaar");
    Recordset& cycle = *plan_.DataSet(clsPlan::tkCyclus);
    if (last == 0 || year <= last)
        Write(cycle, "nStartjaar", Variant(year));
    else
        Write(cycle, "nStartjaar", Variant(year), "nEindjaar", Variant(year));
    return true;
}

bool PlanCellWriter::EndYear(const std::string& typed)
{
    std::string entry = typed;
    const long year = WholeOf(EntryNumber(entry));
    if (year != 0 && !Plausible(year)) {
        if (year >= CellYear("nStartjaar")) {
            if (!AskYear(year)) return false;
        } else {
            ui::MsgBox("Het eindjaar moet hoger zijn als het startjaar!", ui::vbOKOnly + ui::vbInformation,
                       kProgramTitle);
            return false;
        }
    }
    const long first = CellYear("nStartjaar");
    Recordset& cycle = *plan_.DataSet(clsPlan::tkCyclus);
    if (year == 0 || year >= first)
        Write(cycle, "nEindjaar", Variant(year));
    else
        Write(cycle, "nStartjaar", Variant(year), "nEindjaar", Variant(year));
    return true;
}

// --- defects and sort codes ---------------------------------------------------

bool PlanCellWriter::Defect(const std::string& colKey, std::string& entry)
{
    if (key_.Kind != 5) return false;
    const ado::RecordsetPtr gebrek = plan_.DataSet(clsPlan::tkGebrek);
    if (AtEnd(gebrek)) return true;
    if (colKey == "nZwaarte") {
        const long weight = std::clamp(WholeOf(EntryNumber(entry)), 1L, 5L);
        entry = std::to_string(weight);
        Write(*gebrek, "nZwaarte", Variant(weight));
    } else if (colKey == "bVerholpen") {
        const bool resolved = NT::LeadingNumber(QString::fromStdString(entry)) == 1.0;
        Write(*gebrek, "bVerholpen", Variant(resolved));
        // The row's paint greys the other defect cells by the box's state:
        // the box shows the stored state before the row is painted, whoever
        // made the entry (a click, the group edit).
        if (grid_.ColIndex("bVerholpen") >= 0) grid_.CheckItem("bVerholpen", row_, resolved);
        plan_.RowColors(key_, row_, false);
    } else {
        Write(*gebrek, colKey.c_str(), WholeOrText(PickedData(colKey, entry)));
    }
    plan_.SetConditie(key_);
    // A computed score picked by hand is written over by the table's: the
    // cell shows the score that is stored.
    if (colKey == "nConditie") {
        plan_.SetKey(&key_);
        if (!AtEnd(gebrek)) entry = StoredText(*gebrek, "nConditie");
    }
    return true;
}

bool PlanCellWriter::SortCode(const std::string& colKey, std::string& entry)
{
    const std::string name = colKey.substr(3);
    const ado::RecordsetPtr codes = plan_.DataSet(clsPlan::tkSorteerCode);
    if (!codes || !ADO::GetRecord(*codes, "(sSorteerCode = " + Quoted(name) + ")")) return false;
    if (ADO::CheckNull(codes->Fields("nType"), 0L).ToLong() != key_.Kind) return false;
    if (key_.Kind == 1) {
        if (!LinkPresent()) return false;
        const long linkLevel = long(StoredNumber(*plan_.DataSet(clsPlan::tkKoppel), "nNiveau"));
        if (ADO::CheckNull(codes->Fields("nNiveau"), 0L).ToLong() != linkLevel + 1) return false;
    }
    const clsColumns::ColumnPtr column = grid_.Columns().Item(colKey);
    const std::string tag = column ? column->Tag : std::string();
    const long sortID = long(Utils::StrToDbl(tag, 0.0));

    // The cell holds the option's ID, which a pick from its list gives; a
    // typed text names an option by its own text only, also when it is a
    // number that another option has for its ID.
    const std::optional<std::string> picked = Picked(entry);
    const std::string given = Trimmed(picked ? *picked : entry);
    long optionID = 0;
    if (!given.empty()) {
        optionID = OptionOfCode(sortID, picked ? "ID_Optie" : "sOptie", given);
        // No option of the code: the cell keeps the option it had.
        if (optionID <= 0) return false;
    }

    // The link goes through the plan's own recordset, so that the undo list
    // records it and the plan is marked changed.
    const ado::RecordsetPtr links = plan_.DataSet(clsPlan::tkSorteerKoppel);
    FilterScope filter(*links, "(ID_Element = " + std::to_string(key_.ID) + ") AND (ID_Sorteer = " +
                                   std::to_string(sortID) + ")");
    if (optionID <= 0) {
        // An emptied cell: the element no longer has an option of the code.
        if (!links->IsEOF()) links->Delete();
        entry.clear();
        return true;
    }
    if (links->IsEOF()) {
        links->AddNew();
        links->Fields("ID_Koppel").SetValue(Variant(plan_.NewID()));
        links->Fields("ID_Element").SetValue(Variant(long(key_.ID)));
        links->Fields("ID_Sorteer").SetValue(Variant(sortID));
        links->Fields("ID_Optie").SetValue(Variant(optionID));
        links->Update();
    } else if (long(StoredNumber(*links, "ID_Optie")) != optionID) {
        Write(*links, "ID_Optie", Variant(optionID));
    }
    entry = std::to_string(optionID);
    return true;
}

long PlanCellWriter::OptionOfCode(long sortID, const char* field, const std::string& value) const
{
    const bool byID = std::string(field) == "ID_Optie";
    const auto id = NT::ReadWhole(QString::fromStdString(value));
    if (byID && !id) return 0;
    const ado::RecordsetPtr options = plan_.DataSet(clsPlan::tkSorteerOptie);
    if (!options) return 0;
    const std::string criterion = byID ? std::to_string(*id) : Quoted(value);
    FilterScope filter(*options, "(ID_Sorteer = " + std::to_string(sortID) + ") AND (" + field + " = " + criterion + ")");
    return options->IsEOF() ? 0 : long(StoredNumber(*options, "ID_Optie"));
}
