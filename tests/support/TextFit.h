#pragma once
// The text-fit check of the windows' tests: see platform/TextFit.h.

#include "platform/TextFit.h"

namespace testing_support {

using platform::ClippedTexts;

}  // namespace testing_support
