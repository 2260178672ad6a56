/*
 * Lets the central handler decide whether a failed step repeats.
 */
#include "frame/Guard.h"

#include "frame/Err.h"
#include "frame/Errors.h"
#include "frame/frmError.h"
#include "platform/ui/Script.h"

bool Guard::Retry(const std::exception& error)
{
    // Bare rethrow needs Run's active catch block.
    if (dynamic_cast<const ui::Script::Error*>(&error)) throw;
    const Err err = Err::From(error);
    return Errors::ErrorHandler(context_, err.Number(), err.Description()) == frmError::ecRetry;
}
