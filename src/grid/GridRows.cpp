// Grid: rows, the bound recordset and typed cell values.
#include "grid/Grid.h"

#include "QebCntrl/NumberText.h"
#include "QebFunc/ADO.h"
#include "QebFunc/UtilsNumbers.h"
#include "frame/Err.h"
#include "frame/Guard.h"
#include "grid/DecimalTexts.h"
#include "grid/ForDefaultLocale.h"
#include "grid/GridSteps.h"
#include "grid/NumberTexts.h"
#include "platform/ado/Recordset.h"
#include "platform/flexgrid/FlexNumberText.h"
#include "platform/ui/Modal.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

using GridSteps::Quietly;

namespace {

// The numbers of at most two decimals of the current default locale, made
// again when it changes.
const DecimalTexts& CurrentDecimalTexts()
{
    return ForDefaultLocale<DecimalTexts>([](const QLocale& locale) { return DecimalTexts(locale); });
}

// A value as a cell shows it: numbers in the user's regional format. Most
// (amounts, quantities) are written digit by digit; the others' texts are
// remembered.
void WriteCellText(const ado::Variant& value, const DecimalTexts& decimals, std::string& text)
{
    if (value.Type() != ado::VarType::Double) {
        text = value.ToText();  // Null cannot be made into text: an error
        return;
    }
    const double number = value.AsDouble();
    if (decimals.Write(number, text)) return;
    text = NumberTexts::Of(number, 0, [&](const QLocale& locale) { return DecimalTexts::OfLocale(locale, number); });
}

// A cell's look asked for by its place among the cells of a call that
// writes them one by one.
class PlaceInCall final : public flex::FlexGridData::Restyle {
public:
    PlaceInCall(flex::FlexGridData::Restyle& restyle, std::size_t place) : restyle_(restyle), place_(place) {}
    const flex::FlexGridData::Look& LookFor(std::size_t, flex::FlexCellStyles::Id had) override
    {
        return restyle_.LookFor(place_, had);
    }

private:
    flex::FlexGridData::Restyle& restyle_;
    std::size_t place_;
};

std::string CellText(const ado::Variant& value)
{
    std::string text;
    WriteCellText(value, CurrentDecimalTexts(), text);
    return text;
}

// Whether a value reads as a number in the regional settings; Empty does.
bool IsNumeric(const ado::Variant& value)
{
    switch (value.Type()) {
    case ado::VarType::Empty: case ado::VarType::Long: case ado::VarType::Double: case ado::VarType::Bool:
        return true;
    case ado::VarType::Text: return flex::FlexNumberText::Parse(value.AsText()).has_value();
    default: return false;
    }
}

// A regional number text from Utils::CheckDecimal back to a number.
double RegionalNumber(const std::string& text)
{
    auto number = flex::FlexNumberText::Parse(text);
    if (!number) throw Err::Numbered(Err::kTypeMismatch, "Grid.ConvertValue");
    return *number;
}

ado::Variant RegionalDate(const ado::Variant& value)
{
    if (value.Type() == ado::VarType::Date) return value;
    if (!value.IsText()) return value;
    const QString text = QString::fromUtf8(QByteArrayView(value.AsText())).trimmed();
    QLocale locale;
    for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDateTime moment = locale.toDateTime(text, format);
        if (moment.isValid()) {
            const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
            return ado::Date{double(base.msecsTo(moment)) / 86400000.0};
        }
        const QDate day = locale.toDate(text, format);
        if (day.isValid()) return ado::Date{double(QDate(1899, 12, 30).daysTo(day))};
    }
    return value;
}

// A typed yes/no entry in the words a yes/no field reads back; none for a
// text that says neither. Numbers count as they do for the field: 0 is no.
std::optional<std::string> YesNoText(const std::string& typed)
{
    const QString text = QString::fromStdString(typed).trimmed().toLower();
    static const std::array<const char*, 3> yes{"true", "ja", "waar"};
    static const std::array<const char*, 3> no{"false", "nee", "onwaar"};
    for (const char* word : yes)
        if (text == QLatin1String(word)) return std::string("True");
    for (const char* word : no)
        if (text == QLatin1String(word)) return std::string("False");
    if (const auto number = flex::FlexNumberText::Parse(typed)) return std::string(*number != 0 ? "True" : "False");
    return std::nullopt;
}

}  // namespace

