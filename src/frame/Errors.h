#pragma once
// The central error handler. A guarded procedure (see Guard.h) hands every
// run-time error to ErrorHandler, which asks the user through the dialog
// "Fout" whether to run the failing statement again, leave the procedure or
// end the program, and returns that choice (frmError::eErrorChoice).

#include <functional>
#include <string>

namespace Errors {

// Shows the error dialog and waits for the answer. An error raised while the
// dialog is already up (by code the dialog itself runs) gets no second
// dialog: it is answered "leave". Ending the program does not return.
int ErrorHandler(const std::string& context, long number, const std::string& text);

// Ends the program on the spot: no window is asked whether it may close and
// no setting is written. What was registered with AtTerminate runs first, so
// that every open plan's working copy stays on disk for the recovery offered
// at the next start.
[[noreturn]] void Error_TerminateApp();

// Adds a step to run just before the program ends through Error_TerminateApp.
// A step that fails is passed over.
void AtTerminate(std::function<void()> step);

}  // namespace Errors
