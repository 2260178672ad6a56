#pragma once
// ComboCntrl: a drop-down list (the user picks an entry, nothing is typed)
// whose entries each keep a 32-bit item data, filled by hand or from a query
// with DataListbox. Key events pass their arguments by reference: a KeyCode
// or KeyASCII the host sets to 0 is not acted on. Connect directly.

#include "QebCntrl/PropertyBag.h"
#include "platform/ado/Variant.h"

#include <QFont>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace ado {
class Connection;
}

namespace QebCntrl {

class ComboCntrl : public QWidget {
    Q_OBJECT

public:
    explicit ComboCntrl(QWidget* parent = nullptr);

    void Clear();
    void Refresh();
    // Fills the list from the host's query on cnConnect: one entry per row
    // whose text, the fields sFields joined by sSeparators, is not empty; its
    // item data the field sItemData, or the entry's position from 1 when
    // sItemData is empty. Values the query needs are passed in parameters and
    // bound, never pasted into the SQL. Any failure ends the filling quietly
    // and keeps the entries added so far.
    void DataListbox(ado::Connection& cnConnect, const std::string& sSQL,
                     const std::string& sItemData, const std::vector<std::string>& sFields,
                     const std::vector<std::string>& sSeparators, bool bFirstEmpty = false,
                     bool bClear = true, const std::vector<ado::Variant>& parameters = {});
    void AddItem(const std::string& Item, std::optional<int> Index = std::nullopt);
    void RemoveItem(std::int16_t Index);

    std::int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(std::int32_t nColor);
    std::int32_t BackColor() const { return backColor_; }
    void SetBackColor(std::int32_t nColor);
    QFont Font() const;
    void SetFont(const QFont& font);
    std::int16_t Appearance() const;
    void SetAppearance(std::int16_t nAppearance);

    std::string List(std::int16_t Index) const;
    void SetList(std::int16_t Index, const std::string& sText);
    std::int16_t ListCount() const;
    std::int16_t ListIndex() const;
    void SetListIndex(std::int16_t Index);
    std::int32_t ItemData(std::int16_t Index) const;
    void SetItemData(std::int16_t Index, std::int32_t nData);
    std::int16_t NewIndex() const { return newIndex_; }

    // The selected entry's text; setting a text selects the entry with it.
    std::string Text() const;
    void SetText(const std::string& sText);
    std::int16_t Style() const { return 2; }
    bool Sorted() const { return false; }
    // The entry shown first when the list drops down.
    std::int16_t TopIndex() const { return topIndex_; }
    void SetTopIndex(std::int16_t Index);
    // A drop-down list has no text to select: these are kept for the design.
    std::int32_t SelLength() const { return selLength_; }
    void SetSelLength(std::int32_t n);
    std::int32_t SelStart() const { return selStart_; }
    void SetSelStart(std::int32_t n);
    std::string SelText() const { return selText_; }
    void SetSelText(const std::string& s);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool bEnabled);
    // A locked list shows its entry but the user cannot change it.
    bool Locked() const { return locked_; }
    void SetLocked(bool bLocked);

    bool Focussed() const { return focussed_; }
    void SetFocussed(bool bFocussed);

    void ReadProperties(const PropertyBag& PropBag);
    void WriteProperties(PropertyBag& PropBag) const;

    QComboBox& Box() const { return *cmbCombo_; }

signals:
    void Click();
    void DblClick();
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
    void KeyPress(std::int16_t& KeyASCII);
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift);
    void DropDown();
    void Change();
    void PropertyChanged(const std::string& PropertyName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ComboBoxInside;
    bool OnKeyPress(QKeyEvent& event);
    bool ValidIndex(int index) const;
    void PaintColours();
    void ReadStoredProperties(const PropertyBag& PropBag);
    void FillFromQuery(ado::Connection& cnConnect, const std::string& sSQL,
                       const std::string& sItemData, const std::vector<std::string>& sFields,
                       const std::vector<std::string>& sSeparators, bool bFirstEmpty,
                       const std::vector<ado::Variant>& parameters);
    QString AmbientFont() const;

    QComboBox* cmbCombo_;
    std::int32_t foreColor_;
    std::int32_t backColor_;
    std::int16_t newIndex_ = -1;
    std::int16_t topIndex_ = 0;
    std::int32_t selLength_ = 0;
    std::int32_t selStart_ = 0;
    std::string selText_;
    bool locked_ = false;
    bool focussed_ = false;
    bool forwardingKey_ = false;
};

}  // namespace QebCntrl
