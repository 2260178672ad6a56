#include "model/clsCyclus.h"

#include "QebFunc/ADO.h"
#include "QebFunc/UtilsNumbers.h"
#include "model/CyclusOutsideRange.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <optional>
#include <set>
#include <string>

namespace {

constexpr long kInvalidArgument = 5;
constexpr long kSubscriptOutOfRange = 9;
constexpr long kDuplicateKey = 457;

[[noreturn]] void RaiseMissingItem()
{
    throw ado::Error(kInvalidArgument, "Ongeldige procedure-aanroep of ongeldig argument",
                     "clsCyclus");
}

// The year a key names: "CYC" (any letter case) and the year exactly as Key
// writes it; nothing for any other text.
std::optional<int> KeyYear(std::string_view key)
{
    if (key.size() < 4) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i)
        if ((key[i] | 0x20) != "cyc"[i]) return std::nullopt;
    const std::string_view digits = key.substr(3);
    int year = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    if (read.ec != std::errc() || read.ptr != digits.data() + digits.size()) return std::nullopt;
    if (std::to_string(year) != digits) return std::nullopt;  // no "+", no leading zeros
    return year;
}

// A column of the cycle row. Where the cycle's columns come joined to the
// element's (both have nType and ID_Element), the cycle's own are meant.
ado::Field& CyclusField(ado::Recordset& rs, const char* column)
{
    const std::string qualified = std::string("Cyclus.") + column;
    return rs.HasField(qualified) ? rs.Fields(qualified) : rs.Fields(column);
}

// The columns ReadCyclus reads, in the order a CycleFieldSet holds them.
enum CycleColumn { kCyclus, kType, kStartjaar, kEindjaar, kOverslaan, kOpschuiven, kJaren, kAantallen };
constexpr auto kCycleColumns = clsCyclus::kColumns;
using CycleFieldSet = std::array<ado::Field*, kCycleColumns.size()>;

// The cycle columns of the last recordset read from, found by name once: a
// tree reads a cycle from every row of a large recordset, and looking eight
// names up for each row cost more than the rest of the reading. The columns
// are checked by place and name at every row, so another recordset, or the
// same one opened on another query, finds its own.
class CycleFieldCache {
public:
    const CycleFieldSet& Of(ado::Recordset& rs)
    {
        // Rows of the same opening have the same fields: nothing to check.
        if (&rs == recordset_ && rs.Opening() != 0 && rs.Opening() == opening_) return fields_;
        if (!Holds(rs)) Find(rs);
        opening_ = rs.Opening();
        return fields_;
    }

private:
    bool Holds(ado::Recordset& rs)
    {
        if (&rs != recordset_ || rs.FieldCount() != count_) return false;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            ado::Field& field = rs.Fields(index_[i]);
            if (field.Name() != names_[i]) return false;
            fields_[i] = &field;
        }
        return true;
    }
    void Find(ado::Recordset& rs)
    {
        recordset_ = nullptr;  // until every column is found
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            fields_[i] = &CyclusField(rs, kCycleColumns[i]);
            index_[i] = fields_[i]->Index();
            names_[i] = fields_[i]->Name();
        }
        count_ = rs.FieldCount();
        recordset_ = &rs;
    }

    const ado::Recordset* recordset_ = nullptr;
    std::uint64_t opening_ = 0;
    int count_ = -1;
    std::array<int, kCycleColumns.size()> index_{};
    std::array<std::string, kCycleColumns.size()> names_;
    CycleFieldSet fields_{};
};

// A Long column of a cycle row, Null read as the default.
int LongColumn(const ado::Variant& value, int nullDefault)
{
    // A whole number, as the columns mostly hold, taken without a conversion.
    const std::int64_t whole = value.Type() == ado::VarType::Long ? value.AsLong()
                               : value.IsNull()                   ? nullDefault
                                                                  : value.ToLong();
    if (whole < INT_MIN || whole > INT_MAX)
        throw ado::Error(ado::err::kOverflow, ado::ErrorText(ado::err::kOverflow), "clsCyclus");
    return static_cast<int>(whole);
}

