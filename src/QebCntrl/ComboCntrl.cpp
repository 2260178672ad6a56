/*
 * Wraps a drop-down list for a host that works with entry numbers, stored properties and relayed
 * events. Entries come in one by one through AddItem or from a query through DataListbox, and each
 * can carry a number under Utils::ItemDataRole. The inner box asks its control about the lock and
 * the top entry when it drops down, while an event filter lets the host hear each key before the
 * box does. Indexes are checked with ValidIndex before use: a wrong one changes nothing, or reads
 * as an empty text or 0. Setters that take effect raise PropertyChanged, which is held back while
 * a design loads.
 */
#include "QebCntrl/ComboCntrl.h"

#include "QebCntrl/KeyCodes.h"
#include "QebCntrl/NumberText.h"
#include "QebFunc/UtilsLists.h"
#include "QebFunc/UtilsWindows.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include <exception>
#include <limits>

namespace QebCntrl {

namespace {

// The high bit is set, so the constant is negative as a 32-bit number and needs the cast.
constexpr std::int32_t clWindowText = static_cast<std::int32_t>(0x80000008);

// A field's value in the text the user reads; Null cannot be read and raises.
std::string ValueText(const ado::Variant& value)
{
    // Doubles and truth values do not go through ToText: doubles take the form of GeneralText, and
    // truth values become Dutch words.
    switch (value.Type()) {
    case ado::VarType::Double: return NumberText::GeneralText(value.AsDouble()).toStdString();
    case ado::VarType::Bool: return value.AsBool() ? "Waar" : "Onwaar";
    default: return value.ToText();
    }
}

std::int32_t ItemNumber(const ado::Variant& value)
{
    // The range is checked before narrowing, because a cast alone would change the number:
    // 2147483648 raises here instead of turning into -2147483648. FillFromQuery catches the error
    // and ends the filling.
    const std::int64_t number = value.ToLong();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        throw ado::Error(6, "Overloop", "ComboCntrl");
    return static_cast<std::int32_t>(number);
}

}  // namespace

// The drop-down list itself: it tells its control when it drops down, shows
// the control's top entry first, and stays shut while the control is locked.
class ComboBoxInside : public QComboBox {
public:
    ComboBoxInside(ComboCntrl& owner) : QComboBox(&owner), owner_(owner) {}

    void showPopup() override
    {
        if (owner_.Locked())
            return;
        // Raised before the list opens, so a handler can still fill or change the entries that are
        // about to be shown. A locked list raises nothing.
        emit owner_.DropDown();
        QComboBox::showPopup();
        // The index is checked again here, because entries may have gone since SetTopIndex
        // accepted it.
        if (owner_.ValidIndex(owner_.TopIndex()))
            view()->scrollTo(model()->index(owner_.TopIndex(), 0), QAbstractItemView::PositionAtTop);
    }

protected:
    // The wheel can change the entry of a closed box, so the lock has to be looked at here as well
    // as in showPopup.
    void wheelEvent(QWheelEvent* event) override
    {
        if (!owner_.Locked())
            QComboBox::wheelEvent(event);
    }

private:
    ComboCntrl& owner_;
};

// Sets up the inner box as a pure choice list and makes it the one that takes the focus.
ComboCntrl::ComboCntrl(QWidget* parent)
    : QWidget(parent), cmbCombo_(new ComboBoxInside(*this)), foreColor_(clWindowText),
      backColor_(Utils::clWindowBackground)
{
    cmbCombo_->setObjectName(QStringLiteral("cmbCombo"));
    cmbCombo_->setEditable(false);
    cmbCombo_->installEventFilter(this);
    setFocusProxy(cmbCombo_);
    setFocusPolicy(cmbCombo_->focusPolicy());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An index of -1 means that the choice was cleared, which is no Click. A change made by code,
    // as in SetListIndex, raises Click just as the user's choice does.
    connect(cmbCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit Click();
    });
    resize(410, cmbCombo_->sizeHint().height());
}

void ComboCntrl::Clear()
{
    cmbCombo_->clear();
}

