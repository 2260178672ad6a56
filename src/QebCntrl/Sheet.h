#pragma once
// One page of the tab control: a key, a caption shown on its tab and a free
// text for the host. Pages come from the control's page list only.

#include <QPointer>

#include <string>

namespace QebCntrl {

class TabCntrl;

class Sheet {
public:
    std::string Key;
    std::string Tag;  // the host's; the control never reads it

    const std::string& Caption() const { return caption_; }
    // Stores the caption, then shows it on the tab with the page's key; when
    // that tab is gone the strip's error reaches the caller.
    void SetCaption(const std::string& sCaption);

    TabCntrl* Owner() const { return owner_; }
    void SetOwner(TabCntrl* owner) { owner_ = owner; }

private:
    std::string caption_;
    // Not counted: the control belongs to its window; a page kept longer
    // than its control finds no owner.
    QPointer<TabCntrl> owner_;
};

}  // namespace QebCntrl
