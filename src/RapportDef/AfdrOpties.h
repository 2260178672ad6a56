#pragma once
// Fills the options record from the current row of a definition's options
// recordset: every column converted to its field's type, with this year for
// first years left at 0, first year + number of years - 1 for last years left
// at 0, and the current date and time for date and time texts left Null.

#include "RapportDef/cAfdrDefNamen.h"
#include "RapportDef/cAfdrOptie.h"
#include "platform/ado/Recordset.h"

#include <QDateTime>

#include <memory>

namespace AfdrOpties {

// Raises the data layer's error for a missing current row or column, a Null
// where a number or switch belongs, or a value that does not fit its field;
// the fields filled before the failure keep their new values.
void Vul(cAfdrOptie& opties, const std::shared_ptr<ado::Recordset>& rs, const cAfdrDefNamen& namen,
         const QDateTime& nu);

}  // namespace AfdrOpties