void ComboCntrl::Refresh()
{
    cmbCombo_->update();
}

void ComboCntrl::DataListbox(ado::Connection& cnConnect, const std::string& sSQL,
                             const std::string& sItemData, const std::vector<std::string>& sFields,
                             const std::vector<std::string>& sSeparators, bool bFirstEmpty,
                             bool bClear, const std::vector<ado::Variant>& parameters)
{
    // Clearing comes before the test on the fields, so a call without fields can still serve to
    // empty the list. Without bClear the rows are added after the present entries.
    if (bClear)
        Clear();
    if (sFields.empty())
        return;
    FillFromQuery(cnConnect, sSQL, sItemData, sFields, sSeparators, bFirstEmpty, parameters);
}

void ComboCntrl::FillFromQuery(ado::Connection& cnConnect, const std::string& sSQL,
                               const std::string& sItemData,
                               const std::vector<std::string>& sFields,
                               const std::vector<std::string>& sSeparators, bool bFirstEmpty,
                               const std::vector<ado::Variant>& parameters)
{
    ado::Recordset rs;
    try {
        rs.Open(sSQL, cnConnect, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText,
                parameters);
        // A statement that gives no rows leaves the recordset closed; then not even the empty
        // first entry is added.
        if (rs.State() != ado::adStateOpen)
            return;
        if (bFirstEmpty)
            AddItem("");
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::string text;
            // The separators stand between the fields, so n fields need n - 1 of them: values A
            // and B with separator ", " give "A, B". With too few, at() raises and the filling
            // ends there.
            for (std::size_t i = 0; i < sFields.size(); ++i) {
                const QString name = QString::fromStdString(sFields[i]).trimmed();
                text += ValueText(rs.Fields(name.toStdString()).Value());
                if (i + 1 < sFields.size())
                    text += sSeparators.at(i);
            }
            // A row whose text is empty adds no entry and so uses up no number.
            if (text.empty())
                continue;
            AddItem(text);
            const int last = cmbCombo_->count() - 1;
            // Without a number field, an entry gets its position counted from 1. The count
            // includes what was in the list before: after an empty first entry, the first row gets
            // 2.
            const std::int32_t data =
                sItemData.empty() ? cmbCombo_->count() : ItemNumber(rs.Fields(sItemData).Value());
            cmbCombo_->setItemData(last, data, Utils::ItemDataRole);
        }
    } catch (const std::exception&) {
        // The entries added so far stay; the host is not told.
    }
    // Reached after a failure too, so a recordset that was opened is closed either way.
    if (rs.State() == ado::adStateOpen)
        rs.Close();
}

void ComboCntrl::AddItem(const std::string& Item, std::optional<int> Index)
{
    // An index equal to the count adds at the end. Beyond that, or below 0, nothing is added and
    // newIndex_ keeps its value.
    const int at = Index.value_or(cmbCombo_->count());
    if (at < 0 || at > cmbCombo_->count())
        return;
    // A new entry is not picked: a list without a choice keeps none.
    const int chosen = cmbCombo_->currentIndex();
    {
        // QComboBox picks the first entry put into an empty list by itself, and its index moves on
        // an insert. Neither is a choice by the user, so both are kept from raising Click.
        const QSignalBlocker quiet(cmbCombo_);
        cmbCombo_->insertItem(at, QString::fromStdString(Item));
        // Keeps the same entry chosen: with entry 2 chosen, an insert at 1 moves the choice to 3,
        // an insert at 3 leaves it at 2.
        cmbCombo_->setCurrentIndex(chosen < 0 ? -1 : (at <= chosen ? chosen + 1 : chosen));
    }
    newIndex_ = static_cast<std::int16_t>(at);
}

void ComboCntrl::RemoveItem(std::int16_t Index)
{
    // The box's signals are not blocked here as they are in AddItem, so a removal that changes the
    // chosen index can raise Click.
    if (ValidIndex(Index))
        cmbCombo_->removeItem(Index);
}

