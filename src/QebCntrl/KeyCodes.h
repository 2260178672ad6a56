#pragma once
// The controls report keys with the platform's key codes and shift mask.

#include "platform/ui/KeyCodes.h"

namespace QebCntrl {
namespace KeyCodes = ui::KeyCodes;
}  // namespace QebCntrl
