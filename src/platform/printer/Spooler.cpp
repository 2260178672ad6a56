/*
 * Holds the one program-wide pointer to the spooler in force, which it does not own; while it is
 * null, a QtSpooler built on first use answers.
 */
#include "platform/printer/Spooler.h"

#include "platform/printer/QtSpooler.h"

namespace printer {

namespace {
Spooler* installed = nullptr;
}  // namespace

Spooler& Spooler::Current()
{
    if (installed)
        return *installed;
    static QtSpooler system;
    return system;
}

Spooler* Spooler::Install(Spooler* spooler)
{
    Spooler* previous = installed;
    installed = spooler;
    return previous;
}

}  // namespace printer
