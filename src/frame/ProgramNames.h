#pragma once
// The names the program carries everywhere: the caption of its windows and
// message boxes, and the user under which every setting is stored. Both are
// fixed; the program has no login.

#include <string>

inline const std::string kProgramTitle = "Tarvo4";
inline const std::string kSettingsUser = "Tarvo4";
