#pragma once
// How two field values compare in sorts, filters and finds: Null before
// everything, numbers by value, texts without regard to case, dates by time.

#include "platform/ado/Variant.h"

namespace ado::ValueOrder {

int Compare(const Variant& a, const Variant& b);  // <0, 0, >0

}  // namespace ado::ValueOrder