void ComboCntrl::SetForeColor(std::int32_t nColor)
{
    // The number is kept as given, so that the design gets back exactly what was set; PaintColours
    // turns it into a colour.
    foreColor_ = nColor;
    PaintColours();
    emit PropertyChanged("ForeColor");
}

void ComboCntrl::SetBackColor(std::int32_t nColor)
{
    backColor_ = nColor;
    PaintColours();
    emit PropertyChanged("BackColor");
}

QFont ComboCntrl::Font() const
{
    // The font is that of the inner box, which SetFont changes; the control's own font stays as it
    // was.
    return cmbCombo_->font();
}

void ComboCntrl::SetFont(const QFont& font)
{
    cmbCombo_->setFont(font);
    emit PropertyChanged("Font");
}

std::int16_t ComboCntrl::Appearance() const
{
    return cmbCombo_->hasFrame() ? 1 : 0;
}

void ComboCntrl::SetAppearance(std::int16_t nAppearance)
{
    // Only the frame is kept, not the number: any value other than 0 reads back as 1.
    cmbCombo_->setFrame(nAppearance != 0);
    emit PropertyChanged("Appearance");
}

std::string ComboCntrl::List(std::int16_t Index) const
{
    // A wrong index and an entry without text give the same answer; use ListCount to tell them
    // apart.
    return ValidIndex(Index) ? cmbCombo_->itemText(Index).toStdString() : std::string();
}

void ComboCntrl::SetList(std::int16_t Index, const std::string& sText)
{
    if (!ValidIndex(Index))
        return;
    cmbCombo_->setItemText(Index, QString::fromStdString(sText));
    emit PropertyChanged("List");
}

std::int16_t ComboCntrl::ListCount() const
{
    return static_cast<std::int16_t>(cmbCombo_->count());
}

std::int16_t ComboCntrl::ListIndex() const
{
    return static_cast<std::int16_t>(cmbCombo_->currentIndex());
}

void ComboCntrl::SetListIndex(std::int16_t Index)
{
    // -1 is allowed besides the valid indexes and clears the choice.
    if (Index != -1 && !ValidIndex(Index))
        return;
    // When the index really changes, Click is raised inside this call, before PropertyChanged.
    // Setting the present index again raises PropertyChanged alone.
    cmbCombo_->setCurrentIndex(Index);
    emit PropertyChanged("ListIndex");
}

std::int32_t ComboCntrl::ItemData(std::int16_t Index) const
{
    // An entry that never got a number, such as one added with AddItem, reads as 0.
    return ValidIndex(Index) ? cmbCombo_->itemData(Index, Utils::ItemDataRole).toInt() : 0;
}

void ComboCntrl::SetItemData(std::int16_t Index, std::int32_t nData)
{
    if (!ValidIndex(Index))
        return;
    cmbCombo_->setItemData(Index, nData, Utils::ItemDataRole);
    emit PropertyChanged("ItemData");
}

std::string ComboCntrl::Text() const
{
    return cmbCombo_->currentText().toStdString();
}

void ComboCntrl::SetText(const std::string& sText)
{
    // When several entries have the same text, the first one found is chosen.
    const int index = cmbCombo_->findText(QString::fromStdString(sText), Qt::MatchExactly);
    if (index < 0)
        return;  // a drop-down list shows only its own entries
    cmbCombo_->setCurrentIndex(index);
    emit PropertyChanged("Text");
}

void ComboCntrl::SetTopIndex(std::int16_t Index)
{
    // 0 is accepted even for an empty list, so that the default can be loaded before there are
    // entries. The value takes effect the next time the list drops down.
    if (Index != 0 && !ValidIndex(Index))
        return;
    topIndex_ = Index;
    emit PropertyChanged("TopIndex");
}

void ComboCntrl::SetSelLength(std::int32_t n)
{
    // The box cannot be edited, so it has no text selection of its own. The three selection values
    // are kept for the host and the design and do not touch the box.
    selLength_ = n;
    emit PropertyChanged("SelLength");
}