// A memo column of a cycle row, Null read as the empty text: the text itself
// where the column holds one, else its conversion kept in `scratch`.
std::string_view MemoColumn(const ado::Variant& value, std::string& scratch)
{
    if (value.IsText()) return value.AsText();
    if (value.IsNull()) return {};
    scratch = value.ToText();
    return scratch;
}

// Sets a memo column to the text unless it already holds it (Null counting as
// the empty text).
void WriteMemo(ado::Recordset& rs, const char* column, const std::string& text)
{
    ado::Field& field = CyclusField(rs, column);
    const ado::Variant current = ADO::CheckNull(field, "");
    const bool same = current.IsEmpty() ? text.empty() : current.IsText() && current.AsText() == text;
    if (!same) field.SetValue(text);
}

}  // namespace

std::string clsCyclus::Key(int jaar) { return "CYC" + std::to_string(jaar); }

// --- the collection ---------------------------------------------------------

const clsCyclus::Years& clsCyclus::Kept() const
{
    static const Years none;
    return years_ ? *years_ : none;
}

clsCyclus::Years& clsCyclus::Made()
{
    if (!years_) years_ = std::make_unique<Years>();
    return *years_;
}

clsJaar* clsCyclus::NewYears(std::size_t count)
{
    Years& years = Made();
    years.blocks.push_back(std::make_unique<clsJaar[]>(count));
    return years.blocks.back().get();
}

clsJaar& clsCyclus::Insert(std::size_t position, int jaar, int oorspronkelijk, double aantal,
                           double kosten, bool overslaan, int jaarType)
{
    Realize();
    Years& years = Made();
    const auto at = std::lower_bound(years.keys.begin(), years.keys.end(), jaar,
                                     [](const Keyed& k, int y) { return k.jaar < y; });
    if (at != years.keys.end() && at->jaar == jaar)
        throw ado::Error(kDuplicateKey,
                         "Deze sleutel is al gekoppeld aan een element van deze verzameling",
                         "clsCyclus");
    clsJaar* item = NewYears(1);
    item->SetJaar(jaar);
    item->SetOorspronkelijk(oorspronkelijk);
    item->SetAantal(aantal);
    item->SetKosten(kosten);
    item->SetOverslaan(overslaan);
    item->SetJaarType(jaarType);
    years.keys.insert(at, {jaar, item});
    years.order.insert(years.order.begin() + static_cast<std::ptrdiff_t>(position), item);
    return *item;
}

clsJaar& clsCyclus::add(int jaar, int oorspronkelijk, double aantal, double kosten,
                        bool overslaan, int jaarType)
{
    return Insert(Kept().order.size(), jaar, oorspronkelijk, aantal, kosten, overslaan, jaarType);
}

clsJaar& clsCyclus::addBeforeStart(int jaar, int oorspronkelijk, double aantal, double kosten,
                                   bool overslaan, int jaarType)
{
    return Insert(0, jaar, oorspronkelijk, aantal, kosten, overslaan, jaarType);
}

std::vector<clsCyclus::Keyed>::const_iterator clsCyclus::FindKey(int jaar) const
{
    Realize();
    const std::vector<Keyed>& keys = Kept().keys;
    if (keys.empty()) return keys.end();
    // The years of an expanded cycle follow each other: look there first.
    const long long guess = static_cast<long long>(jaar) - keys.front().jaar;
    if (guess >= 0 && guess < static_cast<long long>(keys.size()) && keys[guess].jaar == jaar)
        return keys.begin() + guess;
    const auto at = std::lower_bound(keys.begin(), keys.end(), jaar,
                                     [](const Keyed& k, int y) { return k.jaar < y; });
    return at != keys.end() && at->jaar == jaar ? at : keys.end();
}

