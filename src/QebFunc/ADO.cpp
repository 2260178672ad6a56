/*
 * Wraps common recordset work so that most callers need no error handling of their own. DataSet
 * lets errors through, while TableValue and CheckNull replace a missing, Null or unreadable value
 * with the caller's fallback. TableValue builds on CheckNull and CloseRecordset, and GetMemo
 * relies on DataType to recognise binary columns.
 */
#include "QebFunc/ADO.h"

#include "platform/ado/Error.h"

namespace ADO {

ado::RecordsetPtr DataSet(ado::Connection& cnConnect, const std::string& sSQL,
                          ado::CursorTypeEnum eCursor, ado::LockTypeEnum eLock)
{
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open(sSQL, cnConnect, eCursor, eLock, ado::adCmdText);
    // Only the state is tested, so an open recordset with zero rows is returned as well.
    if (rs->State() != ado::adStateOpen) return nullptr;
    return rs;
}

ado::Variant TableValue(ado::Connection& cnConnect, const std::string& sSQL,
                        const std::string& sField, const ado::Variant& vError)
{
    // Declared outside the try so that the handler can still close it.
    ado::RecordsetPtr rs;
    try {
        rs = std::make_shared<ado::Recordset>();
        rs->Open(sSQL, cnConnect, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
        ado::Variant result = vError;
        if (rs->State() == ado::adStateOpen && !rs->IsEOF()) result = CheckNull(rs->Fields(sField), vError);
        CloseRecordset(rs);
        return result;
    } catch (const ado::Error&) {
        // Closing may raise again; that error is dropped so that vError is still returned.
        try {
            CloseRecordset(rs);
        } catch (const ado::Error&) {
        }
        return vError;
    }
}

ado::Variant CheckNull(const ado::Field* fField, const ado::Variant& varError)
{
    if (!fField) return varError;
    try {
        const ado::Variant& value = fField->Value();
        // Only Null is replaced; a zero or an empty text comes back as it is.
        return value.IsNull() ? varError : value;
    } catch (const ado::Error&) {
        return varError;
    }
}

ado::Variant CheckNull(const ado::Field& fField, const ado::Variant& varError)
{
    return CheckNull(&fField, varError);
}

bool GetRecord(ado::Recordset& rsSet, const std::string& sSQL, long nOffset)
{
    // Offset 0 restarts from the first row, any other offset searches from the current one. An
    // empty recordset is at both BOF and EOF, so neither MoveFirst nor Find runs on it. A search
    // without a match ends at EOF, which gives false.
    if (nOffset == 0 && !rsSet.IsBOF()) rsSet.MoveFirst();
    if (!rsSet.IsEOF()) rsSet.Find(sSQL, nOffset, ado::adSearchForward);
    return !rsSet.IsEOF();
}

std::string GetMemo(const ado::Field& fField)
{
    if (DataType(&fField) != dtMemo) return {};
    const ado::Variant& value = fField.Value();
    if (value.Type() != ado::VarType::Bytes) return {};
    const ado::Bytes& bytes = value.AsBytes();
    std::string text;
    // Each pair is a 16-bit code, low byte first, rewritten as one to three UTF-8 bytes. The pair
    // AC 20 is code 0x20AC and becomes E2 82 AC. An odd last byte is ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned code = bytes[i] | (bytes[i + 1] << 8);
        if (code < 0x80) {
            text += char(code);
        } else if (code < 0x800) {
            text += char(0xC0 | (code >> 6));
            text += char(0x80 | (code & 0x3F));
        } else {
            text += char(0xE0 | (code >> 12));
            text += char(0x80 | ((code >> 6) & 0x3F));
            text += char(0x80 | (code & 0x3F));
        }
    }
    return text;
}

bool ExistField(ado::Recordset* rsData, const std::string& sField)
{
    return rsData && rsData->HasField(sField);
}

eDataTypeEnum DataType(const ado::Field* fField)
{
    if (!fField) return dtText;
    long type = 0;
    try {
        type = fField->Type();
    } catch (const ado::Error&) {
        return dtText;
    }
    switch (type) {
    case ado::adSmallInt: case ado::adInteger: case ado::adSingle: case ado::adDouble:
    case ado::adDecimal: case ado::adTinyInt: case ado::adUnsignedTinyInt:
    case ado::adUnsignedSmallInt: case ado::adUnsignedInt: case ado::adBigInt:
    case ado::adUnsignedBigInt: case ado::adNumeric: return dtNumeric;
    // Currency is a kind of its own, so a test for dtNumeric alone does not cover it.
    case ado::adCurrency: return dtCurrency;
    case ado::adDate: case ado::adDBDate: case ado::adDBTime: case ado::adDBTimeStamp: return dtDate;
    case ado::adIDispatch: return dtIDispatch;
    case ado::adBoolean: return dtBoolean;
    case ado::adVariant: return dtVariant;
    case ado::adIUnknown: return dtIUnknown;
    case ado::adGUID: return dtGUID;
    case ado::adBinary: case ado::adVarBinary: case ado::adLongVarBinary: return dtMemo;
    default: return dtText;
    }
}

long ClearRecordset(ado::Recordset& rsSet, const std::string& sSQL)
{
    try {
        auto clone = rsSet.Clone(ado::adLockUnspecified);
        clone->SetFilter(sSQL);
        // The walk runs from the last matching row back to BOF. When nothing matches, the clone is
        // already at BOF and the loop does not start.
        if (!(clone->IsBOF() && clone->IsEOF())) clone->MoveLast();
        while (!clone->IsBOF()) {
            clone->Delete(ado::adAffectCurrent);
            clone->MovePrevious();
        }
        clone->Close();
    } catch (const ado::Error&) {
    }
    return 0;
}

void CloseRecordset(ado::RecordsetPtr& rsSet)
{
    if (!rsSet) return;
    if (rsSet->State() == ado::adStateOpen) rsSet->Close();
    // Drops only the caller's reference; other holders keep the closed recordset.
    rsSet.reset();
}

}  // namespace ADO
