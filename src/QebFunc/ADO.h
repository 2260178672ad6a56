#pragma once
// The chores of working with recordsets that every caller shares: opening a
// recordset from SQL, one value by SQL, reading a field without tripping over
// Null, finding a row by a criterion, testing for a field, sorting a field's
// type into a few kinds, deleting rows and closing. Recordsets, fields and
// connections stay the caller's.

#include "platform/ado/AdoTypes.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <string>

namespace ADO {

enum eDataTypeEnum {
    dtText = 0, dtMemo = 1, dtNumeric = 2, dtDate = 3, dtBoolean = 4, dtCurrency = 5,
    dtVariant = 6, dtIUnknown = 7, dtIDispatch = 8, dtGUID = 9,
};

// A new open recordset, or none when the statement returns no rows. A failing
// statement raises its error to the caller.
ado::RecordsetPtr DataSet(ado::Connection& cnConnect, const std::string& sSQL,
                          ado::CursorTypeEnum eCursor = ado::adOpenStatic,
                          ado::LockTypeEnum eLock = ado::adLockReadOnly);

// The column `sField` of the first row of `sSQL`; `vError` when there is none
// or anything fails. Never raises.
ado::Variant TableValue(ado::Connection& cnConnect, const std::string& sSQL,
                        const std::string& sField, const ado::Variant& vError);

// The field's value, or `varError` when it is Null or cannot be read. Never
// raises. Left out, `varError` is the omitted-argument marker.
ado::Variant CheckNull(const ado::Field* fField, const ado::Variant& varError = ado::Variant::Missing());
ado::Variant CheckNull(const ado::Field& fField, const ado::Variant& varError = ado::Variant::Missing());

// Puts the recordset on the first row matching `sSQL` (offset 0) or on the
// next match after `nOffset` rows; true when it stands on one.
bool GetRecord(ado::Recordset& rsSet, const std::string& sSQL, long nOffset = 0);

// Byte data as text, two bytes a character; the empty text for other fields.
std::string GetMemo(const ado::Field& fField);

bool ExistField(ado::Recordset* rsData, const std::string& sField);
eDataTypeEnum DataType(const ado::Field* fField);

// Deletes the rows matching the filter text (all for ""), through a clone, so
// the recordset itself does not move. Always 0.
long ClearRecordset(ado::Recordset& rsSet, const std::string& sSQL = "");

// Closes an open recordset and empties the caller's variable.
void CloseRecordset(ado::RecordsetPtr& rsSet);

}  // namespace ADO
