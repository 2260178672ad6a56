#pragma once
// Reading the tables a plan holds open as a query would read the database:
// a value that the query could take otherwise than the table gives it ends
// the read (Unlike), and the reader asks the database instead.

#include "platform/ado/Variant.h"

#include <optional>

namespace open_tables {

struct Unlike {};

// A whole number; Null (no match in a join) as nothing.
inline std::optional<long> Whole(const ado::Variant& value)
{
    if (value.Type() == ado::VarType::Long) return long(value.AsLong());
    if (value.IsNull()) return std::nullopt;
    throw Unlike{};
}

// A whole number that must be there.
inline long Present(const ado::Variant& value)
{
    const std::optional<long> whole = Whole(value);
    if (!whole) throw Unlike{};
    return *whole;
}

}  // namespace open_tables
