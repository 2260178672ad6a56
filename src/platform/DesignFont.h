#pragma once
// The font the windows were laid out for: every caption, label and button was
// sized for an 8 pt sans serif with Arial's widths. Served by Arial's
// metric-compatible font, it keeps each text whole at the windows' design
// sizes; the wider default font of the desktop would cut them.

class QApplication;

namespace platform {

void ApplyDesignFont(QApplication& application);

}  // namespace platform
