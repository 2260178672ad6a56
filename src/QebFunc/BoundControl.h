#pragma once
// An input control on a window seen as the recordset helpers see it: the
// column it names in its "DataField" property and its kind, with the few
// properties the helpers read and set. The kinds are those of the controls
// the program's windows carry:
//   TextBox    a QLineEdit                      Text
//   TextCntrl  the input controls' text box     Text, Value (its "Text" and "Value" properties)
//   ComboBox   a QComboBox                      ListIndex, ItemData, List, Text
//   ListBox    a QListWidget                    ListIndex, ItemData, List, Text
//   CheckBox   a QCheckBox                      Value (0 clear, 1 ticked, 2 greyed)
//   Label      a QLabel                         Caption
//   RichText   a QTextEdit                      RichText (its HTML), Text (its plain text)
// Any other widget is of kind Other and is passed over by every helper.
// A widget's column is its "DataField" property, set in the window's design
// (setProperty("DataField", "sCode")) or by the control itself.

#include "platform/ado/Variant.h"

#include <string>

class QWidget;

namespace ADO {

enum class ControlKind { TextBox, TextCntrl, ComboBox, ListBox, CheckBox, Label, RichText, Other };

class BoundControl {
public:
    explicit BoundControl(QWidget* control);

    ControlKind Kind() const { return kind_; }
    // The column, without blanks at either end; empty when none is named.
    std::string DataField() const;

    std::string Text() const;
    void SetText(const std::string& text);
    void SetValue(double value);  // TextCntrl
    int CheckValue() const;       // CheckBox
    void SetCaption(const std::string& caption);
    std::string RichText() const;
    void SetRichText(const std::string& text);

    // Combo and list boxes; the item data of an item without data reads 0.
    int ListIndex() const;
    void SetListIndex(int index);
    int ItemData(int index) const;
    std::string List(int index) const;
    // FindItemData (the list helpers) on this box.
    int FindItem(const ado::Variant& value, int mode, int length) const;

private:
    QWidget* control_;
    ControlKind kind_;
};

}  // namespace ADO
