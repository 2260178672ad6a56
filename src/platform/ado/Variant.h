#pragma once
// The one value type of the data layer. It keeps apart what the program's data
// has always kept apart: Empty (never assigned), Null (a column without a
// value), the omitted-argument marker (an optional argument left out), the
// empty text, whole numbers, doubles, booleans, dates and byte data.

#include <atomic>
#include <bit>
#include <cstddef>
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

// Eight bytes. A double is kept as itself; every other kind lives in the
// space of the negative quiet NaNs, which no double of ours takes (a NaN is
// kept as the one positive quiet NaN): the kind in three bits and 48 bits of
// payload, being a whole number that fits, a boolean, Empty, Null or Missing,
// or the address of a shared, never-changed text, byte run, date or larger
// whole number. The rows of a large plan hold millions of values, most of
// them numbers, so the value type stays this small; copies of a text share it
// instead of copying its characters.
class Variant {
public:
    Variant() = default;  // Empty
    Variant(int v) : Variant(static_cast<long long>(v)) {}
    Variant(long v) : Variant(static_cast<long long>(v)) {}
    Variant(long long v)
    {
        if (v >= -kSmallLimit && v < kSmallLimit)
            bits_ = Tagged(kSmallLong, std::bit_cast<std::uint64_t>(std::int64_t{v}) & kPayload);
        else
            Box(v);
    }
    Variant(double v) : bits_(v != v ? kNaN : std::bit_cast<std::uint64_t>(v)) {}
    Variant(bool v) : bits_(Tagged(kBool, v ? 1 : 0)) {}
    Variant(const char* v) : Variant(std::string_view(v)) {}
    Variant(const std::string& v) : Variant(std::string_view(v)) {}
    Variant(std::string_view v);
    Variant(Date v);
    Variant(Bytes v);
    Variant(const void*) = delete;  // a pointer must not quietly become a boolean

    Variant(const Variant& other) noexcept : bits_(other.bits_) { Share(); }
    Variant(Variant&& other) noexcept : bits_(other.bits_) { other.bits_ = kEmpty; }
    Variant& operator=(const Variant& other) noexcept
    {
        Variant copy(other);
        std::swap(bits_, copy.bits_);
        return *this;
    }
    Variant& operator=(Variant&& other) noexcept
    {
        Variant moved(std::move(other));
        std::swap(bits_, moved.bits_);
        return *this;
    }
    ~Variant()
    {
        if (Owns()) Release();
    }

    static Variant Null() { return Special(kNull); }
    static Variant Empty() { return {}; }
    static Variant Missing() { return Special(kMissing); }

    VarType Type() const
    {
        const std::uint64_t tag = TagOf();
        if (tag == kSpecial) return bits_ == kEmpty ? VarType::Empty : bits_ == kNull ? VarType::Null : VarType::Missing;
        static constexpr VarType kinds[] = {VarType::Double, VarType::Empty, VarType::Bool,
                                            VarType::Long,   VarType::Long,  VarType::Date,
                                            VarType::Text,   VarType::Bytes};
        return kinds[tag];
    }
    bool IsEmpty() const { return bits_ == kEmpty; }
    bool IsNull() const { return bits_ == kNull; }
    bool IsMissing() const { return bits_ == kMissing; }
    bool IsText() const { return TagOf() == kText; }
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
    // A text's characters stay valid as long as any value holds the text.
    std::string_view AsText() const
    {
        if (!Owns()) return std::string_view("", 0);  // never a null pointer: binding one would store Null
        const auto* node = static_cast<const SharedText*>(Node());
        return {node->Chars(), node->size};
    }
    std::int64_t AsLong() const
    {
        // The payload's sign bit spread over the top 16 bits.
        return TagOf() == kSmallLong ? std::bit_cast<std::int64_t>(bits_ << 16) >> 16 : BoxedLong();
    }
    double AsDouble() const { return std::bit_cast<double>(bits_); }
    bool AsBool() const { return (bits_ & kPayload) != 0; }
    Date AsDate() const;

