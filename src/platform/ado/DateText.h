#pragma once
// Dates as the databases store them: "yyyy-mm-dd hh:mm:ss" text, read back
// into day serials.

#include "platform/ado/Variant.h"

#include <string>
#include <string_view>

namespace ado::DateText {

std::string Format(Date date);  // time of day left out when it is midnight
bool Parse(std::string_view text, Date& out);

}  // namespace ado::DateText