void ComboCntrl::SetSelStart(std::int32_t n)
{
    selStart_ = n;
    emit PropertyChanged("SelStart");
}

void ComboCntrl::SetSelText(const std::string& s)
{
    selText_ = s;
    emit PropertyChanged("SelText");
}

void ComboCntrl::SetEnabled(bool bEnabled)
{
    // Disabling the control disables the inner box along with it, as Qt does for child widgets.
    setEnabled(bEnabled);
    emit PropertyChanged("Enabled");
}

void ComboCntrl::SetLocked(bool bLocked)
{
    // Sets only the flag; showPopup, wheelEvent and the event filter look at it when input
    // arrives. Unlike a disabled control, a locked one can still have the focus and report its
    // keys.
    locked_ = bLocked;
    emit PropertyChanged("Locked");
}

void ComboCntrl::SetFocussed(bool bFocussed)
{
    focussed_ = bFocussed;
    // False takes no focus away. The event filter keeps the flag in step with the real focus
    // afterwards.
    if (bFocussed)
        cmbCombo_->setFocus(Qt::OtherFocusReason);
}

void ComboCntrl::ReadProperties(const PropertyBag& PropBag)
{
    try {
        ReadStoredProperties(PropBag);
    } catch (const std::exception&) {
        // A value that cannot be read ends the reading; the rest keep theirs.
    }
}

void ComboCntrl::ReadStoredProperties(const PropertyBag& PropBag)
{
    // Click is silenced as well, because the control raises it itself when SetText below happens
    // to choose an entry.
    const QSignalBlocker quiet(this);  // loading is no change of the design
    SetBackColor(static_cast<std::int32_t>(
        PropBag.ReadProperty("BackColor", Utils::clWindowBackground).ToLong()));
    SetForeColor(static_cast<std::int32_t>(PropBag.ReadProperty("ForeColor", clWindowText).ToLong()));
    SetEnabled(PropBag.ReadProperty("Enabled", true).ToBool());
    SetAppearance(static_cast<std::int16_t>(PropBag.ReadProperty("Appearance", 1).ToLong()));
    // A stored text selects its entry when the list has one; the list is
    // empty while the design loads, and the reading goes on regardless.
    SetText(PropBag.ReadProperty("Text", "cmbCombo").ToText());
    SetTopIndex(static_cast<std::int16_t>(PropBag.ReadProperty("TopIndex", 0).ToLong()));
    SetSelLength(static_cast<std::int32_t>(PropBag.ReadProperty("SelLength", 0).ToLong()));
    SetSelStart(static_cast<std::int32_t>(PropBag.ReadProperty("SelStart", 0).ToLong()));
    SetSelText(PropBag.ReadProperty("SelText", "").ToText());
    SetLocked(PropBag.ReadProperty("Locked", false).ToBool());
    // A stored text that does not describe a font leaves the present font in place. Without a
    // stored font, the default is that of the surroundings.
    QFont font;
    if (font.fromString(QString::fromStdString(
            PropBag.ReadProperty("Font", AmbientFont().toStdString()).ToText())))
        SetFont(font);
}

void ComboCntrl::WriteProperties(PropertyBag& PropBag) const
{
    try {
        // The defaults must stay equal to those in ReadStoredProperties. Neither the entries nor
        // ListIndex are written; the choice is kept by its text.
        PropBag.WriteProperty("BackColor", backColor_, Utils::clWindowBackground);
        PropBag.WriteProperty("ForeColor", foreColor_, clWindowText);
        PropBag.WriteProperty("Enabled", Enabled(), true);
        PropBag.WriteProperty("Appearance", int{Appearance()}, 1);
        PropBag.WriteProperty("Text", Text(), "cmbCombo");
        PropBag.WriteProperty("TopIndex", int{topIndex_}, 0);
        PropBag.WriteProperty("SelLength", selLength_, 0);
        PropBag.WriteProperty("SelStart", selStart_, 0);
        PropBag.WriteProperty("SelText", selText_, "");
        PropBag.WriteProperty("Locked", locked_, false);
        PropBag.WriteProperty("Font", Font().toString().toStdString(), AmbientFont().toStdString());
    } catch (const std::exception&) {
        // What was not written yet stays out of the design.
    }
}