clsJaar* clsCyclus::Lookup(int jaar) const
{
    const auto at = FindKey(jaar);
    return at == Kept().keys.end() ? nullptr : at->item;
}

clsJaar& clsCyclus::ItemAt(int position) const
{
    Realize();
    if (position < 1 || position > Count())
        throw ado::Error(kSubscriptOutOfRange, "Subscript valt buiten het bereik", "clsCyclus");
    return *Kept().order[position - 1];
}

clsJaar& clsCyclus::ItemUnder(std::string_view key) const
{
    const std::optional<int> jaar = KeyYear(key);
    clsJaar* item = jaar ? Lookup(*jaar) : nullptr;
    if (!item) RaiseMissingItem();
    return *item;
}

clsJaar& clsCyclus::Item(int position) { return ItemAt(position); }
clsJaar& clsCyclus::Item(std::string_view key) { return ItemUnder(key); }

void clsCyclus::RemoveItem(clsJaar* item)
{
    Years& years = Made();
    years.order.erase(std::find(years.order.begin(), years.order.end(), item));
    years.keys.erase(std::find_if(years.keys.begin(), years.keys.end(),
                                  [item](const Keyed& k) { return k.item == item; }));
    *item = clsJaar{};  // lets go of its tag; the memory goes with the next Clear
}

void clsCyclus::Remove(int position) { RemoveItem(&ItemAt(position)); }
void clsCyclus::Remove(std::string_view key) { RemoveItem(&ItemUnder(key)); }

void clsCyclus::Clear()
{
    deferred_ = false;
    years_.reset();
}

int clsCyclus::Count() const
{
    // A deferred span is never absurd, so its last year is kept as it is.
    return deferred_ ? readSpan_.last - readSpan_.first + 1 : static_cast<int>(Kept().order.size());
}

clsJaar* clsCyclus::Year(int jaar) const
{
    Realize();
    for (clsJaar* item : Kept().order)
        if (item->Jaar() == jaar) return item;
    return nullptr;
}

bool clsCyclus::ExistYear(int jaar) const
{
    if (deferred_) return jaar >= readSpan_.first && jaar <= readSpan_.last;
    return Lookup(jaar) != nullptr;
}

std::optional<clsCyclus::Amounts> clsCyclus::AmountsIn(int jaar) const
{
    if (!deferred_) {
        const clsJaar* year = ExistYear(jaar) ? Year(jaar) : nullptr;
        if (!year) return std::nullopt;
        return Amounts{year->Aantal(), year->Kosten(), year->Filter()};
    }
    if (!ExistYear(jaar)) return std::nullopt;
    // As Expand marks a cycle without entries: an occurrence in the range
    // every step years from the first year up to the last. Asked for every
    // year of every action, so read from the kept span as it is.
    const KeptSpan& span = readSpan_;
    const long long year = jaar;
    const bool due = year <= std::min(span.last, span.rangeEnd) && year >= span.rangeStart &&
                     (year == span.first ||
                      (span.step > 0 && (year - span.first) % span.step == 0));
    return due ? Amounts{double(span.quantity), kosten_, false} : Amounts{0.0, 0.0, false};
}

clsJaar& clsCyclus::ItemByJaar(int jaar)
{
    clsJaar* item = Lookup(jaar);
    if (!item) RaiseMissingItem();
    return *item;
}

// --- expansion --------------------------------------------------------------

