/*
 * Manages the shared nodes behind a Variant and converts between its types. Texts, bytes, dates
 * and boxed whole numbers live in nodes; ShareNode adds a holder and Release takes one off,
 * freeing the node with the last. A text placed by TextAt lies inside a block of TextBlocks, which
 * counts its holders for it, so both methods must first ask which sort of node they have. The
 * conversions go by the stored type, take Empty as zero, false or no text, and raise an error for
 * Null.
 */
#include "platform/ado/Variant.h"

#include "platform/ado/DateText.h"
#include "platform/ado/Error.h"
#include "platform/ado/TextBlocks.h"
#include "platform/ado/TextCompare.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace ado {

struct Variant::SharedBytes : Variant::Shared {
    explicit SharedBytes(Bytes value) : bytes(std::move(value)) {}
    // Constant because all holders of the node read the same bytes.
    const Bytes bytes;
};

// Serves both boxed whole numbers and dates. The value's tag tells which member was set; the other
// stays zero.
struct Variant::SharedNumber : Variant::Shared {
    explicit SharedNumber(std::int64_t value) : whole(value) {}
    explicit SharedNumber(double value) : serial(value) {}
    const std::int64_t whole = 0;
    const double serial = 0.0;
};

// The place must have room for TextNodeBytes(text.size()) bytes, and the caller must make sure
// that the size fits 32 bits, as it is cut to that here.
Variant::SharedText* Variant::MakeText(void* place, std::string_view text)
{
    auto* node = ::new (place) SharedText;
    node->size = std::uint32_t(text.size());
    std::memcpy(node->Chars(), text.data(), text.size());
    return node;
}

Variant Variant::TextAt(std::byte* place, std::uint32_t offset, std::string_view text)
{
    static_assert(alignof(SharedText) <= alignof(std::max_align_t));
    SharedText* node = MakeText(place, text);
    // The share word holds a flag and the node's distance from the block's start instead of a
    // count: a node at offset 16 finds its block by going back 16 bytes. No Join is needed for
    // this first holder, since the filler counts the texts it makes.
    node->share.store(kInBlock | offset, std::memory_order_relaxed);
    Variant value;
    value.Point(kText, node);
    return value;
}