    // Same value: numbers compare by value whatever their width, texts exactly
    // (case matters), Null equals Null. Used to tell changed fields.
    bool operator==(const Variant& other) const;

private:
    friend class TextBlocks;
    friend struct CompactValue;

    // What a boxed value points to. Values are never changed in place, so
    // copies share one and the last to go frees it.
    struct Shared {
        // The node's holders; for a text in a block of texts (kInBlock) the
        // bytes into its block instead: the block counts the holders of all
        // its texts, so such a text takes no count of its own.
        std::atomic<std::uint32_t> share{1};
    };
    static constexpr std::uint32_t kInBlock = 1u << 31;
    // A text keeps its characters right behind it, in the same allocation
    // (or the same block of texts), so a text costs one place, not two.
    struct SharedText : Shared {
        std::uint32_t size = 0;
        const char* Chars() const { return reinterpret_cast<const char*>(this + 1); }
        char* Chars() { return reinterpret_cast<char*>(this + 1); }
    };
    struct SharedBytes;
    struct SharedNumber;

    // The bytes a text of `size` characters takes, its node included, in
    // steps that keep the next node aligned.
    static constexpr std::size_t TextNodeBytes(std::size_t size)
    {
        return (sizeof(SharedText) + size + alignof(SharedText) - 1) / alignof(SharedText) * alignof(SharedText);
    }
    // A text made at `place`, `offset` bytes into a block of texts that
    // TextBlocks fills; it takes TextNodeBytes(text.size()) there.
    static Variant TextAt(std::byte* place, std::uint32_t offset, std::string_view text);
    static SharedText* MakeText(void* place, std::string_view text);

    enum : std::uint64_t {
        kSpecial = 1,  // Empty, Null or Missing
        kBool = 2,
        kSmallLong = 3,
        kBigLong = 4,  // boxed
        kDate = 5,     // boxed
        kText = 6,     // boxed; none for the empty text
        kBytes = 7,    // boxed; none for an empty run
    };
    static constexpr std::uint64_t kTagMask = 0xFFF8'0000'0000'0000;
    static constexpr std::uint64_t kPayload = 0x0000'FFFF'FFFF'FFFF;
    static constexpr std::uint64_t kNaN = 0x7FF8'0000'0000'0000;
    static constexpr long long kSmallLimit = 1LL << 47;
    static constexpr std::uint64_t Tagged(std::uint64_t tag, std::uint64_t payload)
    {
        return kTagMask | (tag << 48) | payload;
    }
    static constexpr std::uint64_t kEmpty = kTagMask | (std::uint64_t{kSpecial} << 48);
    static constexpr std::uint64_t kNull = kEmpty | 1;
    static constexpr std::uint64_t kMissing = kEmpty | 2;

    // 0 for a double.
    std::uint64_t TagOf() const { return (bits_ & kTagMask) == kTagMask ? (bits_ >> 48) & 7 : 0; }
    // A boxed kind (the tags from kBigLong on) with a node: the boxed kinds
    // are the highest bit patterns, above every double but the negative
    // NaNs, which no value holds.
    bool Owns() const { return bits_ > Tagged(kBigLong, 0) && (bits_ & kPayload) != 0; }
    Shared* Node() const { return std::bit_cast<Shared*>(bits_ & kPayload); }
    void Point(std::uint64_t tag, Shared* node) { bits_ = Tagged(tag, std::bit_cast<std::uint64_t>(node)); }
    static Variant Special(std::uint64_t bits)
    {
        Variant v;
        v.bits_ = bits;
        return v;
    }
    void Box(std::int64_t v);
    std::int64_t BoxedLong() const;
    void Share() const noexcept
    {
        if (Owns()) ShareNode();
    }
    void ShareNode() const noexcept;
    void Release() noexcept;

    std::uint64_t bits_ = kEmpty;
};

}  // namespace ado
