#pragma once
// What a recordset announces around each change of its rows, in the order the
// program's code has always relied on:
//   field assignment:  WillChangeField, [WillChangeRecord(first change),
//                      RecordChangeComplete(first change)], FieldChangeComplete
//   AddNew:            WillChangeRecord(add-new), RecordChangeComplete(add-new)
//   Update:            WillChangeRecord(update), RecordChangeComplete(update)
//   Delete:            WillChangeRecord(delete), RecordChangeComplete(delete)
//   CancelUpdate:      WillChangeRecord(undo-update or undo-add-new), ...Complete
// A recordset announces the writes made through itself; its clones announce
// their own. During a will-change announcement the changed row is the current
// row: Value is the new value and UnderlyingValue the value in the database.
// Setting the status to adStatusCancel refuses the change.

#include "platform/ado/AdoTypes.h"
#include "platform/ado/Variant.h"

#include <vector>

namespace ado {

class Error;
class Field;
class Recordset;

struct FieldChange {
    Field* field;
    Variant oldValue;
    Variant newValue;
};

class RecordsetEvents {
public:
    virtual ~RecordsetEvents() = default;
    virtual void WillChangeField(const std::vector<FieldChange>& /*fields*/,
                                 EventStatusEnum& /*status*/, Recordset& /*recordset*/) {}
    virtual void FieldChangeComplete(const std::vector<FieldChange>& /*fields*/,
                                     const Error* /*error*/, EventStatusEnum& /*status*/,
                                     Recordset& /*recordset*/) {}
    virtual void WillChangeRecord(EventReasonEnum /*reason*/, long /*records*/,
                                  EventStatusEnum& /*status*/, Recordset& /*recordset*/) {}
    virtual void RecordChangeComplete(EventReasonEnum /*reason*/, long /*records*/,
                                      const Error* /*error*/, EventStatusEnum& /*status*/,
                                      Recordset& /*recordset*/) {}
};

}  // namespace ado
