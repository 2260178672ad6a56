#pragma once
// Utils: locking the input controls of a window, centring a window and keeping
// it on top.

#include <cstdint>
#include <vector>

class QColor;
class QWidget;

namespace Utils {

// Colours in the windows' colour notation: a value with the high bit set names
// a system colour by its index.
inline constexpr std::int32_t clWindowBackground = static_cast<std::int32_t>(0x80000005);
inline constexpr std::int32_t clButtonFace = static_cast<std::int32_t>(0x8000000F);

// A colour in the windows' notation as the screen shows it: system colours
// come from the palette, others are blue-green-red values.
QColor ColourOf(std::int32_t colour);

enum eWindowPosEnum { SWP_NOSIZE = 1, SWP_NOMOVE = 2 };

// Locks (read-only, painted clLocked) or unlocks (painted clNormal) the input
// controls in ControlList — line and text edits, spin boxes, lists, combo boxes,
// item views and controls with a "locked" property — and disables or enables
// buttons, check boxes, option buttons and labels. A window, frame, group box or
// tab widget in the list stands for the controls directly inside it. A missing
// or unknown control is skipped; the others are handled all the same.
void LockControls(const std::vector<QWidget*>& ControlList, bool bLock,
                  std::int32_t clNormal = clWindowBackground,
                  std::int32_t clLocked = clButtonFace);

// Moves fForm, unchanged in size, to the centre of the screen, or of fParent.
void CenterScreen(QWidget& fForm, const QWidget* fParent = nullptr);

// Puts fForm on top of other windows or takes it off. Without SWP_NOMOVE the
// window moves to 0, 0; without SWP_NOSIZE it shrinks to nothing; pass both to
// change the stacking alone. Returns non-zero on success.
long WindowPosition(QWidget& fForm, int eMode, bool bOnTop);

}  // namespace Utils
