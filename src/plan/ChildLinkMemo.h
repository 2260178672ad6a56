#pragma once
// The children linked under each element, remembered while a command runs.
// The roll-up of a price asks, at every level above the changed element,
// for the children of the level and whether each of them has children of
// its own; under a complex of a thousand buildings that is thousands of
// look-ups in the link table for every price a group edit or a price update
// changes, while the links themselves do not change.
//
// What is remembered holds only while the memo is held (a command's undo
// group) and the link rows stay as they were: any change announced by the
// link recordset, a row added or deleted through another view of its rows,
// or another recordset forgets it all.

#include "model/clsKey.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetEvents.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class ChildLinkMemo : private ado::RecordsetEvents {
public:
    ChildLinkMemo() = default;
    ~ChildLinkMemo() override;
    ChildLinkMemo(const ChildLinkMemo&) = delete;
    ChildLinkMemo& operator=(const ChildLinkMemo&) = delete;

    // Holds nest; the memo forgets when the last hold ends.
    void Hold() { ++holds_; }
    void Release();
    bool Held() const { return holds_ > 0; }

    // The children remembered under `parent` for the rows of `links`, or
    // null when there are none remembered (or the memo is not held).
    const std::vector<clsKey>* Find(const ado::RecordsetPtr& links, long parent);
    // Remembers the children under `parent`, when held.
    void Keep(const ado::RecordsetPtr& links, long parent, std::vector<clsKey> children);

private:
    // Whether what is remembered still belongs to the rows of `links`.
    bool Current(const ado::RecordsetPtr& links);
    void Forget();

    void WillChangeRecord(ado::EventReasonEnum reason, long records, ado::EventStatusEnum& status,
                          ado::Recordset& rs) override;
    void FieldChangeComplete(const std::vector<ado::FieldChange>& fields, const ado::Error* error,
                             ado::EventStatusEnum& status, ado::Recordset& rs) override;

    int holds_ = 0;
    std::weak_ptr<ado::Recordset> watched_;
    // The watched recordset, compared without taking a share of it: asked
    // for every child of every level of a roll-up.
    const ado::Recordset* watchedAt_ = nullptr;
    std::shared_ptr<const ado::RowStore> rows_;
    std::shared_ptr<const void> heldRows_;  // rows_, in the form HoldsRows compares
    std::uint64_t version_ = 0;
    std::unordered_map<long, std::vector<clsKey>> children_;
};