// ---- rows --------------------------------------------------------------------------

long Grid::AddRow(const std::vector<ado::Variant>& data, long row)
{
    const bool showLater = redrawOff_;
    SetUpdating(true);
    long target = 0;
    Quietly([&] {
        std::string text;
        for (std::size_t i = 0; i < data.size(); ++i) text += (i ? "\t" : "") + CellText(data[i]);
        target = row <= 0 || row > Rows() ? Rows() : row;
        if (target < Rows())
            vsGrid_->AddItem(text, target);
        else
            vsGrid_->AddItem(text);
        if (showLater) {
            if (lowestAdded_ > 0 && lowestAdded_ >= target) ++lowestAdded_;
            lowestAdded_ = std::max(lowestAdded_, target);
            lastAdded_ = target;
        } else {
            vsGrid_->ShowCell(target, vsGrid_->Col());
        }
    });
    SetUpdating(false);
    return target;
}

void Grid::RemoveRow(long row)
{
    if (row <= 0 || row >= Rows()) return;
    Guard guard("Grid.RemoveRow");
    guard.Run([&] {
        if (selections_->Count() > 0 && selections_->Exists(row)) selections_->Remove(row);
    });
    guard.Run([&] { vsGrid_->RemoveItem(row); });
    for (long* added : {&lowestAdded_, &lastAdded_}) {
        if (*added == row) *added = 0;
        else if (*added > row) --*added;
    }
    guard.Run([&] { RefreshTools(); });
}

void Grid::CheckItem(const std::string& sColKey, long row, bool checked)
{
    Guard guard("Grid.CheckItem");
    guard.Run([&] {
        const long col = vsGrid_->ColIndex(sColKey);
        if (col < 0 || row < 0 || row >= Rows()) throw Err::Numbered(Err::kSubscriptOutOfRange);
        vsGrid_->SetCell(flex::cellChecked, row, col, checked ? 1 : 2);
    });
}

void Grid::EndEdit(bool cancel)
{
    Guard guard("Grid.EndEdit");
    guard.Run([&] { vsGrid_->FinishEditing(cancel); });
}

// ---- the bound recordset -------------------------------------------------------------

bool Grid::Find(const std::string& criterion, bool fromStart)
{
    if (!mrsData_) return false;
    bool found = false;
    Quietly([&] {
        auto clone = mrsData_->Clone();
        const bool boundOnRecord = !mrsData_->IsBOF() && !mrsData_->IsEOF();
        if (!fromStart && boundOnRecord)
            clone->SetBookmark(mrsData_->GetBookmark());
        else if (!(clone->IsBOF() && clone->IsEOF()))
            clone->MoveFirst();
        if (!clone->IsEOF()) clone->Find(criterion, 0, ado::adSearchForward);
        if (!clone->IsEOF() && !clone->IsBOF()) {
            mrsData_->SetBookmark(clone->GetBookmark());
            found = true;
        }
        clone->Close();
    });
    if (found) FollowRecord();
    return found;
}

void Grid::RefreshData(const std::string& find)
{
    SetUpdating(true);
    const long top = vsGrid_->TopRow();
    Quietly([&] {
        if (mrsData_) {
            mrsData_->Requery();
            if (vsGrid_->DataSource()) vsGrid_->DataRefresh();
            QCoreApplication::processEvents();
            if (!find.empty())
                Find(find, true);
            else if (!(mrsData_->IsBOF() && mrsData_->IsEOF()))
                mrsData_->MoveFirst();
            FollowRecord();
        }
        if (top > 0 && top < Rows()) vsGrid_->SetTopRow(top);
        ReportPosition(rcRefresh);
        RefreshTools();
    });
    if (On.AfterRefresh) On.AfterRefresh();
    SetUpdating(false);
}

void Grid::SetDataMode(long mode)
{
    dataMode_ = mode;
    vsGrid_->SetDataMode(int(mode));
    Changed("DataMode");
}

