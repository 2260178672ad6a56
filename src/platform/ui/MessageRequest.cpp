/*
 * Splits a request's single style number into button set, icon and default button by masking its
 * bits, and works out the answers from the button set. Offered turns the set into a list; the
 * default and Escape answers both lie within that list.
 */
#include "platform/ui/MessageRequest.h"

#include <algorithm>

namespace ui {

namespace {
constexpr int kButtonBits = 0x0F;
constexpr int kIconBits = 0x70;
constexpr int kDefaultBits = 0x300;
}  // namespace

MsgBoxStyle MessageRequest::Buttons() const
{
    const int buttons = style & kButtonBits;
    // Values 6 to 15 fit the mask but name no button set, so they become OK alone.
    return buttons <= vbRetryCancel ? MsgBoxStyle(buttons) : vbOKOnly;
}

MsgBoxStyle MessageRequest::Icon() const
{
    switch (style & kIconBits) {
    case vbCritical:
    case vbQuestion:
    case vbExclamation:
    case vbInformation:
        return MsgBoxStyle(style & kIconBits);
    default:
        return vbOKOnly;  // no icon
    }
}

std::vector<MsgBoxResult> MessageRequest::Offered() const
{
    switch (Buttons()) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

MsgBoxResult MessageRequest::DefaultAnswer() const
{
    const auto offered = Offered();
    // The masked bits give a position counted from 0: style 292 (4 + 32 + 256) gives 1, the No of
    // Yes/No. A position beyond the list falls back to the first button.
    const std::size_t position = (style & kDefaultBits) >> 8;
    return position < offered.size() ? offered[position] : offered.front();
}

MsgBoxResult MessageRequest::EscapeAnswer() const
{
    if (Offers(vbCancel))
        return vbCancel;
    switch (Buttons()) {
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
    }
}

bool MessageRequest::Offers(MsgBoxResult answer) const
{
    const auto offered = Offered();
    return std::find(offered.begin(), offered.end(), answer) != offered.end();
}

}  // namespace ui
