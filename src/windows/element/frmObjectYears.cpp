// frmObject: the years tab of an action. The grid vsJaren is the working
// copy of the cycle while the window is open: one row per occurrence and
// per year added by hand, with whether it is carried out, the year it is
// shifted to and its quantity. The save turns the rows into the cycle's four
// year lists.
#include "windows/element/frmObject.h"

#include "QebCntrl/NumberText.h"
#include "QebCntrl/TextCntrl.h"
#include "QebFunc/UtilsLists.h"
#include "QebFunc/UtilsNumbers.h"
#include "QebFunc/UtilsWindows.h"
#include "frame/Guard.h"
#include "grid/Grid.h"
#include "grid/GridButton.h"
#include "grid/GridButtons.h"
#include "grid/GridHosting.h"
#include "model/clsCyclus.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QLocale>

#include <cmath>
#include <cstdio>

namespace {

// Colours are numbers with red in the lowest byte, then green, then blue, so plain red is 0xFF.
// ButtonFace composes its value in the same order.
constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0;
constexpr long kRed = 0xFF;
// The button face as the grid paints it, in the windows' colour notation.
long ButtonFace()
{
    const QColor face = Utils::ColourOf(Utils::clButtonFace);
    return face.red() + 256L * face.green() + 65536L * face.blue();
}
constexpr long kPerYear = 1;  // "x per jaar"

// Pads to at least four digits, so 987 becomes "0987". The buffer holds the longest 64-bit number
// with its sign.
std::string FourDigits(long year)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04ld", year);
    return text;
}