void Grid::SetRecordset(ado::Recordset* recordset)
{
    SetUpdating(true);
    Quietly([&] {
        if (mrsData_) {
            vsGrid_->SetDataSource(nullptr);
            mrsData_->RemoveListener(this);
            mrsData_ = nullptr;
        }
        mrsData_ = recordset;
        if (mrsData_) mrsData_->AddListener(this);
        vsGrid_->SetDataSource(recordset);
        if (recordset) {
            if (!(recordset->IsBOF() && recordset->IsEOF())) recordset->MoveFirst();
            if (vsGrid_->DataMode() != dataMode_) vsGrid_->SetDataMode(int(dataMode_));
            SetEditeable(vsGrid_->DataMode() == flex::dataFree || recordset->Supports(ado::adUpdate));
            FollowRecord();
        } else {
            if (vsGrid_->DataMode() != flex::dataFree) vsGrid_->SetDataMode(flex::dataFree);
            SetEditeable(true);
            vsGrid_->SetRows(vsGrid_->FixedRows());
        }
    });
    Quietly([&] { ReportPosition(rcRecordset); });
    SetUpdating(false);
}

// The cell grid keeps data row n on the record at absolute position n; the
// current row follows the bound recordset's current record.
void Grid::FollowRecord()
{
    if (!mrsData_ || mrsData_->IsBOF() || mrsData_->IsEOF()) return;
    const long row = mrsData_->AbsolutePosition() + vsGrid_->FixedRows() - 1;
    if (row >= vsGrid_->FixedRows() && row < Rows() && row != vsGrid_->Row()) {
        SetUpdating(true);
        Quietly([&] { vsGrid_->SetRow(row); });
        SetUpdating(false);
    }
}

// The bound recordset's record follows the current row of a bound grid.
void Grid::FollowRow()
{
    if (!mrsData_ || vsGrid_->DataMode() == flex::dataFree || !vsGrid_->DataSource()) return;
    const long row = vsGrid_->Row();
    if (row < vsGrid_->FixedRows()) return;
    const long position = row - vsGrid_->FixedRows() + 1;
    if (mrsData_->IsBOF() || mrsData_->IsEOF() || mrsData_->AbsolutePosition() != position)
        Quietly([&] { mrsData_->SetAbsolutePosition(position); });
}

void Grid::ReportPosition(long eChange)
{
    currentRow_ = vsGrid_->Row();
    currentColKey_ = ColKey(vsGrid_->Col());
    if (On.RowColChange) On.RowColChange(mrsData_, currentRow_, currentColKey_, -1, {}, eChange);
}

// A record about to be deleted: the first data row comes into view.
void Grid::WillChangeRecord(ado::EventReasonEnum reason, long, ado::EventStatusEnum&, ado::Recordset&)
{
    Guard guard("Grid.mrsData_WillChangeRecord");
    guard.Run([&] {
        if (reason == ado::adRsnDelete && Rows() > 1) vsGrid_->SetTopRow(1);
    });
}

// ---- values ----------------------------------------------------------------------------

ado::Variant Grid::Value(const std::string& sColKey, long row, int setting, const ado::Variant& vDefault) const
{
    ado::Variant value = ado::Variant::Null();
    Quietly([&] {
        const long col = vsGrid_->ColIndex(sColKey);
        const bool dataRow = row >= FixedRows() && row < Rows();
        if (col < 0) {
            if (mrsData_) value = FieldOfRow(sColKey, dataRow && row != Row() ? row : -1);
        } else if (dataRow) {
            value = vsGrid_->Cell(setting, row, col);
        } else if (Row() >= FixedRows()) {
            value = vsGrid_->Cell(setting, Row(), col);
        }
    });
    return CheckValue(sColKey, value, vDefault);
}

ado::Variant Grid::RecordValue(const std::string& field, long row) const
{
    ado::Variant value = ado::Variant::Null();
    if (mrsData_ && row >= FixedRows() && row < Rows()) Quietly([&] { value = FieldOfRow(field, row); });
    return value;
}

// The field of the current record (row -1), or of the record that a data row
// shows, read through a clone so that the recordset does not move.
ado::Variant Grid::FieldOfRow(const std::string& sColKey, long row) const
{
    if (row < 0) return mrsData_->Fields(sColKey).Value();
    auto clone = mrsData_->Clone();
    clone->SetAbsolutePosition(row - FixedRows() + 1);
    ado::Variant value = clone->Fields(sColKey).Value();
    clone->Close();
    return value;
}

