/*
 * Resets the process-wide number category alone; other locale categories stay as set.
 */
#include "platform/NumericLocale.h"

#include <clocale>

namespace platform {

void KeepNumberTextsNeutral()
{
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace platform
