#pragma once
// The enumerations of the validating text boxes; their values belong to the
// controls' interface and are stored in the hosts' designs.

namespace QebCntrl {

enum eTextTypeEnum {
    dtText = 0,   // free text
    dtLong = 1,   // a signed 32-bit whole number
    dtFloat = 2,  // a decimal number
    dtMemo = 4,   // text of several lines (the multi-line box)
    dtDate = 5,   // a date typed as dd-mm-yyyy
};

enum eTextCaseEnum { tcNormal = 0, tcUpper = 1, tcLower = 2, tcFirstCapital = 3 };

enum eTextBorderStyleEnum { bsNone = 0, bsSolid = 1 };

}  // namespace QebCntrl
