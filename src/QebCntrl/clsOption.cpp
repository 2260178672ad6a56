/*
 * Keeps an item's stored text, state and picture in step with the tree node that shows it. State
 * and image changes both end in UpdateImage, which settles image_ by kind and state before passing
 * it to the node, so an item without a node still collects its values.
 */
#include "QebCntrl/clsOption.h"

#include "QebCntrl/TreeView.h"

#include <exception>

namespace QebCntrl {

void clsOption::SetText(const std::string& sText)
{
    text_ = sText;
    if (node_)
        node_->setText(0, QString::fromStdString(sText));
}

void clsOption::SetState(optStateEnum eState)
{
    state_ = eState;
    UpdateImage();
}

void clsOption::SetImage(const ado::Variant& vImage)
{
    UpdateImage(vImage);
}

std::int16_t clsOption::Level() const
{
    std::int16_t level = 0;
    // Counting starts at the parent, so a top-level node gives 0 and its child 1.
    for (const QTreeWidgetItem* at = node_ ? node_->parent() : nullptr; at; at = at->parent())
        ++level;
    return level;
}

void clsOption::UpdateImage(const std::optional<ado::Variant>& vImage)
{
    try {
        switch (kind_) {
        case keGraphic:
            // SetState passes no image, so a state change leaves a plain item's picture alone.
            if (vImage && !vImage->IsMissing())
                image_ = *vImage;
            break;
        case keCheck:
            if (state_ == seUnChecked) image_ = "CHK_UNCHECKED";
            if (state_ == seChecked) image_ = "CHK_CHECKED";
            if (state_ == seTristate) image_ = "CHK_TRISTATE";
            break;
        case keOption:
            // An option button has no partly-checked picture: it keeps its own.
            if (state_ == seUnChecked) image_ = "OPT_UNCHECKED";
            if (state_ == seChecked) image_ = "OPT_CHECKED";
            break;
        }
        if (!node_)
            return;
        // A blank picture is shown as EMPTY on the node, while image_ itself stays blank.
        const bool empty = image_.IsEmpty() || (image_.IsText() && image_.AsText().empty());
        TreeView::SetNodeImage(*node_, empty ? ado::Variant("EMPTY") : image_);
    } catch (const std::exception&) {
        // A picture that cannot be shown leaves the node as it was.
    }
}

}  // namespace QebCntrl
