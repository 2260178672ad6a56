#pragma once
// The table work of the settings store lives with the utilities, whose INI
// object offers the same two routines to every caller.

#include "QebFunc/IniRows.h"
