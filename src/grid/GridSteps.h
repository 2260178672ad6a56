#pragma once
// Much of the grid goes on past a failing step: a setting that the cell grid
// refuses leaves the rest of the work to be done. Quietly runs one such step.
// A test script's refusal of an unscripted dialog is no failure of the step
// and passes through.

#include "platform/ui/Script.h"

#include <exception>

namespace GridSteps {

template <class Step>
bool Quietly(Step&& step)
{
    try {
        step();
        return true;
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace GridSteps
