#pragma once
// A column of a recordset read at whatever row is current when it is asked,
// as the options record hands out the stored logo: a reader sees the value of
// the row the recordset stands on at that moment, not a copy.

#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <memory>
#include <string>

class LiveField {
public:
    LiveField() = default;
    LiveField(const std::shared_ptr<ado::Recordset>& recordset, std::string name);

    bool IsSet() const { return !recordset_.expired(); }
    const std::string& Name() const { return name_; }
    // The column's value at the current row; raises the data layer's error when
    // the recordset is gone or closed, has no current row or no such column.
    ado::Variant Value() const;

private:
    std::weak_ptr<ado::Recordset> recordset_;
    std::string name_;
};
