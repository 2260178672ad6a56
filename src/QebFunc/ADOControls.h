#pragma once
// The recordset helpers for windows whose input controls each name a column
// in their "DataField" property (see BoundControl): a filter text from what
// the user typed or chose, a record shown in the controls, the controls
// written back into the record, and the messages of a failed save.
// The controls and the recordset stay the caller's.

#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <string>
#include <vector>

class QWidget;

namespace ADO {

// The condition the controls ask for, "(F op V)" joined by " AND ", or the
// empty text. Element i of ControlOptions is the option of control i: 2 makes
// a combo or list box filter on its selected item's data; "ticked|other" gives
// a check box the values for its two states. Text values are written as
// quoted literals with every quote doubled, numbers with a point, dates as
// #yyyy-mm-dd#, so what the user typed can only ever be a value. A value with
// "*" or "?" on a text column asks for the text it contains, INSTR(F, 'V') > 0.
// Only builds the text; never raises.
std::string Filter(ado::Recordset& rsSet, const std::vector<QWidget*>& ControlList,
                   const std::vector<ado::Variant>& ControlOptions = {});

// Shows the current record (after a Find of sFind from the first row, when
// given) in the controls. Nothing happens without a current row.
void UpdateControls(ado::Recordset* rsData, const std::vector<QWidget*>& vControls,
                    const std::string& sFind = {});

// Writes the controls into the current record (positioned as UpdateControls)
// and saves it; a failing save is reported through ErrorUpdate.
void UpdateRecord(ado::Recordset* rsData, const std::vector<QWidget*>& vControls,
                  const std::string& sFind = {});

// Cancels the row's pending changes and tells the user why the save failed;
// after a conflict with another user's change, Yes re-reads the row and
// answers true. Never raises.
bool ErrorUpdate(ado::Recordset* rsData, long ErrNr, const std::string& ErrTxt);

// The message for a database error; answers the button pressed (1, 6 or 7).
int ErrorText(ado::Recordset* rsData, long ErrNr, const std::string& ErrTxt);

}  // namespace ADO
