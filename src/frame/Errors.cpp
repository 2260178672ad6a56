/*
 * Asks the user what to do about an error, one dialog at a time, and ends the process if that is
 * the answer. The steps registered beforehand then run in order of registration, before the exit
 * with a failure code.
 */
#include "frame/Errors.h"

#include "frame/frmError.h"
#include "platform/ui/Modal.h"

#include <cstdlib>
#include <vector>

namespace Errors {

namespace {

bool dialogShowing = false;

std::vector<std::function<void()>>& TerminateSteps()
{
    // Built on first use, so steps can be registered even during static initialisation.
    static std::vector<std::function<void()>> steps;
    return steps;
}

}  // namespace

int ErrorHandler(const std::string& context, long number, const std::string& text)
{
    if (dialogShowing) return frmError::ecExitProc;
    frmError dialog;
    dialog.SetModule(context);
    dialog.SetErrorMessage("Foutcode " + std::to_string(number) + "\r\n\r\n" + text);
    dialogShowing = true;
    int choice = frmError::ecNone;
    try {
        choice = ui::ShowModal(dialog);
    } catch (...) {
        // Left set, the flag would make every later error return ecExitProc without a dialog.
        dialogShowing = false;
        throw;
    }
    dialogShowing = false;
    if (choice == frmError::ecExitApp) Error_TerminateApp();
    return choice;
}

void Error_TerminateApp()
{
    for (const auto& step : TerminateSteps()) {
        try {
            step();
        } catch (...) {
        }
    }
    // No destructor runs: the working copies of open plans are not removed.
    std::_Exit(EXIT_FAILURE);
}

void AtTerminate(std::function<void()> step)
{
    TerminateSteps().push_back(std::move(step));
}

}  // namespace Errors