bool clsCyclus::InitCyclus(int rangeStart, int rangeEnd, int firstYear, int lastYear, int n,
                           int type, std::string_view mOverslaan, std::string_view mOpschuiven,
                           std::string_view mJaren, std::string_view mAantallen)
{
    Clear();
    cyclusType_ = type;
    cyclus_ = n;
    startJaar_ = firstYear;
    eindJaar_ = lastYear;

    const CyclusWalk::Span span =
        CyclusWalk::Resolve(rangeStart, rangeEnd, firstYear, lastYear, n, type);
    const bool noMemos =
        mOverslaan.empty() && mOpschuiven.empty() && mJaren.empty() && mAantallen.empty();
    readKnown_ = true;
    readSpan_ = KeptSpan::From(span);
    readMemos_ = noMemos ? nullptr
                              : std::make_unique<MemoTexts>(MemoTexts{
                                    std::string(mOverslaan), std::string(mOpschuiven),
                                    std::string(mJaren), std::string(mAantallen)});
    if (noMemos) {
        deferred_ = !span.Empty();
        return deferred_;
    }
    const CyclusMemo::Entries entries =
        CyclusMemo::Parse(mOverslaan, mOpschuiven, mJaren, mAantallen);
    if (!span.Empty()) Expand(span, entries);
    ApplyQuantities(entries.quantities);
    return Count() > 0;
}

const clsCyclus::MemoTexts& clsCyclus::ReadMemos() const
{
    static const MemoTexts none;
    return readMemos_ ? *readMemos_ : none;
}

int clsCyclus::LatestMoveBackFrom(int year) const
{
    const std::vector<CyclusMemo::MoveEntry> moves = CyclusMemo::ParseMoves(ReadMemos().mOpschuiven);
    const bool back = std::any_of(moves.begin(), moves.end(),
                                  [year](const CyclusMemo::MoveEntry& m) { return m.from > year && m.to <= year; });
    if (!back) return 0;
    // Every move from after the year counts: one may hand its occurrence on
    // to the move that brings it back.
    int latest = 0;
    for (const CyclusMemo::MoveEntry& move : moves)
        if (move.from > year) latest = std::max(latest, move.from);
    return latest;
}

clsCyclus::KeptSpan clsCyclus::KeptSpan::From(const CyclusWalk::Span& span)
{
    // Every year of a span comes from the ints of a range or a cycle, but
    // for the last year of an absurd one, which Span() makes again.
    KeptSpan kept;
    kept.rangeStart = static_cast<int>(span.rangeStart);
    kept.rangeEnd = static_cast<int>(span.rangeEnd);
    kept.first = static_cast<int>(span.first);
    kept.last = span.absurd ? -1 : static_cast<int>(span.last);
    kept.step = static_cast<int>(span.step);
    kept.quantity = static_cast<int>(span.quantity);
    kept.absurd = span.absurd;
    return kept;
}

CyclusWalk::Span clsCyclus::KeptSpan::Span() const
{
    CyclusWalk::Span span;
    span.rangeStart = rangeStart;
    span.rangeEnd = rangeEnd;
    span.first = first;
    // An absurd range keeps the empty default; a cycle of absurd length ends
    // before its first year.
    span.last = !absurd ? last : rangeStart > rangeEnd ? -1 : first - 1LL;
    span.step = step;
    span.quantity = quantity;
    span.absurd = absurd;
    return span;
}

void clsCyclus::Realize() const
{
    // The year objects are what the kept cycle stands for, so making them
    // changes nothing a caller can see: const callers may ask for them.
    if (deferred_) const_cast<clsCyclus*>(this)->RealizeDeferred();
}

void clsCyclus::RealizeDeferred()
{
    deferred_ = false;
    Expand(readSpan_.Span(), CyclusMemo::Entries{});
}

