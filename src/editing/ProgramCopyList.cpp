/*
 * Builds the shared buffer on the first call, not at startup.
 */
#include "editing/ProgramCopyList.h"

#include "editing/clsCopyList.h"

clsCopyList& ProgramCopyList()
{
    static clsCopyList buffer;
    return buffer;
}
