#pragma once
// The strip of tabs inside the tab control: tabs found by 1-based position or
// by key, and Ctrl+Tab and Ctrl+Shift+Tab moving to the next and previous tab
// beside the arrow keys.

#include "platform/ado/Variant.h"

#include <QTabBar>

#include <string>

namespace QebCntrl {

class TabStrip : public QTabBar {
    Q_OBJECT

public:
    explicit TabStrip(QWidget* parent = nullptr);

    // Appends a tab; a key already in use raises ado::Error.
    void Add(const std::string& sKey, const std::string& sCaption);
    // The 0-based index of the tab at that position (from 1) or with that
    // key (case matters); ado::Error when there is none.
    int Item(const ado::Variant& vIndexKey) const;
    void Remove(const ado::Variant& vIndexKey);
    int Count() const { return count(); }

    // True while a tab is added or removed: the selection that moves with it
    // is no choice of the user's.
    bool Arranging() const { return arranging_; }

    std::string Key(int index) const;
    std::string Caption(const ado::Variant& vIndexKey) const;
    void SetCaption(const ado::Variant& vIndexKey, const std::string& sCaption);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Find(const std::string& sKey) const;

    bool arranging_ = false;
};

}  // namespace QebCntrl