// Makes a year object for every year of the cycle, then marks the occurrences
// and extra years inside the range.
void clsCyclus::Expand(const CyclusWalk::Span& span, const CyclusMemo::Entries& entries)
{
    const std::size_t count = static_cast<std::size_t>(span.Years());
    clsJaar* years = NewYears(count);
    std::vector<clsJaar*>& order = years_->order;
    std::vector<Keyed>& keys = years_->keys;
    order.resize(count);
    keys.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int jaar = static_cast<int>(span.first + static_cast<long long>(i));
        years[i].SetJaar(jaar);
        years[i].SetOorspronkelijk(jaar);
        years[i].SetOverslaan(true);
        order[i] = &years[i];
        keys[i] = {jaar, &years[i]};
    }

    const auto mark = [&](clsJaar& jaar, long long due, int jaarType, bool skip) {
        jaar.SetJaarType(jaarType);
        jaar.SetOorspronkelijk(static_cast<int>(due));
        jaar.SetAantal(span.quantity);
        jaar.SetKosten(kosten_);
        jaar.SetOverslaan(skip);
    };
    CyclusWalk::Walk(
        span, entries, [](std::size_t) {},
        [&](long long due, long long lands, bool skip) {
            if (!span.InRange(lands)) return;
            clsJaar& jaar = lands >= span.first && lands <= span.last
                                ? years[lands - span.first]
                                : OccurrenceYear(lands);
            mark(jaar, due, clsJaar::jtOccurrence, skip);
        },
        [&](long long year, bool skip) {
            clsJaar& jaar = years[year - span.first];
            // An occurrence moved into this year stays one: the extra year then
            // means nothing, as in a year in which an occurrence falls due.
            if (jaar.JaarType() != clsJaar::jtOccurrence)
                mark(jaar, year, clsJaar::jtExtra, skip);
        });
}

// The year object of an occurrence moved to a year of the range before or
// after the cycle's own years: one of its own, in year order.
clsJaar& clsCyclus::OccurrenceYear(long long jaar)
{
    if (clsJaar* item = Lookup(static_cast<int>(jaar))) return *item;
    const std::vector<clsJaar*>& order = Kept().order;
    const auto at = std::find_if(order.begin(), order.end(),
                                 [jaar](const clsJaar* item) { return item->Jaar() > jaar; });
    const int year = static_cast<int>(jaar);
    return Insert(static_cast<std::size_t>(at - order.begin()), year, year, 0.0, 0.0, true,
                  clsJaar::jtNone);
}

void clsCyclus::ApplyQuantities(const std::vector<CyclusMemo::QuantityEntry>& quantities)
{
    for (const CyclusMemo::QuantityEntry& entry : quantities) {
        if (clsJaar* item = Lookup(entry.year))
            item->SetAantal(Utils::StrToDbl(std::string(entry.amount), 1.0));
    }
}

// --- the table --------------------------------------------------------------

bool clsCyclus::ReadCyclus(ado::Recordset& rsCyclus, double kosten, int rangeStart, int rangeEnd)
{
    if (rsCyclus.IsEOF() || rsCyclus.IsBOF()) return false;
    thread_local CycleFieldCache cache;
    const CycleFieldSet& fields = cache.Of(rsCyclus);
    // A value that cannot be read counts as Null, as the columns' defaults.
    static const ado::Variant unreadable = ado::Variant::Null();
    RowValues row{};
    std::array<ado::Variant, kColumns.size()> made;  // the values the row does not hold whole
    for (std::size_t i = 0; i < row.size(); ++i) {
        try {
            row[i] = &fields[i]->ValueIn(made[i]);
        } catch (const ado::Error&) {
            row[i] = &unreadable;
        }
    }
    return ReadCyclus(row, kosten, rangeStart, rangeEnd);
}

bool clsCyclus::ReadCyclus(const RowValues& row, double kosten, int rangeStart, int rangeEnd)
{
    const int n = LongColumn(*row[kCyclus], 1);
    const int type = LongColumn(*row[kType], 0);
    const int firstYear = LongColumn(*row[kStartjaar], 0);
    const int lastYear = LongColumn(*row[kEindjaar], 0);
    std::string scratch[4];
    const std::string_view skipped = MemoColumn(*row[kOverslaan], scratch[0]);
    const std::string_view moved = MemoColumn(*row[kOpschuiven], scratch[1]);
    const std::string_view extra = MemoColumn(*row[kJaren], scratch[2]);
    const std::string_view quantities = MemoColumn(*row[kAantallen], scratch[3]);
    kosten_ = kosten;
    return InitCyclus(rangeStart, rangeEnd, firstYear, lastYear, n, type, skipped, moved, extra,
                      quantities);
}