bool ComboCntrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbCombo_) {
        switch (event->type()) {
        // The answer decides whether the box gets the key: true keeps it away.
        case QEvent::KeyPress: return OnKeyPress(static_cast<QKeyEvent&>(*event));
        case QEvent::KeyRelease: {
            const auto& key = static_cast<QKeyEvent&>(*event);
            std::int16_t keyCode = KeyCodes::KeyCodeOf(key);
            std::int16_t shift = KeyCodes::ShiftOf(key);
            emit KeyUp(keyCode, shift);
            break;
        }
        case QEvent::MouseButtonDblClick: emit DblClick(); break;
        // While locked, the press is swallowed before the box can react to it.
        case QEvent::MouseButtonPress: return locked_;
        case QEvent::FocusIn: focussed_ = true; break;
        case QEvent::FocusOut: focussed_ = false; break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The host hears the key first; a key it clears, or any key that would change
// the entry of a locked list, goes no further.
bool ComboCntrl::OnKeyPress(QKeyEvent& event)
{
    // A converted key sent below passes through this filter again. The flag lets it through to the
    // box; without it the host would hear the same key twice and could convert it once more.
    if (forwardingKey_)
        return false;
    std::int16_t keyCode = KeyCodes::KeyCodeOf(event);
    std::int16_t shift = KeyCodes::ShiftOf(event);
    // Kept to tell a key that the handler cleared from one that had no code to begin with; the
    // latter must go on.
    const std::int16_t pressed = keyCode;
    emit KeyDown(keyCode, shift);
    if (pressed != 0 && keyCode == 0)
        return true;
    const std::optional<QChar> typed = KeyCodes::CharacterOf(event);
    if (typed) {
        std::int16_t keyAscii = static_cast<std::int16_t>(typed->unicode());
        emit KeyPress(keyAscii);
        if (keyAscii == 0)
            return true;
        // A handler that turns "a" (97) into "A" (65) ends up here: a new key event with the
        // changed character goes to the box, and the original is stopped.
        if (keyAscii != typed->unicode()) {
            const QChar changed(static_cast<char16_t>(keyAscii));
            QKeyEvent converted(QEvent::KeyPress, event.key(), event.modifiers(), QString(changed));
            forwardingKey_ = true;
            QApplication::sendEvent(cmbCombo_, &converted);
            forwardingKey_ = false;
            return true;
        }
    }
    // Tab and Backtab pass even when locked, so that the user can leave the list with the
    // keyboard.
    const bool moves = event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab;
    return locked_ && moves;
}

void ComboCntrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The height follows the box and not the host. The resize below brings this method back once;
    // by then the height fits and it stops.
    const int boxHeight = cmbCombo_->sizeHint().height();
    cmbCombo_->setGeometry(0, 0, width(), boxHeight);
    if (height() != boxHeight)
        resize(width(), boxHeight);
}

bool ComboCntrl::ValidIndex(int index) const
{
    return index >= 0 && index < cmbCombo_->count();
}

void ComboCntrl::PaintColours()
{
    QPalette palette = cmbCombo_->palette();
    // Base and Text are the roles for lists and input fields, Button and ButtonText those for
    // buttons. Which pair the closed box uses depends on the style, so both get the same colours.
    palette.setColor(QPalette::Base, Utils::ColourOf(backColor_));
    palette.setColor(QPalette::Button, Utils::ColourOf(backColor_));
    palette.setColor(QPalette::Text, Utils::ColourOf(foreColor_));
    palette.setColor(QPalette::ButtonText, Utils::ColourOf(foreColor_));
    cmbCombo_->setPalette(palette);
}

QString ComboCntrl::AmbientFont() const
{
    // Asked for at each call, so the default font follows the parent, or the application when the
    // control has no parent.
    return (parentWidget() ? parentWidget()->font() : QApplication::font()).toString();
}

}  // namespace QebCntrl
