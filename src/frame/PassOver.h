#pragma once
// Runs a statement whose failure is passed over: the next statement runs as
// if it had succeeded. A test script's refusal of an unscripted interaction
// is no failure of the program and passes through.

#include "platform/ui/Script.h"

#include <exception>

template <class Statement>
void PassOver(Statement&& statement)
{
    try {
        statement();
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
    }
}
