/*
 * Keeps a page's caption and its tab's text alike; without an owner only the page changes.
 */
#include "QebCntrl/Sheet.h"

#include "QebCntrl/TabCntrl.h"
#include "QebCntrl/TabStrip.h"

namespace QebCntrl {

void Sheet::SetCaption(const std::string& sCaption)
{
    caption_ = sCaption;
    if (owner_)
        owner_->Tabs().SetCaption(ado::Variant(Key), sCaption);
}

}  // namespace QebCntrl
