/*
 * Moves data between recordsets and the widgets bound to their columns, in three directions.
 * Filter turns what the controls hold into a condition text: Ask reads a control, SettleOperator
 * splits off a typed operator, and Condition writes the literal for the column's kind.
 * UpdateControls shows the current row, and UpdateRecord writes the controls back and then saves
 * once. Both first let Position choose the row, and both handle each control separately, so one
 * failure does not stop the rest. Failed saves go to ErrorUpdate, which cancels the edit and
 * informs the user.
 */
#include "QebFunc/ADOControls.h"

#include "QebFunc/ADO.h"
#include "QebFunc/BoundControl.h"
#include "QebFunc/UtilsLists.h"
#include "QebFunc/UtilsNumbers.h"
#include "QebFunc/UtilsText.h"

#include "platform/ado/DateText.h"
#include "platform/ado/Error.h"
#include "platform/ui/Modal.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

namespace ADO {

namespace {

const char* const kTitle = "Utils";
const std::string CR = "\r";

// The numbers ErrorText tells apart; the two provider numbers are treated alike, as are the two
// conflict numbers. UpdateRecord also passes kProviderError for exceptions that carry no number of
// their own.
constexpr long kProviderError = -2147467259;
constexpr long kProviderErrorOld = 16389;
constexpr long kBadStatement = -2147217865;
constexpr long kChangedByOther = -2147217864;
constexpr long kChangedByOtherOld = 6153;

bool IsConflict(long number)
{
    return number == kChangedByOther || number == kChangedByOtherOld;
}

std::optional<double> NumberIn(const std::string& text)
{
    // NaN is the fallback handed to StrToDbl, so a typed 0 stays distinct from a text that is no
    // number.
    const double value = Utils::StrToDbl(Utils::TrimBlanks(text), std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(value)) return std::nullopt;
    return value;
}

// A text as a literal of the filter: between single quotes, each quote in it
// doubled, so that a quote the user typed stays part of the value.
std::string Quoted(const std::string& text)
{
    // The text it's becomes 'it''s'.
    return "'" + Utils::ReplaceChars(text, {"'"}, {"''"}) + "'";
}

// The forms a date may be typed in: the regional short and long forms, with
// or without leading zeros and with the year in two or four digits, and the
// stored form.
QStringList DateFormats()
{
    const QLocale locale;
    QStringList formats;
    for (QString format : {locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat)}) {
        format.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
        // A form with a two-digit year, such as d-M-yy, is preceded by its four-digit twin
        // d-M-yyyy.
        if (!format.contains(QStringLiteral("yyyy"))) {
            QString full = format;
            formats << full.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        }
        formats << format;
    }
    formats << QStringLiteral("yyyy-M-d");
    return formats;
}

std::optional<QDate> DateIn(const std::string& text)
{
    const QString typed = QString::fromStdString(text);
    const QLocale locale;
    // The first form that fits wins, so the order of DateFormats matters. Where the regional short
    // form is d-M-yyyy, 3-4-2024 is read as 3 April; 2024-4-3 is still understood through the
    // stored form at the end.
    for (const QString& format : DateFormats()) {
        const QDate date = locale.toDate(typed, format);
        if (date.isValid()) return date;
    }
    return std::nullopt;
}

bool IsOptionTwo(const ado::Variant* option)
{
    if (!option) return false;
    if (option->IsNumeric()) return option->ToDouble() == 2;
    // A text that is no number gives an empty optional, which never equals 2.0.
    if (option->IsText()) return NumberIn(std::string(option->AsText())) == 2.0;
    return false;
}

// One control's request on its way to becoming a condition. An empty op tells SettleOperator that
// the value may still begin with an operator. The type starts as the column's kind, but Ask may
// replace it when the control supplies another sort of value.
struct Wanted {
    std::string op;     // "" until known
    std::string value;  // as the control gives it
    eDataTypeEnum type;
};

// What one control asks for, before the operator is taken off its value.
Wanted Ask(const BoundControl& control, const ado::Field& field, const ado::Variant* option)
{
    // The operator starts as "=" and is cleared only where the value is text that may carry one. A
    // control kind not handled below keeps an empty value and so adds no condition.
    Wanted wanted{"=", {}, DataType(&field)};
    switch (control.Kind()) {
    case ControlKind::TextBox:
    case ControlKind::TextCntrl:
        wanted.value = Utils::TrimBlanks(control.Text());
        wanted.op.clear();
        break;
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        // Option 2 compares the number stored with the selected item instead of its text. Without
        // a selection the value stays empty and the control does not filter.
        if (IsOptionTwo(option)) {
            if (const int index = control.ListIndex(); index >= 0) {
                wanted.value = std::to_string(control.ItemData(index));
                wanted.type = dtNumeric;
            }
        } else {
            wanted.value = control.Text();
            if (const long size = field.DefinedSize(); size > 0)
                wanted.value = Utils::TrimString(wanted.value, {}, static_cast<int>(size));
            wanted.op.clear();
        }
        break;
    case ControlKind::CheckBox: {
        const bool ticked = control.CheckValue() == 1;
        // An option such as "J|N" names the values to look for: the first part when ticked, the
        // second otherwise, compared by the column's own kind. Without such an option an unticked
        // box still filters, on FALSE.
        if (option && option->IsText() && option->AsText().find('|') != std::string::npos) {
            wanted.value = Utils::StringPart(std::string(option->AsText()), "|", ticked ? 1 : 2);
        } else {
            wanted.value = ticked ? "TRUE" : "FALSE";
            wanted.type = dtBoolean;
        }
        break;
    }
    default: break;
    }
    return wanted;
}

// Moves the leading comparison characters from the value to the operator and
// settles the operator by the column's kind.
void SettleOperator(Wanted& wanted)
{
    // An operator set by Ask means the value holds no typed one and is taken as it stands.
    if (!wanted.op.empty()) return;
    // For ">=10" this leaves the operator ">=" and the value "10"; blanks between the two are
    // trimmed later in Condition.
    while (!wanted.value.empty() && std::string("<=>").find(wanted.value.front()) != std::string::npos) {
        wanted.op += wanted.value.front();
        wanted.value.erase(0, 1);
    }
    // After a typed operator, wildcards are not looked at: "=a*b" compares with the literal text
    // a*b.
    if (!wanted.op.empty()) return;
    if (wanted.type == dtNumeric || wanted.type == dtCurrency || wanted.type == dtDate) {
        wanted.op = "=";
    } else if (wanted.value.find_first_of("*?") != std::string::npos) {
        // A wildcard asks for a containing match: "*dam*" searches for "dam" anywhere in the
        // column.
        wanted.op = "INSTR";
        wanted.value = Utils::ReplaceChars(wanted.value, {"*", "?"}, {"", ""});
    } else {
        wanted.op = "=";
    }
}

// A number is written with a point; a value that is no number stays a quoted
// text, which no number equals, so it can never become part of the condition.
std::string NumberLiteral(const std::string& value)
{
    if (const auto number = NumberIn(value)) return Utils::DblToStr(*number);
    return Quoted(value);
}

std::optional<std::string> Condition(const std::string& field, Wanted wanted)
{
    SettleOperator(wanted);
    const std::string op = Utils::TrimBlanks(wanted.op);
    const std::string value = Utils::TrimBlanks(wanted.value);
    // ConditionOf has already turned away empty values, but an input of just ">" or "*" only
    // becomes empty once SettleOperator has run.
    if (value.empty()) return std::nullopt;
    switch (wanted.type) {
    case dtNumeric:
    case dtCurrency: return "(" + field + " " + op + " " + NumberLiteral(value) + ")";
    // A typed operator is not used for a boolean column; the comparison is an equality.
    case dtBoolean: return "(" + field + " = " + (value == "TRUE" || value == "FALSE" ? value : Quoted(value)) + ")";
    case dtDate: {
        const auto date = DateIn(value);
        // A date that cannot be read drops the condition, unlike an unreadable number, which is
        // kept as quoted text. With a regional d-M-yyyy form, ">1-2-2024" ends as > #2024-02-01#.
        if (!date) return std::nullopt;
        return "(" + field + " " + op + " #" + date->toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "#)";
    }
    default:
        if (op == "INSTR") return "(INSTR(" + field + ", " + Quoted(value) + ") > 0)";
        return "(" + field + " " + op + " " + Quoted(value) + ")";
    }
}

std::optional<std::string> ConditionOf(ado::Recordset& rsSet, QWidget* widget, const ado::Variant* option)
{
    const BoundControl control(widget);
    const std::string field = control.DataField();
    // A widget without a data field, or bound to a column this recordset lacks, takes no part in
    // the filter.
    if (field.empty() || !ExistField(&rsSet, field)) return std::nullopt;
    const Wanted wanted = Ask(control, rsSet.Fields(field), option);
    if (wanted.value.empty()) return std::nullopt;
    return Condition(field, wanted);
}

// A value as a text property shows it: numbers and dates in the user's
// regional settings.
std::string DisplayText(const ado::Variant& value)
{
    const QLocale locale;
    switch (value.Type()) {
    // Fifteen significant digits hide binary rounding: 0.30000000000000004 shows as 0.3, with the
    // regional decimal sign.
    case ado::VarType::Double: return locale.toString(value.AsDouble(), 'g', 15).toStdString();
    case ado::VarType::Date: {
        const std::string stored = ado::DateText::Format(value.AsDate());
        // A stored text that has a time is shown with it; one that does not parse this way is read
        // as a date alone.
        const QDateTime moment = QDateTime::fromString(QString::fromStdString(stored), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (moment.isValid()) return locale.toString(moment, QLocale::ShortFormat).toStdString();
        return locale.toString(QDate::fromString(QString::fromStdString(stored), QStringLiteral("yyyy-MM-dd")),
                               QLocale::ShortFormat).toStdString();
    }
    default: return value.ToText();
    }
}

// Puts the recordset on the row sFind names; true when a row is current.
bool Position(ado::Recordset& rs, const std::string& sFind)
{
    // An empty sFind keeps the row the recordset is on. Otherwise the search restarts at the first
    // row, and one without a match runs to EOF, so the result is false.
    if (!sFind.empty()) {
        try {
            if (!rs.IsBOF()) rs.MoveFirst();
            rs.Find(sFind, 0, ado::adSearchForward);
        } catch (const std::exception&) {
            // A criterion the recordset refuses leaves it on its first row.
        }
    }
    return !rs.IsBOF() && !rs.IsEOF();
}

void Show(ado::Recordset& rs, QWidget* widget)
{
    BoundControl control(widget);
    const std::string name = control.DataField();
    if (!ExistField(&rs, name)) return;
    const ado::Field& field = rs.Fields(name);
    // Null turns into an empty text here, so text controls are cleared instead of keeping the
    // previous row's value.
    const ado::Variant value = CheckNull(field, std::string());
    const eDataTypeEnum type = DataType(&field);
    switch (control.Kind()) {
    case ControlKind::TextBox: control.SetText(DisplayText(value)); break;
    case ControlKind::TextCntrl:
        // Only dtNumeric columns go through SetValue; currency and date columns are shown as
        // regional text.
        if (type == dtNumeric) {
            // A Null number shows an empty box rather than keeping the old one.
            if (const auto number = NumberIn(value.ToText())) control.SetValue(*number);
            else control.SetText({});
        } else {
            control.SetText(DisplayText(value));
        }
        break;
    case ControlKind::Label: control.SetCaption(DisplayText(value)); break;
    case ControlKind::RichText: control.SetRichText(value.ToText()); break;
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        // Numeric columns are looked up by the number stored with each item, others by the item's
        // text, with the column's size passed along.
        if (type == dtNumeric)
            control.SetListIndex(control.FindItem(field.Value(), Utils::idmData, 0));
        else
            control.SetListIndex(
                control.FindItem(field.Value(), Utils::idmlist, static_cast<int>(field.DefinedSize())));
        break;
    default: break;
    }
}

std::string Cut(const std::string& text, const ado::Field& field)
{
    // A size of 0 or less gives no limit, and the text stays whole.
    const long size = field.DefinedSize();
    return size > 0 ? Utils::TrimString(text, {}, static_cast<int>(size)) : text;
}

void Write(ado::Recordset& rs, QWidget* widget)
{
    const BoundControl control(widget);
    const std::string name = control.DataField();
    if (!ExistField(&rs, name)) return;
    ado::Field& field = rs.Fields(name);
    const bool numeric = DataType(&field) == dtNumeric;
    // Labels are filled by Show but not written back, and check boxes take no part in either
    // direction.
    switch (control.Kind()) {
    case ControlKind::TextBox:
    case ControlKind::TextCntrl: {
        const std::string text = control.Text();
        // Text that is no number is offered to a numeric column as text; if the column refuses it,
        // UpdateRecord moves on and the old value stays.
        const auto number = numeric ? NumberIn(text) : std::nullopt;
        field.SetValue(number ? ado::Variant(*number) : ado::Variant(Cut(text, field)));
        break;
    }
    case ControlKind::RichText:
        if (numeric && NumberIn(control.RichText())) field.SetValue(control.Text());
        else field.SetValue(Cut(control.RichText(), field));
        break;
    case ControlKind::ComboBox:
    case ControlKind::ListBox: {
        const int index = control.ListIndex();
        // Without a selection a numeric column receives 0 and any other an empty text, so clearing
        // a list overwrites what was stored.
        if (numeric) field.SetValue(index >= 0 ? control.ItemData(index) : 0);
        else field.SetValue(index >= 0 ? Cut(control.List(index), field) : std::string());
        break;
    }
    default: break;
    }
}

}  // namespace

std::string Filter(ado::Recordset& rsSet, const std::vector<QWidget*>& ControlList,
                   const std::vector<ado::Variant>& ControlOptions)
{
    std::string condition;
    for (std::size_t i = 0; i < ControlList.size(); ++i) {
        try {
            // Options belong to controls by position; a shorter options list leaves the remaining
            // controls without one.
            const ado::Variant* option = i < ControlOptions.size() ? &ControlOptions[i] : nullptr;
            if (const auto part = ConditionOf(rsSet, ControlList[i], option)) condition += " AND " + *part;
        } catch (const std::exception&) {
            // A control that cannot be read adds no condition.
        }
    }
    // Each part was added with " AND " before it, five characters, so the first one is cut off: "
    // AND (A = 1) AND (B = 2)" becomes "(A = 1) AND (B = 2)". With no parts the result is empty.
    return condition.size() > 5 ? condition.substr(5) : std::string();
}

void UpdateControls(ado::Recordset* rsData, const std::vector<QWidget*>& vControls, const std::string& sFind)
{
    if (!rsData) return;
    try {
        // Without a current row the controls are left untouched, not cleared.
        if (!Position(*rsData, sFind)) return;
    } catch (const std::exception&) {
        return;
    }
    for (QWidget* control : vControls) {
        try {
            Show(*rsData, control);
        } catch (const std::exception&) {
            // A control that refuses the value keeps what it showed.
        }
    }
}

void UpdateRecord(ado::Recordset* rsData, const std::vector<QWidget*>& vControls, const std::string& sFind)
{
    if (!rsData) return;
    bool current = false;
    try {
        // If this raises, current stays false and no column is touched.
        current = Position(*rsData, sFind);
    } catch (const std::exception&) {
    }
    if (current) {
        for (QWidget* control : vControls) {
            try {
                Write(*rsData, control);
            } catch (const std::exception&) {
                // A column that refuses the value keeps its own.
            }
        }
    }
    try {
        // Called once after all columns are set, so the row is saved as a whole. Errors end in
        // ErrorUpdate and do not reach the caller; the write is not repeated.
        rsData->Update();
    } catch (const ado::Error& error) {
        ErrorUpdate(rsData, error.Number(), error.Description());
    } catch (const std::exception& error) {
        ErrorUpdate(rsData, kProviderError, error.what());
    }
}

bool ErrorUpdate(ado::Recordset* rsData, long ErrNr, const std::string& ErrTxt)
{
    if (!rsData) return false;
    try {
        // The pending edit is dropped before the message appears, so the record is not held in
        // edit mode while the user decides, and a Resync afterwards meets no unsaved values.
        if (rsData->EditMode() != ado::adEditNone) rsData->CancelUpdate();
        const int answer = ErrorText(rsData, ErrNr, ErrTxt);
        // Yes can only come from the question ErrorText asks when the recordset supports a resync,
        // so Resync is not tried without that support. True tells the caller that the row was
        // refreshed with the database's values.
        if (IsConflict(ErrNr) && answer == ui::vbYes) {
            rsData->Resync(ado::adAffectCurrent, ado::adResyncAllValues);
            return true;
        }
        return false;
    } catch (const std::exception& error) {
        // Reached when cancelling or refreshing fails in turn; the user then gets a second message
        // with that error.
        ui::MsgBox("Er is een fout opgetreden bij het aanspreken van de database." + CR + CR + "MELDING : " +
                       error.what(),
                   ui::vbCritical, kTitle);
        return false;
    }
}

int ErrorText(ado::Recordset* rsData, long ErrNr, const std::string& ErrTxt)
{
    const std::string notWritten = "De gegevens zijn niet naar de database geschreven," + CR +
                                   "waarschijnlijk heeft een andere gebruiker de gegevens gewijzigd!";
    // Known numbers are matched first and all others fall through to the general message at the
    // end. The return value is the button pressed, which matters to ErrorUpdate only for a
    // conflict.
    if (ErrNr == kProviderError || ErrNr == kProviderErrorOld)
        return ui::MsgBox("Er is een fout opgetreden bij het opvragen of wijzigen van de gegevens! Mogelijk is de "
                          "database exlusief vergrendeld door een andere gebruiker, of probeert U ongeldige "
                          "gegevens in de database te schrijven!" + CR +
                              "Als u de gegevens wilt wijzigen, kunt u het op een later tijdstip opnieuw proberen." +
                              CR + CR + "MELDING : " + ErrTxt,
                          ui::vbCritical, kTitle);
    if (ErrNr == kBadStatement)
        return ui::MsgBox("Het SQL statement is waarschijnlijk incorrect of onvolledig!" + CR + CR + "MELDING : " + ErrTxt,
                          ui::vbCritical, kTitle);
    if (IsConflict(ErrNr)) {
        // The question is asked only when refreshing is possible; a null recordset or one without
        // that support gets the plain notice.
        if (rsData && rsData->Supports(ado::adResync))
            return ui::MsgBox(notWritten + CR + CR + "Wilt u met deze nieuwe gegevens verder werken?",
                              ui::vbYesNo + ui::vbExclamation, kTitle);
        return ui::MsgBox(notWritten, ui::vbExclamation, kTitle);
    }
    return ui::MsgBox("Er is een onverwachte database-fout opgetreden!" + CR + CR + "MELDING : " + ErrTxt,
                      ui::vbCritical, kTitle);
}

}  // namespace ADO
