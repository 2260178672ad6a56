#pragma once
// The one value type of the data layer. It keeps apart what the program's data
// has always kept apart: Empty (never assigned), Null (a column without a
// value), the omitted-argument marker (an optional argument left out), the
// empty text, whole numbers, doubles, booleans, dates and byte data.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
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

// Sixteen bytes: a kind and either the number itself or a pointer to a shared,
// never-changed text or byte run. The rows of a large plan hold millions of
// values, most of them numbers, so the value type stays this small; copies of
// a text share it instead of copying its characters.
class Variant {
public:
    Variant() = default;  // Empty
    Variant(int v) : Variant(static_cast<long long>(v)) {}
    Variant(long v) : Variant(static_cast<long long>(v)) {}
    Variant(long long v) : type_(VarType::Long), bits_(std::bit_cast<std::uint64_t>(std::int64_t{v})) {}
    Variant(double v) : type_(VarType::Double), bits_(std::bit_cast<std::uint64_t>(v)) {}
    Variant(bool v) : type_(VarType::Bool), bits_(v ? 1 : 0) {}
    Variant(const char* v) : Variant(std::string_view(v)) {}
    Variant(std::string v);
    Variant(std::string_view v);
    Variant(Date v) : type_(VarType::Date), bits_(std::bit_cast<std::uint64_t>(v.serial)) {}
    Variant(Bytes v);
    Variant(const void*) = delete;  // a pointer must not quietly become a boolean

    Variant(const Variant& other) noexcept : type_(other.type_), bits_(other.bits_) { Share(); }
    Variant(Variant&& other) noexcept : type_(other.type_), bits_(other.bits_)
    {
        other.type_ = VarType::Empty;
    }
    Variant& operator=(const Variant& other) noexcept
    {
        if (this != &other) {
            Variant copy(other);
            Swap(copy);
        }
        return *this;
    }
    Variant& operator=(Variant&& other) noexcept
    {
        Variant moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~Variant()
    {
        if (Owns()) Release();
    }

    static Variant Null();
    static Variant Empty() { return {}; }
    static Variant Missing();

    VarType Type() const { return type_; }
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
    const std::string& AsText() const;
    std::int64_t AsLong() const { return std::bit_cast<std::int64_t>(bits_); }
    double AsDouble() const { return std::bit_cast<double>(bits_); }
    bool AsBool() const { return bits_ != 0; }
    Date AsDate() const { return Date{AsDouble()}; }

    // Same value: numbers compare by value whatever their width, texts exactly
    // (case matters), Null equals Null. Used to tell changed fields.
    bool operator==(const Variant& other) const;

private:
    struct Shared;  // the count of values holding a text or byte run
    struct SharedText;
    struct SharedBytes;

    bool Owns() const { return (type_ == VarType::Text || type_ == VarType::Bytes) && bits_ != 0; }
    Shared* Node() const { return std::bit_cast<Shared*>(bits_); }
    void Share() const noexcept;
    void Release() noexcept;
    void Swap(Variant& other) noexcept
    {
        std::swap(type_, other.type_);
        std::swap(bits_, other.bits_);
    }

    VarType type_ = VarType::Empty;
    // The number, the date's serial, 1 or 0 for a boolean, or the address of
    // the shared text or bytes (0 for the empty text and empty bytes).
    std::uint64_t bits_ = 0;
};

}  // namespace ado