ado::Variant Grid::CheckValue(const std::string& sColKey, const ado::Variant& value,
                              const ado::Variant& vDefault) const
{
    ado::Variant result = value;
    Quietly([&] {
        const bool missing = vDefault.IsMissing();
        if (!mrsData_ || !ADO::ExistField(mrsData_, sColKey)) {
            if (value.IsEmpty() || value.IsNull()) result = vDefault;
        } else if (ADO::DataType(&mrsData_->Fields(sColKey)) == ADO::dtNumeric) {
            if (!IsNumeric(value)) result = missing ? ado::Variant(0L) : vDefault;
        } else if (value.IsNull()) {
            result = missing ? ado::Variant(std::string()) : vDefault;
        }
    });
    return result;
}

void Grid::SetValue(const std::string& sColKey, long row, int setting, const ado::Variant& value)
{
    long col = -1;
    ado::Variant converted = value;
    Quietly([&] { col = vsGrid_->ColIndex(sColKey); });
    Quietly([&] { converted = ConvertValue(sColKey, value); });
    if (col >= 0) {
        Quietly([&] {
            const long target = row >= FixedRows() && row < Rows() ? row : Row();
            if (setting == flex::cellText && !converted.IsNull())
                vsGrid_->SetTextMatrix(target, col, CellText(converted));
            else
                vsGrid_->SetCell(setting, target, col, converted);
        });
        return;
    }
    if (row > 0 || !mrsData_) return;
    Quietly([&] {
        if (mrsData_->IsBOF() || mrsData_->IsEOF()) return;
        mrsData_->Fields(sColKey).SetValue(converted);
        mrsData_->Update();
    });
}

void Grid::SetCellText(long row, long col, const ado::Variant& value)
{
    Quietly([&] {
        // A text goes in as it stands, without a copy (most cells of a fill).
        if (value.IsText())
            vsGrid_->SetTextMatrix(row, col, value.AsText());
        else
            vsGrid_->SetTextMatrix(row, col, value.IsNull() ? std::string() : CellText(value));
    });
}

void Grid::SetCellTexts(long row, std::span<const CellValue> cells)
{
    constexpr std::size_t kMost = 8;
    std::array<CellValueView, kMost> views;
    for (std::size_t from = 0; from < cells.size(); from += kMost) {
        const std::size_t count = std::min(kMost, cells.size() - from);
        for (std::size_t i = 0; i < count; ++i) views[i] = {cells[from + i].col, &cells[from + i].value};
        SetCellTexts(row, std::span<const CellValueView>(views.data(), count));
    }
}

// The texts are read in place, numbers written into texts of this call's
// own; a value that cannot be made into text leaves its cell as it is, as
// SetCellText does.
void Grid::SetCellTexts(long row, std::span<const CellValueView> cells)
{
    WriteCellTexts<flex::FlexGridData::ColText>(row, cells, nullptr);
}

void Grid::SetCellTexts(long row, std::span<const CellValueView> cells, flex::FlexGridData::Restyle& restyle)
{
    WriteCellTexts<flex::FlexGridData::ColTextAndLook>(row, cells, &restyle);
}

