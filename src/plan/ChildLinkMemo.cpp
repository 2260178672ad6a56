/*
 * Caches child lists by parent for one recordset at a time. Keep attaches the memo to the
 * recordset and takes its rows' version, and Find answers only once Current has matched recordset,
 * rows and version. Change events and the last Release empty the cache.
 */
#include "plan/ChildLinkMemo.h"

#include "platform/ado/RowStore.h"

ChildLinkMemo::~ChildLinkMemo()
{
    if (const auto watched = watched_.lock()) watched->RemoveListener(this);
}

void ChildLinkMemo::Release()
{
    // A Release without a hold is ignored; with two holds the first call only lowers the count to
    // 1.
    if (holds_ == 0 || --holds_ > 0) return;
    Forget();
    if (const auto watched = watched_.lock()) watched->RemoveListener(this);
    watched_.reset();
    watchedAt_ = nullptr;
}

const std::vector<clsKey>* ChildLinkMemo::Find(const ado::RecordsetPtr& links, long parent)
{
    if (!Current(links)) return nullptr;
    const auto found = children_.find(parent);
    return found == children_.end() ? nullptr : &found->second;
}

void ChildLinkMemo::Keep(const ado::RecordsetPtr& links, long parent, std::vector<clsKey> children)
{
    if (!Current(links)) {
        if (holds_ == 0 || !links) return;
        Forget();
        // After a change event the same recordset is still watched, so the listener comes off
        // before it is added again below.
        if (const auto watched = watched_.lock()) watched->RemoveListener(this);
        watched_ = links;
        watchedAt_ = links.get();
        links->AddListener(this);
        rows_ = links->HoldRows();
        heldRows_ = rows_;
        version_ = rows_ ? rows_->Version() : 0;
    }
    children_[parent] = std::move(children);
}

// A row added or deleted through a clone of the link recordset is not
// announced here, but counts in the rows' version.
bool ChildLinkMemo::Current(const ado::RecordsetPtr& links)
{
    if (holds_ == 0 || !links || links.get() != watchedAt_) return false;
    // Forget leaves rows_ null, so after a change nothing is current until the next Keep takes the
    // rows and version anew.
    if (!rows_ || !links->HoldsRows(heldRows_) || rows_->Version() != version_) {
        Forget();
        return false;
    }
    return true;
}

void ChildLinkMemo::Forget()
{
    children_.clear();
    rows_.reset();
    heldRows_.reset();
}

void ChildLinkMemo::WillChangeRecord(ado::EventReasonEnum reason, long, ado::EventStatusEnum&, ado::Recordset&)
{
    // Moving to another row changes no link.
    if (reason != ado::adRsnMove) Forget();
}

void ChildLinkMemo::FieldChangeComplete(const std::vector<ado::FieldChange>&, const ado::Error*,
                                        ado::EventStatusEnum&, ado::Recordset&)
{
    Forget();
}
