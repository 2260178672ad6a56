/*
 * Centres a report window by passing it to the shared screen-centring helper.
 */
#include "report/windows/mRapportRoutines.h"

#include "QebFunc/UtilsWindows.h"

namespace mRapportRoutines {

void CentreerForm(QWidget& window) { Utils::CenterScreen(window); }

}  // namespace mRapportRoutines
