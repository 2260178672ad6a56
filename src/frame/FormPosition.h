#pragma once
// The stored placement of a window lives with the utilities, whose INI object
// reads and writes placements too.

#include "QebFunc/FormPosition.h"
