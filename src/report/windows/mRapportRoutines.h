#pragma once
// Small routines of the report windows.

class QWidget;

namespace mRapportRoutines {

// Moves the window to the centre of the screen; a window larger than the
// screen gets a negative position.
void CentreerForm(QWidget& window);

}  // namespace mRapportRoutines