void clsCyclus::WriteCyclus(ado::Recordset& rsCyclus) const
{
    if (rsCyclus.IsEOF() || rsCyclus.IsBOF()) return;
    const MemoTexts texts = Memos();
    WriteMemo(rsCyclus, "mOverslaan", texts.mOverslaan);
    WriteMemo(rsCyclus, "mOpschuiven", texts.mOpschuiven);
    WriteMemo(rsCyclus, "mJaren", texts.mJaren);
    WriteMemo(rsCyclus, "mAantallen", texts.mAantallen);
}

double clsCyclus::DefaultQuantity() const { return cyclusType_ == 0 ? 1.0 : cyclus_; }

clsCyclus::MemoTexts clsCyclus::Memos() const
{
    Realize();
    MemoTexts texts;
    std::vector<std::pair<int, std::string>> moves;
    for (const clsJaar* jaar : Kept().order) {
        if (jaar->JaarType() == clsJaar::jtNone) continue;
        const std::string year = std::to_string(jaar->Jaar());
        if (jaar->Overslaan()) texts.mOverslaan += std::to_string(jaar->Oorspronkelijk()) + ";";
        if (jaar->Verschoven())
            moves.emplace_back(jaar->Oorspronkelijk(),
                               std::to_string(jaar->Oorspronkelijk()) + "-" + year + ";");
        if (jaar->JaarType() == clsJaar::jtExtra && jaar->Aantal() != 0) texts.mJaren += year + ";";
        if (jaar->Aantal() != DefaultQuantity())
            texts.mAantallen += year + ":" + Utils::DblToStr(jaar->Aantal()) + ";";
    }
    // In the order of the years they fell due in: an occurrence moved back
    // onto the year another one fell due in must not, when read again, be
    // taken on by that other one's move.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& move : moves) texts.mOpschuiven += move.second;
    AppendOutsideRange(texts);
    return texts;
}

// Adds the stored entries of the years outside the range the cycle was read
// for, unless the year objects already wrote an entry for the same year.
void clsCyclus::AppendOutsideRange(MemoTexts& texts) const
{
    if (!readKnown_) return;
    const MemoTexts& read = ReadMemos();
    const CyclusMemo::Entries stored =
        CyclusMemo::Parse(read.mOverslaan, read.mOpschuiven, read.mJaren, read.mAantallen);
    const CyclusOutsideRange::Entries kept = CyclusOutsideRange::Find(readSpan_.Span(), stored);

    const auto years = [](const std::string& memo) {
        std::set<int> written;
        for (const CyclusMemo::YearEntry& entry : CyclusMemo::ParseYears(memo))
            written.insert(entry.year);
        return written;
    };
    const std::set<int> skipped = years(texts.mOverslaan);
    const std::set<int> extra = years(texts.mJaren);
    std::set<int> movedFrom, quantityYears;
    for (const CyclusMemo::MoveEntry& entry : CyclusMemo::ParseMoves(texts.mOpschuiven))
        movedFrom.insert(entry.from);
    for (const CyclusMemo::QuantityEntry& entry : CyclusMemo::ParseQuantities(texts.mAantallen))
        quantityYears.insert(entry.year);

    for (int year : kept.skipped)
        if (!skipped.contains(year)) texts.mOverslaan += std::to_string(year) + ";";
    for (const CyclusOutsideRange::Move& move : kept.moved)
        if (!movedFrom.contains(move.from)) texts.mOpschuiven += move.text + ";";
    for (int year : kept.extra)
        if (!extra.contains(year)) texts.mJaren += std::to_string(year) + ";";
    for (const CyclusOutsideRange::Quantity& quantity : kept.quantities)
        if (!quantityYears.contains(quantity.year)) texts.mAantallen += quantity.text + ";";
}
