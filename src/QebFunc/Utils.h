#pragma once
// The Utils helpers of the utility library, for callers that use several.

#include "QebFunc/UtilsLists.h"
#include "QebFunc/UtilsNumbers.h"
#include "QebFunc/UtilsText.h"
#include "QebFunc/UtilsWindows.h"
