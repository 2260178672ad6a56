#pragma once
// The enumerations of the check-box tree; their values belong to the
// control's interface and are kept in the hosts' data.

namespace QebCntrl {

// What an item of the tree is.
enum optKindEnum {
    keGraphic = 0,  // a plain item showing a picture of its own
    keCheck = 1,    // a check box
    keOption = 2,   // an option button
};

enum optStateEnum { seUnChecked = 0, seChecked = 1, seTristate = 2 };

// A data-type tag the hosts give items and the control; the library never
// looks at it.
enum eKenmerkType {
    KNM_NONE = -1,
    KNM_TEXT = 0,
    KNM_LONG = 1,
    KNM_FLOAT = 2,
    KNM_MEMO = 4,
    KNM_DATE = 5,
    KNM_BOOL = 6,
    KNM_LIST = 10,
    KNM_CHECK = 11,
};

}  // namespace QebCntrl