// A number typed in the user's notation or with a point.
bool ReadNumber(const std::string& text, double& value)
{
    // The user's notation goes first and wins where both could read the text: with a decimal comma
    // and a point for grouping, "1.250" is 1250, not 1.25. The plain notation is tried only after
    // that fails. If both fail, value is 0 and the result is false.
    bool ok = false;
    value = QLocale().toDouble(QString::fromStdString(text).trimmed(), &ok);
    if (!ok) value = QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

// Gives -1 while nothing is chosen in the list. InitYears turns that into 0, and the tools stay
// disabled on it.
long frmObject::CycleType() const
{
    const int index = lstJaar_->currentIndex();
    return index < 0 ? -1 : lstJaar_->itemData(index, Utils::ItemDataRole).toInt();
}

// A cell that is empty or holds no number gives 0, and decimals are cut off.
long frmObject::YearOf(long row) const
{
    double year = 0;
    return ReadNumber(vsJaren_->Value("nJaar", row, 0, std::string()).ToText(), year) ? long(year) : 0;
}

// 0 means the row is not shifted; the painting, the refresh and AddYear all rely on that.
long frmObject::ShiftOf(long row) const
{
    double year = 0;
    return ReadNumber(vsJaren_->Value("nOpschuiven", row, 0, std::string()).ToText(), year) ? long(year) : 0;
}

// An unreadable quantity counts as 0, so it differs from a standard quantity of 1 and is painted
// and saved as a deviation.
double frmObject::QuantityOf(long row) const
{
    double quantity = 0;
    return ReadNumber(vsJaren_->Value("dAantal", row, 0, std::string()).ToText(), quantity) ? quantity : 0.0;
}

bool frmObject::AddedByHand(long row) const
{
    // The mark sits in the year cell itself, under setting 20 beside the text under setting 0. It
    // is a number set to 1 by InitYears and AddYear; a row without it reads as 0, an ordinary
    // occurrence.
    const ado::Variant data = vsJaren_->Value("nJaar", row, 20, 0L);
    return data.IsNumeric() && data.ToLong() != 0;
}

void frmObject::InitYears(long start, long end, long cycle, const std::string& shifts, const std::string& skips,
                          const std::string& extras, const std::string& quantities)
{
    Guard guard("frmObject.InitYears");
    clsCyclus years;
    guard.Run([&] {
        vsJaren_->SetRows(1);
        // An end before the start, such as 0 for no end year, becomes a hundred cycles. The next
        // line then limits the span to 300 years: start 2020 with cycle 5 gives 2520, cut to 2320.
        if (end < start) end = start + cycle * 100;
        if (end > start + 300) end = start + 300;
        years.InitCyclus(int(start), int(end), int(start), int(end), int(cycle), int(std::max(0L, CycleType())),
                         skips, shifts, extras, quantities);
    });
    guard.Run([&] {
        for (int index = 1; index <= years.Count(); ++index) {
            const clsJaar& year = years.Item(index);
            if (year.JaarType() == clsJaar::jtNone) continue;
            const long row = vsJaren_->AddRow();
            // A shifted occurrence shows its original year here and its new year in the next
            // column: 2030 moved to 2032 is stored as "2030" and "2032". An unshifted one leaves
            // the second cell empty.
            vsJaren_->SetValue("nJaar", row, FourDigits(year.Verschoven() ? year.Oorspronkelijk() : year.Jaar()));
            vsJaren_->SetValue("nOpschuiven", row, year.Verschoven() ? FourDigits(year.Jaar()) : std::string());
            vsJaren_->SetValue("dAantal", row, year.Aantal());
            // The box means carried out, the reverse of the skip flag in the cycle.
            vsJaren_->CheckItem("nOverslaan", row, !year.Overslaan());
            if (year.JaarType() == clsJaar::jtExtra) vsJaren_->SetValue("nJaar", row, 20, 1L);
        }
    });
    guard.Run([&] {
        // The list opens on its first year.
        if (vsJaren_->Rows() > 1) vsJaren_->SetRow(1);
        vsJaren_->vsGrid().scrollToTop();
    });
    guard.Run([&] { PaintYears(); });
}

// After a shift target changed: the occurrences from the row on follow it.
void frmObject::RefreshYears(long row)
{
    Guard guard("frmObject.RefreshYears");
    guard.Run([&] {
        if (vsJaren_->Rows() <= 1) return;
        if (row < 1 || row >= vsJaren_->Rows()) row = 1;
        long current = vsJaren_->Row();
        // Years added by hand from this row on are dropped, since the occurrences around them are
        // about to move; those above the row stay. Going from the bottom up keeps the remaining
        // indexes valid, and current moves along with the rows removed at or above it.
        for (long r = vsJaren_->Rows() - 1; r >= row; --r) {
            if (!AddedByHand(r)) continue;
            vsJaren_->RemoveRow(r);
            if (r <= current) --current;
        }
        const long start = long(txtJaar_[0]->Value());
        // At least 1, because a step of 0 would keep the loop below from ever passing the end
        // year.
        const long cycle = std::max(1L, long(txtCyclus_->Value()));
        long end = long(txtJaar_[1]->Value());
        if (end < start) end = start + cycle * 100;
        // The edited row keeps its own year and the others are counted from it. If removing rows
        // left nothing at this position, counting begins at the start year.
        long year = row < vsJaren_->Rows() ? YearOf(row) : start;
        long last = row;
        // Existing rows are reused and new ones are appended when they run out. With cycle 5 and
        // end 2045, a row 2030 shifted to 2032 is followed by 2037 and 2042; the next, 2047, is
        // past the end and stops the loop. The first row is written before the end is tested, so
        // at least one row remains.
        for (long i = row;; ++i) {
            if (i >= vsJaren_->Rows()) {
                i = vsJaren_->AddRow();
                vsJaren_->SetValue("dAantal", i, 1.0);
                // A row made here is carried out until the user says otherwise.
                vsJaren_->CheckItem("nOverslaan", i, true);
            }
            vsJaren_->SetValue("nJaar", i, FourDigits(year));
            // A later row keeps its own shift only while that still lies after its new year: a row
            // that moves to 2037 loses a shift to 2036. A shift that is kept becomes the base for
            // the rows after it.
            const long target = ShiftOf(i);
            if (target != 0 && year < target) year = target;
            else vsJaren_->SetValue("nOpschuiven", i, std::string());
            year += cycle;
            last = i;
            if (year > end) break;
        }
        // Rows left over from a longer series go, again from the bottom up.
        for (long r = vsJaren_->Rows() - 1; r > last; --r) vsJaren_->RemoveRow(r);
        if (current > 0) {
            vsJaren_->SetRow(std::min(current, vsJaren_->Rows() - 1));
            // Rows appended at the end scrolled the list there: the row the
            // user edited comes back in sight.
            vsJaren_->vsGrid().ShowCell(vsJaren_->Row(), vsJaren_->vsGrid().Col());
        }
    });
    guard.Run([&] { PaintYears(); });
}

void frmObject::PaintYears()
{
    Guard guard("frmObject.PaintYears");
    guard.Run([&] {
        const long type = CycleType();
        const double cycle = txtCyclus_->Value();
        for (long row = 1; row < vsJaren_->Rows(); ++row) PaintYearRow(row, type, cycle);
        // Must follow the row painting, which fills the background of every column and would wipe
        // out the button face of the year column.
        if (vsJaren_->Rows() > 1) {
            const long col = vsJaren_->ColIndex("nJaar");
            vsJaren_->vsGrid().SetCell(flex::cellBackColor, 1, col, vsJaren_->Rows() - 1, col, ButtonFace());
        }
        vsJaren_->RefreshTools();
    });
}

// Bold marks a row that departs from the plain cycle: not carried out, shifted, added by hand or
// with another quantity than the standard one.
void frmObject::PaintYearRow(long row, long cycleType, double cycle)
{
    long fore = kBlack;
    long back = kWhite;
    long shiftBack = kWhite;
    bool bold = false;
    if (vsJaren_->Value("nOverslaan", row, 5, 0L).ToLong() != 1) {
        back = ButtonFace();
        bold = true;
    } else if (ShiftOf(row) != 0) {
        bold = true;
    }
    const double quantity = QuantityOf(row);
    // For "x per jaar" the cycle figure is the normal quantity of a year: with cycle 3, a row with
    // 3 is ordinary and a row with 2 is bold. The shift column takes the button face here because
    // vsJaren_BeforeEdit refuses edits in it.
    if (cycleType == kPerYear) {
        bold = bold || quantity != cycle;
        shiftBack = ButtonFace();
    } else {
        bold = bold || quantity != 1;
    }
    if (AddedByHand(row)) {
        fore = kRed;
        bold = true;
    }
    flex::FlexGrid& g = vsJaren_->vsGrid();
    const long lastCol = g.Cols() - 1;
    g.SetCell(flex::cellForeColor, row, 0, row, lastCol, fore);
    g.SetCell(flex::cellBackColor, row, 0, row, lastCol, back);
    // Set after the whole row, whose fill would otherwise cover it. In the other cycle types the
    // shift cell therefore stays white even on a row that is not carried out.
    g.SetCell(flex::cellBackColor, row, vsJaren_->ColIndex("nOpschuiven"), shiftBack);
    g.SetCell(flex::cellBold, row, 0, row, lastCol, bold);
}

// --- Edits and tools ----------------------------------------------------------

void frmObject::WireYears()
{
    // The handlers hold a bare pointer to this window, so the grid may not call them once the
    // window is gone.
    vsJaren_->On.BeforeEdit = [this](long row, const std::string& key, bool& cancel) {
        vsJaren_BeforeEdit(row, key, cancel);
    };
    vsJaren_->On.ValidateEdit = [this](long row, const std::string& key, std::string& text, bool& cancel) {
        vsJaren_ValidateEdit(row, key, text, cancel);
    };
    vsJaren_->On.AfterEdit = [this](long row, const std::string& key) { vsJaren_AfterEdit(row, key); };
    GridHosting::StandardTools(*vsJaren_, "frmObject.vsJaren");
    vsJaren_->On.ToolsAvailable = [this](GridButtons& tools) { vsJaren_ToolsAvailable(tools); };
    vsJaren_->On.ToolClick = [this](GridButton& tool) { vsJaren_ToolClick(tool.Key()); };
}

void frmObject::vsJaren_BeforeEdit(long row, const std::string& key, bool& cancel)
{
    Guard guard("frmObject.vsJaren_BeforeEdit");
    guard.Run([&] {
        // A shift makes no sense for a number of times per year, nor for a year the user picked
        // directly. A quantity can be edited only while the row's box is checked; other columns
        // leave cancel as it came in.
        if (key == "nOpschuiven") cancel = CycleType() == kPerYear || AddedByHand(row);
        else if (key == "dAantal") cancel = vsJaren_->Value("nOverslaan", row, 5, 0L).ToLong() != 1;
    });
}

void frmObject::vsJaren_ValidateEdit(long row, const std::string& key, std::string& text, bool& cancel)
{
    Guard guard("frmObject.vsJaren_ValidateEdit");
    guard.Run([&] {
        double number = 0;
        if (key == "nOpschuiven") {
            // An unusable shift is emptied rather than refused, which makes the row unshifted. For
            // year 2030 and end 2045, only 2031 up to 2045 stays. Without an end year this test is
            // passed over, and RefreshYears clears a target that is not after the row's year.
            const long end = long(txtJaar_[1]->Value());
            if (!ReadNumber(text, number)) text.clear();
            else if (end > 0 && (long(number) > end || long(number) <= YearOf(row))) text.clear();
        } else if (key == "dAantal") {
            // An accepted quantity is rewritten in the user's notation without group separators,
            // so that ReadNumber can read the cell again: "2.5" becomes "2,5" where the comma is
            // the decimal sign.
            if (!ReadNumber(text, number)) {
                // Refused with a word, as a figure in any other grid.
                QebCntrl::NumberText::TellNoNumber();
                cancel = true;
            } else text = QLocale().toString(number, 'g', 15).remove(QLocale().groupSeparator()).toStdString();
        }
    });
    Mark(chDetail);
}

void frmObject::vsJaren_AfterEdit(long row, const std::string& key)
{
    // Only a shift moves other rows; RefreshYears repaints at its end, so the other edits need
    // just the painting.
    if (key == "nOpschuiven") RefreshYears(row);
    else PaintYears();
}

void frmObject::vsJaren_ToolsAvailable(GridButtons& tools)
{
    Guard guard("frmObject.vsJaren_ToolsAvailable");
    guard.Run([&] {
        const bool typed = CycleType() >= 0;
        // Years can be added only in type 0 with a cycle above 1, where there are years between
        // two occurrences.
        const bool add = typed && CycleType() == 0 && txtCyclus_->Value() > 1;
        if (auto* tool = tools.Item("New")) tool->SetEnabled(add);
        if (auto* tool = tools.Item("Delete")) tool->SetEnabled(add && AddedByHand(vsJaren_->Row()));
    });
}

void frmObject::vsJaren_ToolClick(const std::string& key)
{
    Guard guard("frmObject.vsJaren_ToolClick");
    guard.Run([&] {
        // The delete checks the mark again, so that an occurrence of the cycle itself is never
        // removed here.
        if (key == "New") AddYear();
        else if (key == "Delete" && vsJaren_->Row() > 0 && AddedByHand(vsJaren_->Row()))
            vsJaren_->RemoveRow(vsJaren_->Row());
    });
    Mark(chDetail);
}

// A year added by hand, after the start year and not after the end year,
// in its place among the rows (by shift target, else by year).
void frmObject::AddYear()
{
    const std::optional<std::string> answer = ui::InputBox("Geef een jaartal : ", "Jaar", "");
    if (!answer || answer->empty()) return;
    // The huge negative default stands for text that is no number, so that a typed 0 or negative
    // year still reaches the range message below.
    const double number = Utils::StrToDbl(*answer, -1.0e300);
    if (number == -1.0e300) return;
    const long year = long(std::nearbyint(number));
    const long start = long(txtJaar_[0]->Value());
    const long end = long(txtJaar_[1]->Value());
    if (year <= start || (end != 0 && year > end)) {
        ui::MsgBox("Er is geen geldig jaartal ingevoerd!", ui::vbExclamation);
        return;
    }
    // Stays 0 when no row lies later, and the new row is then appended.
    long before = 0;
    for (long row = 1; row < vsJaren_->Rows() && before == 0; ++row) {
        // Compares the year in which a row really takes place. With 2030 shifted to 2032, adding
        // 2032 does nothing, while 2031 goes in just before that row. The search stops at the
        // first later row, so it counts on the rows being in ascending order.
        const long compared = ShiftOf(row) != 0 ? ShiftOf(row) : YearOf(row);
        if (compared == year) return;
        if (compared > year) before = row;
    }
    const long row = vsJaren_->AddRow({}, before);
    vsJaren_->CheckItem("nOverslaan", row, true);
    vsJaren_->SetValue("nJaar", row, FourDigits(year));
    vsJaren_->SetValue("nOpschuiven", row, std::string());
    vsJaren_->SetValue("dAantal", row, 1.0);
    // Set before the painting, which shows the row in red because of this mark.
    vsJaren_->SetValue("nJaar", row, 20, 1L);
    PaintYears();
}

// The cycle's four year lists from the rows, top to bottom.
frmObject::YearLists frmObject::BuildYearLists() const
{
    YearLists lists;
    // The quantity that needs no entry of its own: the cycle figure for types above 0, otherwise
    // 1, also when no type is chosen.
    const double standard = CycleType() > 0 ? txtCyclus_->Value() : 1.0;
    for (long row = 1; row < vsJaren_->Rows(); ++row) {
        const std::string year = vsJaren_->Value("nJaar", row, 0, std::string()).ToText();
        const std::string shift = vsJaren_->Value("nOpschuiven", row, 0, std::string()).ToText();
        const double quantity = QuantityOf(row);
        // A row can land in several lists or in none. An ordinary occurrence that is checked,
        // unshifted and of standard quantity leaves no trace, as it follows from the cycle itself.
        // A shift is written as "2030-2032;", and a year added by hand as "2033;".
        if (vsJaren_->Value("nOverslaan", row, 5, 0L).ToLong() == 2) lists.overslaan += year + ";";
        if (!shift.empty()) lists.opschuiven += year + "-" + shift + ";";
        if (AddedByHand(row)) lists.jaren += year + ";";
        if (quantity != standard) lists.aantallen += year + ":" + Utils::DblToStr(quantity) + ";";
    }
    return lists;
}