template <typename Written>
void Grid::WriteCellTexts(long row, std::span<const CellValueView> cells, flex::FlexGridData::Restyle* restyle)
{
    constexpr std::size_t kMost = 16;
    if (cells.size() > kMost) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (restyle && cells[i].restyled) {
                // The cell's text as it is, with its look.
                PlaceInCall place(*restyle, i);
                Quietly([&] {
                    const flex::FlexGridData::ColTextAndLook look{cells[i].col,
                                                                  vsGrid_->Data().TextView(row, cells[i].col), true};
                    vsGrid_->Data().SetRowTexts(row, std::span(&look, 1), place);
                });
            }
            SetCellText(row, cells[i].col, *cells[i].value);
        }
        return;
    }
    std::array<Written, kMost> written;
    auto entry = [](long col, std::string_view text, bool restyled) {
        if constexpr (std::is_same_v<Written, flex::FlexGridData::ColText>)
            return Written{col, text};
        else
            return Written{col, text, restyled};
    };
    char numbers[kMost][DecimalTexts::kLongest];
    std::vector<std::string> made;  // the texts of other values, room for all taken at the first
    auto other = [&]() -> std::string& {
        if (made.empty()) made.reserve(cells.size());
        return made.emplace_back();
    };
    const DecimalTexts* decimals = nullptr;
    std::size_t count = 0;
    for (const CellValueView& cell : cells) {
        const ado::Variant& value = *cell.value;
        const bool restyled = restyle && cell.restyled;
        if (value.IsText()) {
            written[count++] = entry(cell.col, value.AsText(), restyled);
            continue;
        }
        if (value.IsNull()) {
            written[count++] = entry(cell.col, std::string_view(), restyled);
            continue;
        }
        const std::size_t before = count;
        Quietly([&] {
            if (!decimals) decimals = &CurrentDecimalTexts();
            if (value.Type() == ado::VarType::Double) {
                if (const std::size_t length = decimals->Write(value.AsDouble(), numbers[count])) {
                    written[count] = entry(cell.col, std::string_view(numbers[count], length), restyled);
                    ++count;
                    return;
                }
            }
            std::string& madeText = other();
            WriteCellText(value, *decimals, madeText);
            written[count] = entry(cell.col, madeText, restyled);
            ++count;
        });
        // Without a text the cell keeps its own (a text equal to its own is
        // not written), and every cell keeps its place among `cells`: the
        // place by which a Restyle knows it.
        if (count == before)
            Quietly([&] { written[count++] = entry(cell.col, vsGrid_->Data().TextView(row, cell.col), restyled); });
    }
    Quietly([&] {
        if constexpr (std::is_same_v<Written, flex::FlexGridData::ColText>)
            vsGrid_->Data().SetRowTexts(row, std::span(written.data(), count));
        else
            vsGrid_->Data().SetRowTexts(row, std::span(written.data(), count), *restyle);
    });
}

// The value in the type of the bound field of that name; unconverted when
// there is no such field or the conversion fails.
ado::Variant Grid::ConvertValue(const std::string& sColKey, const ado::Variant& value) const
{
    if (!mrsData_ || !ADO::ExistField(mrsData_, sColKey) || value.IsNull()) return value;
    ado::Variant result = value;
    Quietly([&] {
        bool negative = true;
        switch (mrsData_->Fields(sColKey).Type()) {
        case 2: case 3: case 16: case 17: case 18: case 19: case 20: case 21: {
            const double number = RegionalNumber(Utils::CheckDecimal(value, 0, negative, 0));
            if (number < double(std::numeric_limits<std::int32_t>::min()) ||
                number > double(std::numeric_limits<std::int32_t>::max()))
                throw Err::Numbered(6, "Grid.ConvertValue");
            result = long(number);
            break;
        }
        case 4: case 5: case 14: case 131:
            result = RegionalNumber(Utils::CheckDecimal(value, 4, negative, 0));
            break;
        case 7: case 133: case 134: case 135: result = RegionalDate(value); break;
        case 11: result = value.ToBool(); break;
        default: result = value.IsText() ? value : ado::Variant(CellText(value)); break;
        }
    });
    return result;
}

// The bound grid writes the taken text straight into its record; a text the
// field's type cannot hold would fail there, inside the key or mouse event
// that ended the edit. So it is refused here, with a word to the user, and
// the editor stays open.
bool Grid::TypedValueRefused(const std::string& sColKey, std::string& value) const
{
    if (!mrsData_ || value.empty() || !ADO::ExistField(mrsData_, sColKey)) return false;
    switch (mrsData_->Fields(sColKey).Type()) {
    case 11:
        if (const auto yesNo = YesNoText(value)) {
            value = *yesNo;
            return false;
        }
        ui::MsgBox("Er is geen geldige waarde ingevoerd! Vul Ja of Nee in.", ui::vbOKOnly + ui::vbExclamation);
        return true;
    case 2: case 3: case 4: case 5: case 6: case 14: case 16: case 17: case 18: case 19: case 20: case 21: case 131:
        if (flex::FlexNumberText::Parse(value)) return false;
        QebCntrl::NumberText::TellNoNumber();
        return true;
    default: return false;
    }
}
