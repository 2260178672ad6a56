#pragma once
// The program-wide objects and values that start-up makes and shut-down
// releases, and the services every long operation and every window uses:
// the status text, the progress bar, the nesting busy lock, and the commands
// that show or close the modeless tool windows and the library window.
//
// All of them work on the main window while there is one; before it is
// shown, and after it has gone, the services do nothing on screen (the busy
// lock still counts).

#include "frame/ProgramParts.h"
#include "platform/ado/Variant.h"

#include <string>

class clsHelpFile;
class clsINI;
class clsMenu;
class frmMain;

namespace Global {

// -- program-wide objects (set by start-up, cleared at shut-down) ----------
ProgramParts& Parts();
void SetParts(const ProgramParts& parts);
clsINI* Settings();  // the global settings store over the program database
void SetSettings(clsINI* settings);
frmMain* MainWindow();
void SetMainWindow(frmMain* window);
// The command state, which the windows and documents above refresh.
clsMenu* Menu();
void SetMenu(clsMenu* menu);
clsHelpFile& HelpFile();
// The database template that working copies and saved plans start from;
// empty when none was found.
const std::string& TemplatePath();
void SetTemplatePath(const std::string& path);
// Set by every modal dialog just before it closes: 1 OK, -1 Cancel.
long DialogResult();
void SetDialogResult(long result);
// A second result some dialogs hand back beside it (the levels window: True
// after an accepted appearance); callers read it after the dialog closed.
const ado::Variant& DialogValue();
void SetDialogValue(const ado::Variant& value);
// The user whose settings rows are read: "Tarvo4" (kSettingsUser), which the
// program as delivered always uses; the login window sets the logged-in name.
const std::string& SettingsUser();
void SetSettingsUser(const std::string& user);

// -- services -------------------------------------------------------------
// Writes the text into a panel of the status bar; a panel out of range
// (0 or less, or beyond the last) is panel 1.
void Status(const std::string& text, int panel = 1);
// A word in panel 1 about what the user just did (a refused cell): it goes
// as soon as the user goes on, which ForgetPassingStatus marks (a move, an
// edit, a command, a close). Any other text written there meanwhile stays.
void PassingStatus(const std::string& text);
void ForgetPassingStatus();
// Values 1 to 100 set the progress bar (waiting events run when it moves);
// the bar shows exactly while the value is above 0.
void Progress(long value);
// Takes (true) or releases (false) one busy lock. Only the first lock and the
// last release change the screen: the toolbar, its buttons, the File menu,
// the plan windows and the pointer. More releases than locks change nothing.
void SetBusy(bool busy);
bool IsBusy();
// Receives the editing operations' progress notes; keeps nothing.
void LogAction(const std::string& text);

// The find window over the active grid (the library's while the library
// window is active), the same window in special-select mode, and the
// group-edit window; false unloads the window.
void ShowZoeken(bool show);
void ShowSelecteren(bool show);
void ShowEdit(bool show);
// Shows the library window when it is hidden and hides it when shown; the
// toolbar's "Basis" button and the setting Beeld/Basisbestand follow the
// visibility reached. Does nothing while no library is loaded.
void ShowBasis(bool show);
// Whether the library window is to be shown, by the stored setting; false
// while no library is loaded.
bool BasisVisibleSetting();

}  // namespace Global
