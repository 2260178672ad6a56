#pragma once
// The one value type of the data layer. It keeps apart what the program's data
// has always kept apart: Empty (never assigned), Null (a column without a
// value), the omitted-argument marker (an optional argument left out), the
// empty text, whole numbers, doubles, booleans, dates and byte data.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ado {

enum class VarType { Empty, Null, Missing, Text, Long, Double, Bool, Date, Bytes };

// A date is kept as days since 30 December 1899, the fraction being the time
// of day, so dates compare and add as numbers.
struct Date {
    double serial = 0.0;
    bool operator==(const Date&) const = default;
};

using Bytes = std::vector<std::uint8_t>;

class Variant {
public:
    Variant() = default;  // Empty
    Variant(int v) : value_(std::int64_t{v}) {}
    Variant(long v) : value_(std::int64_t{v}) {}
    Variant(long long v) : value_(std::int64_t{v}) {}
    Variant(double v) : value_(v) {}
    Variant(bool v) : value_(v) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(std::string_view v) : value_(std::string(v)) {}
    Variant(Date v) : value_(v) {}
    Variant(Bytes v) : value_(std::move(v)) {}
    Variant(const void*) = delete;  // a pointer must not quietly become a boolean

    static Variant Null();
    static Variant Empty() { return {}; }
    static Variant Missing();

    VarType Type() const;
    bool IsEmpty() const { return Type() == VarType::Empty; }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsMissing() const { return Type() == VarType::Missing; }
    bool IsText() const { return Type() == VarType::Text; }
    bool IsNumeric() const;  // a whole number, a double or a boolean

    // Conversions with the program's long-standing rules: Empty converts to
    // 0 or the empty text, Null and byte data cannot be converted (error 94 or
    // 13, thrown as ado::Error), a text converts when it reads as a number with
    // a point as decimal separator, True is -1 as a number.
    std::string ToText() const;
    double ToDouble() const;
    std::int64_t ToLong() const;  // rounded half to even, as the platform did
    bool ToBool() const;
    Date ToDate() const;
    const Bytes& AsBytes() const;

    // Raw access for the layer itself; the caller checks Type() first.
    const std::string& AsText() const { return std::get<std::string>(value_); }
    std::int64_t AsLong() const { return std::get<std::int64_t>(value_); }
    double AsDouble() const { return std::get<double>(value_); }
    bool AsBool() const { return std::get<bool>(value_); }
    Date AsDate() const { return std::get<Date>(value_); }

    // Same value: numbers compare by value whatever their width, texts exactly
    // (case matters), Null equals Null. Used to tell changed fields.
    bool operator==(const Variant& other) const;

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct MissingTag {
        bool operator==(const MissingTag&) const = default;
    };
    std::variant<std::monostate, NullTag, MissingTag, std::string, std::int64_t, double,
                 bool, Date, Bytes>
        value_;
};

}  // namespace ado
