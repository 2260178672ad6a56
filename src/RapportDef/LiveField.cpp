/*
 * Looks the column up by name at each call and holds the recordset weakly, so a LiveField never
 * keeps it alive.
 */
#include "RapportDef/LiveField.h"

#include "platform/ado/Error.h"

LiveField::LiveField(const std::shared_ptr<ado::Recordset>& recordset, std::string name)
    : recordset_(recordset), name_(std::move(name))
{
}

ado::Variant LiveField::Value() const
{
    const auto recordset = recordset_.lock();
    if (!recordset) ado::Raise(ado::err::kObjectClosed);
    return recordset->Fields(name_).Value();
}
