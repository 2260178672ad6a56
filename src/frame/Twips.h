#pragma once
// Twips and pixels: the one conversion lives with the utilities, which the
// input controls and the utility windows share with the program.

#include "QebFunc/Twips.h"