Variant::Variant(std::string_view v) : bits_(Tagged(kText, 0))
{
    // An empty text is just the tag with no node, so it allocates nothing.
    if (v.empty()) return;
    if (v.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too long");
    Point(kText, MakeText(::operator new(TextNodeBytes(v.size())), v));
}

Variant::Variant(Bytes v) : bits_(Tagged(kBytes, 0))
{
    if (!v.empty()) Point(kBytes, new SharedBytes(std::move(v)));
}

Variant::Variant(Date v) { Point(kDate, new SharedNumber(v.serial)); }

void Variant::Box(std::int64_t v) { Point(kBigLong, new SharedNumber(v)); }

std::int64_t Variant::BoxedLong() const { return static_cast<const SharedNumber*>(Node())->whole; }

Date Variant::AsDate() const { return Date{static_cast<const SharedNumber*>(Node())->serial}; }

void Variant::ShareNode() const noexcept
{
    Shared* node = Node();
    // A relaxed read is enough: the flag and offset are set before the value is handed out, and
    // the caller already holds the node.
    const std::uint32_t share = node->share.load(std::memory_order_relaxed);
    if (share & kInBlock) TextBlocks::Join(reinterpret_cast<std::byte*>(node) - (share & ~kInBlock));
    else node->share.fetch_add(1, std::memory_order_relaxed);
}

void Variant::Release() noexcept
{
    Shared* node = Node();
    // Acquire makes what earlier holders did with the node visible before it is freed, even when
    // the count is already 1 and no decrement follows.
    const std::uint32_t share = node->share.load(std::memory_order_acquire);
    if (share & kInBlock) {
        TextBlocks::Leave(reinterpret_cast<std::byte*>(node) - (share & ~kInBlock));
        return;
    }
    // The last holder needs no locked decrement: no other value holds the
    // node to share it meanwhile. Most values read from a database are
    // never copied, so this is the common case when rows are dropped.
    if (share != 1 && node->share.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    switch (TagOf()) {
    case kText: {
        auto* text = static_cast<SharedText*>(node);
        // The node was built in raw memory with its characters behind it, so it is destroyed and
        // freed in two steps, matching the way the constructor made it.
        text->~SharedText();
        ::operator delete(text);
        break;
    }
    case kBytes: delete static_cast<SharedBytes*>(node); break;
    default: delete static_cast<SharedNumber*>(node); break;
    }
}

bool Variant::IsNumeric() const
{
    const VarType t = Type();
    return t == VarType::Long || t == VarType::Double || t == VarType::Bool;
}

namespace {

std::string FormatDouble(double d)
{
    // Whole numbers below 1e15 are exact in a double and are written in full. "%.0f" writes no
    // decimal mark, so the locale does not matter here.
    if (std::isfinite(d) && std::fabs(d) < 1e15 && d == std::floor(d)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", d);
        return buffer;
    }
    // As "%.15G" would write it, but always with a point: the C library's
    // printf follows the user's locale, which writes a comma in Dutch.
    char buffer[40];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3". A value of 1e15 comes out as
    // "1E+15".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 15).ptr;
    std::string text(buffer, end);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// A text as a number: optional blanks around, a point as decimal separator.
bool ParseNumber(std::string_view text, double& out)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return false;
    // std::from_chars accepts a minus but no leading plus.
    if (text.front() == '+') text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // Anything left over makes the text no number: "12 cm" and "1,5" both fail.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

double TextToDouble(std::string_view text)
{
    double d = 0;
    if (ParseNumber(text, d)) return d;
    // True is -1, the same number a Bool converts to, so the words written by ToText read back as
    // the same value.
    if (EqualsNoCase(text, "true")) return -1;
    if (EqualsNoCase(text, "false")) return 0;
    Raise(err::kTypeMismatch);
}

}  // namespace

std::string Variant::ToText() const
{
    switch (Type()) {
    case VarType::Empty: return {};
    case VarType::Text: return std::string(AsText());
    case VarType::Long: return std::to_string(AsLong());
    case VarType::Double: return FormatDouble(AsDouble());
    case VarType::Bool: return AsBool() ? "True" : "False";
    case VarType::Date: return DateText::Format(AsDate());
    case VarType::Null: Raise(err::kInvalidUseOfNull);
    default: Raise(err::kTypeMismatch);
    }
}

double Variant::ToDouble() const
{
    switch (Type()) {
    case VarType::Empty: return 0;
    case VarType::Text: return TextToDouble(AsText());
    case VarType::Long: return static_cast<double>(AsLong());
    case VarType::Double: return AsDouble();
    case VarType::Bool: return AsBool() ? -1 : 0;
    case VarType::Date: return AsDate().serial;
    case VarType::Null: Raise(err::kInvalidUseOfNull);
    default: Raise(err::kTypeMismatch);
    }
}

std::int64_t Variant::ToLong() const
{
    // Returned directly, because a detour through double would lose digits above 2^53.
    if (Type() == VarType::Long) return AsLong();
    const double d = ToDouble();
    const double rounded = std::nearbyint(d);  // the default rounding mode is half to even
    // The limit lies just under 2^63, which keeps the cast below defined. The test is written as a
    // negation so that NaN, which fails every comparison, raises too.
    if (!(std::fabs(rounded) < 9.2e18)) Raise(err::kOverflow);
    return static_cast<std::int64_t>(rounded);
}

bool Variant::ToBool() const
{
    switch (Type()) {
    case VarType::Bool: return AsBool();
    case VarType::Empty: return false;
    // Text goes by its number or word: "0" and "false" are false, "-1" and "true" are true, and
    // "abc" raises a type mismatch.
    case VarType::Text: return TextToDouble(AsText()) != 0;
    default: return ToDouble() != 0;
    }
}

Date Variant::ToDate() const
{
    switch (Type()) {
    case VarType::Date: return AsDate();
    case VarType::Text: {
        Date d;
        if (DateText::Parse(AsText(), d)) return d;
        Raise(err::kTypeMismatch);
    }
    // Other values are taken as the date's serial number, so Empty gives serial 0.
    default: return Date{ToDouble()};
    }
}

const Bytes& Variant::AsBytes() const
{
    // The result is a reference, so the bytes of a value without a node need an object that
    // outlives the call.
    static const Bytes empty;
    if (Type() != VarType::Bytes) Raise(err::kTypeMismatch);
    return Owns() ? static_cast<const SharedBytes*>(Node())->bytes : empty;
}

bool Variant::operator==(const Variant& other) const
{
    const VarType a = Type();
    const VarType b = other.Type();
    // Bool is left out: True does not equal the whole number -1 here, though both convert to -1.
    const bool numbers = (a == VarType::Long || a == VarType::Double) &&
                         (b == VarType::Long || b == VarType::Double);
    if (numbers) {
        // Two whole numbers are compared as such, since as doubles 2^53 and 2^53 + 1 would be
        // equal.
        if (a == VarType::Long && b == VarType::Long) return AsLong() == other.AsLong();
        return ToDouble() == other.ToDouble();
    }
    if (a != b) return false;
    switch (a) {
    // Equal bits mean the same node, or none on either side, and save comparing the characters.
    // Case counts here, unlike in ValueOrder::Compare.
    case VarType::Text: return bits_ == other.bits_ || AsText() == other.AsText();
    case VarType::Bytes: return bits_ == other.bits_ || AsBytes() == other.AsBytes();
    case VarType::Bool: return AsBool() == other.AsBool();
    case VarType::Date: return AsDate().serial == other.AsDate().serial;
    default: return true;  // Empty, Null, Missing
    }
}

}  // namespace ado
