/*
 * Orders two values by rank first, then as numbers if both can be read as such, and otherwise as
 * texts without regard to case.
 */
#include "platform/ado/ValueOrder.h"

#include "platform/ado/TextCompare.h"

#include <charconv>

namespace ado::ValueOrder {

namespace {

bool AsNumber(const Variant& v, double& out)
{
    switch (v.Type()) {
    case VarType::Long: out = double(v.AsLong()); return true;
    case VarType::Double: out = v.AsDouble(); return true;
    // True counts as -1 and so sorts before False.
    case VarType::Bool: out = v.AsBool() ? -1 : 0; return true;
    case VarType::Date: out = v.AsDate().serial; return true;
    case VarType::Text: {
        const std::string_view t = v.AsText();
        if (t.empty()) return false;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
        // The whole text must be a number: "12" is one, "12a" and " 12" are not.
        return r.ec == std::errc() && r.ptr == t.data() + t.size();
    }
    default: return false;
    }
}

int Rank(const Variant& v)
{
    switch (v.Type()) {
    case VarType::Null:
    case VarType::Empty:
    case VarType::Missing: return 0;
    case VarType::Bytes: return 3;
    default: return 1;
    }
}

}  // namespace

int Compare(const Variant& a, const Variant& b)
{
    const int ra = Rank(a), rb = Rank(b);
    // Within ranks 0 and 3 everything ties: Null equals Empty, and two byte values are equal
    // whatever they hold.
    if (ra != rb || ra != 1) return ra == rb ? 0 : (ra < rb ? -1 : 1);
    // Two texts are never read as numbers, so "10" sorts before "9", while the number 10 sorts
    // after the text "9".
    if (a.Type() == VarType::Text && b.Type() == VarType::Text)
        return CompareNoCase(a.AsText(), b.AsText());
    double x = 0, y = 0;
    if (AsNumber(a, x) && AsNumber(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
    return CompareNoCase(a.ToText(), b.ToText());
}

}  // namespace ado::ValueOrder
