/*
 * Unscoped enumerations, so their names stand directly in namespace ado and turn into plain
 * integers without a cast. Stored values hold the numbers, so a changed number gives existing data
 * another meaning.
 */
#pragma once
// The enumerations of the data layer, with the numbers the program's code and
// stored values have always used.

namespace ado {

// Zero is a real choice here: a zeroed variable means forward-only, not unspecified.
enum CursorTypeEnum { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1,
                  adOpenDynamic = 2, adOpenStatic = 3 };

enum LockTypeEnum { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2,
                adLockOptimistic = 3, adLockBatchOptimistic = 4 };

// Compare for equality: -1 has every bit set, so a bit test for adCmdText would match
// adCmdUnspecified too.
enum CommandTypeEnum { adCmdUnspecified = -1, adCmdText = 1, adCmdTable = 2, adCmdUnknown = 8,
                   adCmdTableDirect = 512 };

enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };

enum EditModeEnum { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2, adEditDelete = 4 };

enum SearchDirectionEnum { adSearchForward = 1, adSearchBackward = -1 };

enum AffectEnum { adAffectCurrent = 1, adAffectGroup = 2, adAffectAll = 3 };

enum ResyncEnum { adResyncUnderlyingValues = 1, adResyncAllValues = 2 };

// Negative, so they cannot be mistaken for a record's position, which counts from 1.
enum PositionEnum { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };

enum FilterGroupEnum { adFilterNone = 0, adFilterPendingRecords = 1 };

// Masks to be joined with |, which yields a long. adAddNew, adDelete and adUpdate share the bit
// 0x1000000, so test the whole mask: adDelete & adAddNew gives 0x1000000, not zero, though adding
// was not asked for.
enum CursorOptionEnum : long {
    adHoldRecords = 0x100, adMovePrevious = 0x200, adBookmark = 0x2000,
    adApproxPosition = 0x4000, adUpdateBatch = 0x10000, adResync = 0x20000,
    adFind = 0x80000, adAddNew = 0x1000400, adDelete = 0x1000800, adUpdate = 0x1008000,
};

enum EventReasonEnum { adRsnAddNew = 1, adRsnDelete = 2, adRsnUpdate = 3, adRsnUndoUpdate = 4,
                   adRsnUndoAddNew = 5, adRsnUndoDelete = 6, adRsnRequery = 7,
                   adRsnResynch = 8, adRsnClose = 9, adRsnMove = 10, adRsnFirstChange = 11 };

enum EventStatusEnum { adStatusOK = 1, adStatusErrorsOccurred = 2, adStatusCantDeny = 3,
                   adStatusCancel = 4, adStatusUnwantedEvent = 5 };

// Field type codes.
enum DataTypeEnum {
    // Codes up to 21 match COM's VARIANT types. The numbers have gaps (1, 15, 22 to 71), so they
    // make no dense table index.
    adEmpty = 0, adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6,
    adDate = 7, adBSTR = 8, adIDispatch = 9, adError = 10, adBoolean = 11, adVariant = 12,
    adIUnknown = 13, adDecimal = 14, adTinyInt = 16, adUnsignedTinyInt = 17,
    adUnsignedSmallInt = 18, adUnsignedInt = 19, adBigInt = 20, adUnsignedBigInt = 21,
    adGUID = 72, adBinary = 128, adChar = 129, adWChar = 130, adNumeric = 131, adDBDate = 133,
    adDBTime = 134, adDBTimeStamp = 135, adVarChar = 200, adLongVarChar = 201,
    adVarWChar = 202, adLongVarWChar = 203, adVarBinary = 204, adLongVarBinary = 205,
};

}  // namespace ado
