/*
 * Gives one set of calls over several unrelated Qt widget classes, so that code moving values
 * between controls and columns needs no casts of its own. The constructor works out the widget's
 * kind once, and the other methods, DataField apart, test that stored kind before they cast or
 * touch the widget. A call that does not suit the kind does nothing or answers a neutral value:
 * empty text, 0, or -1 for an index. The widget is held by plain pointer and not owned, so it must
 * outlive this object.
 */
#include "QebFunc/BoundControl.h"

#include "QebFunc/UtilsLists.h"
#include "QebFunc/UtilsText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

#include <cstring>

namespace ADO {

namespace {

// The input controls library's text box is known by its class name: this
// library stands below it and cannot name its type. Its multi-line twin is
// not one of the bound kinds.
bool IsTextCntrl(const QWidget& control)
{
    // The comparison is exact: a class derived from this one that has its own meta-object reports
    // another name and is not recognised.
    return std::strcmp(control.metaObject()->className(), "QebCntrl::TextCntrl") == 0;
}

// The first match wins. The qobject_cast tests also accept derived classes, so a subclass of
// QLineEdit counts as a TextBox. The static_casts in the methods below rely on this result.
ControlKind KindOf(const QWidget* control)
{
    if (!control) return ControlKind::Other;
    if (qobject_cast<const QLineEdit*>(control)) return ControlKind::TextBox;
    if (IsTextCntrl(*control)) return ControlKind::TextCntrl;
    if (qobject_cast<const QComboBox*>(control)) return ControlKind::ComboBox;
    if (qobject_cast<const QListWidget*>(control)) return ControlKind::ListBox;
    if (qobject_cast<const QCheckBox*>(control)) return ControlKind::CheckBox;
    if (qobject_cast<const QLabel*>(control)) return ControlKind::Label;
    if (qobject_cast<const QTextEdit*>(control)) return ControlKind::RichText;
    return ControlKind::Other;
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

BoundControl::BoundControl(QWidget* control) : control_(control), kind_(KindOf(control)) {}

std::string BoundControl::DataField() const
{
    // Needed here because this method reads the widget whatever its kind; elsewhere a null widget
    // is stopped by its kind, Other.
    if (!control_) return {};
    return Utils::TrimBlanks(control_->property("DataField").toString().toStdString());
}

std::string BoundControl::Text() const
{
    switch (kind_) {
    case ControlKind::TextBox: return static_cast<QLineEdit*>(control_)->text().toStdString();
    case ControlKind::TextCntrl: return control_->property("Text").toString().toStdString();
    case ControlKind::ComboBox: return static_cast<QComboBox*>(control_)->currentText().toStdString();
    // With no current row ListIndex gives -1, for which List finds no item and answers empty text.
    case ControlKind::ListBox: return List(ListIndex());
    case ControlKind::RichText: return static_cast<QTextEdit*>(control_)->toPlainText().toStdString();
    default: return {};
    }
}

void BoundControl::SetText(const std::string& text)
{
    // Combo and list boxes are left alone here; their selection is changed through SetListIndex.
    if (kind_ == ControlKind::TextBox) static_cast<QLineEdit*>(control_)->setText(Q(text));
    else if (kind_ == ControlKind::TextCntrl) control_->setProperty("Text", Q(text));
}

void BoundControl::SetValue(double value)
{
    if (kind_ == ControlKind::TextCntrl) control_->setProperty("Value", value);
}

int BoundControl::CheckValue() const
{
    if (kind_ != ControlKind::CheckBox) return 0;
    // Qt numbers these states differently (PartiallyChecked is 1, Checked is 2), so a plain cast
    // would swap ticked and greyed.
    switch (static_cast<QCheckBox*>(control_)->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void BoundControl::SetCaption(const std::string& caption)
{
    if (kind_ == ControlKind::Label) static_cast<QLabel*>(control_)->setText(Q(caption));
}

std::string BoundControl::RichText() const
{
    if (kind_ != ControlKind::RichText) return {};
    return static_cast<QTextEdit*>(control_)->toHtml().toStdString();
}

void BoundControl::SetRichText(const std::string& text)
{
    if (kind_ != ControlKind::RichText) return;
    auto* edit = static_cast<QTextEdit*>(control_);
    // Text such as "<b>x</b>" is set as HTML; text without markup goes in as plain text, which
    // keeps its line breaks.
    if (Qt::mightBeRichText(Q(text))) edit->setHtml(Q(text));
    else edit->setPlainText(Q(text));
}

int BoundControl::ListIndex() const
{
    if (kind_ == ControlKind::ComboBox) return static_cast<QComboBox*>(control_)->currentIndex();
    if (kind_ == ControlKind::ListBox) return static_cast<QListWidget*>(control_)->currentRow();
    return -1;
}

void BoundControl::SetListIndex(int index)
{
    // An index of -1 leaves the box without a current item.
    if (kind_ == ControlKind::ComboBox) static_cast<QComboBox*>(control_)->setCurrentIndex(index);
    else if (kind_ == ControlKind::ListBox) static_cast<QListWidget*>(control_)->setCurrentRow(index);
}

int BoundControl::ItemData(int index) const
{
    if (kind_ == ControlKind::ComboBox)
        return static_cast<QComboBox*>(control_)->itemData(index, Utils::ItemDataRole).toInt();
    if (kind_ == ControlKind::ListBox) {
        const QListWidgetItem* item = static_cast<QListWidget*>(control_)->item(index);
        // 0 also stands for a missing row or data that is no number, so it cannot be told from a
        // stored 0.
        return item ? item->data(Utils::ItemDataRole).toInt() : 0;
    }
    return 0;
}

std::string BoundControl::List(int index) const
{
    if (kind_ == ControlKind::ComboBox)
        return static_cast<QComboBox*>(control_)->itemText(index).toStdString();
    if (kind_ == ControlKind::ListBox) {
        const QListWidgetItem* item = static_cast<QListWidget*>(control_)->item(index);
        return item ? item->text().toStdString() : std::string();
    }
    return {};
}

int BoundControl::FindItem(const ado::Variant& value, int mode, int length) const
{
    if (kind_ == ControlKind::ComboBox)
        return Utils::FindItemData(*static_cast<QComboBox*>(control_), value, mode, length);
    if (kind_ == ControlKind::ListBox)
        return Utils::FindItemData(*static_cast<QListWidget*>(control_), value, mode, length);
    // -1 is no valid row, so it cannot be mistaken for a found item.
    return -1;
}

}  // namespace ADO
