/*
 * Holds the helper in a function-local static, which is constructed once even when first calls
 * coincide.
 */
#include "report/mRapportGlobal.h"

#include "report/clsRapportLibAlgemeen.h"

clsRapportLibAlgemeen& LibAlgemeen()
{
    static clsRapportLibAlgemeen instance;
    return instance;
}
