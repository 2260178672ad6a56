#include "plan/SortLinkRows.h"

#include "model/OpenTableValues.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace {

using open_tables::ById;
using open_tables::EachStoredRow;
using open_tables::Present;
using open_tables::Unlike;
using open_tables::Whole;

struct Option {
    long sortCode = 0;
    std::uint32_t place = 0;  // in SortLinkRows::options
};

// The kind of each element by ID, looked up link after link: the links
// mostly come in their elements' order, so the next look-up mostly finds
// its element where the last one stopped, or just behind it.
class KindsById {
public:
    explicit KindsById(ById<long>& kinds) : entries_(kinds.entries) {}
    const long* Find(long element)
    {
        for (std::size_t at = next_; at < entries_.size() && at < next_ + 2; ++at)
            if (entries_[at].first == element) return Take(at);
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), element,
                                         [](const auto& entry, long wanted) { return entry.first < wanted; });
        return at != entries_.end() && at->first == element ? Take(std::size_t(at - entries_.begin())) : nullptr;
    }

private:
    const long* Take(std::size_t at)
    {
        next_ = at;
        return &entries_[at].second;
    }
    const std::vector<std::pair<long, long>>& entries_;
    std::size_t next_ = 0;
};

}  // namespace

std::optional<SortLinkRows> ReadSortLinkRows(const SortLinkTables& tables)
{
    for (ado::Recordset* table : {&tables.links, &tables.codes, &tables.options, &tables.elements})
        if (!open_tables::Plain(*table)) return std::nullopt;
    try {
        SortLinkRows rows;
        ById<std::uint32_t> codes;
        EachStoredRow(tables.codes, std::array{"ID_Sorteer", "sSorteerCode"}, [&](const auto& row) {
            const ado::Variant& text = *row[1];
            if (!text.IsText() && !text.IsNull()) throw Unlike{};
            if (const auto id = Whole(*row[0])) {
                codes.entries.emplace_back(*id, std::uint32_t(rows.codes.size()));
                rows.codes.push_back(text);
            }
        });
        ById<Option> options;
        EachStoredRow(tables.options, std::array{"ID_Optie", "ID_Sorteer"}, [&](const auto& row) {
            const auto optie = Whole(*row[0]);
            const auto sortCode = Whole(*row[1]);
            if (optie && sortCode) {
                options.entries.emplace_back(*optie, Option{*sortCode, std::uint32_t(rows.options.size())});
                rows.options.push_back(*row[0]);
            }
        });
        ById<long> kinds;
        // Taken at once: grown step by step, a large plan's list is copied
        // into ever new memory on every read of a view.
        kinds.entries.reserve(std::size_t(std::max(0L, tables.elements.RecordCount())));
        EachStoredRow(tables.elements, std::array{"ID_Element", "nType"}, [&](const auto& row) {
            kinds.entries.emplace_back(Present(*row[0]), Whole(*row[1]).value_or(0));
        });
        // A link names its code and option in 16 bits each.
        if (rows.codes.size() > UINT16_MAX + 1u || rows.options.size() > UINT16_MAX + 1u) throw Unlike{};
        codes.Sort();
        options.Sort();
        // The elements mostly stand in the order of their IDs already.
        if (!std::is_sorted(kinds.entries.begin(), kinds.entries.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; }))
            kinds.Sort();
        KindsById kindOf(kinds);
        const open_tables::ByIdPlaces<Option> optionPlaces(options);
        rows.links.reserve(std::size_t(std::max(0L, tables.links.RecordCount())));
        EachStoredRow(tables.links, std::array{"ID_Element", "ID_Sorteer", "ID_Optie"}, [&](const auto& row) {
            const auto element = Whole(*row[0]);
            const auto sortCode = Whole(*row[1]);
            const auto optie = Whole(*row[2]);
            if (!element || !sortCode || !optie) return;
            const std::uint32_t* code = codes.Find(*sortCode);
            const Option* option = optionPlaces.Find(*optie);
            if (!code || !option || option->sortCode != *sortCode) return;
            const long* kind = kindOf.Find(*element);
            // An element these rows lack may still be in the plan (its own
            // top, or one without a kind).
            if (!kind || *kind < INT32_MIN || *kind > INT32_MAX) throw Unlike{};
            rows.links.push_back(
                {*element, std::int32_t(*kind), std::uint16_t(*code), std::uint16_t(option->place)});
        });
        // The links mostly stand in their elements' order already.
        const auto byElement = [](const SortLinkRows::Link& a, const SortLinkRows::Link& b) {
            return a.element < b.element;
        };
        if (!std::is_sorted(rows.links.begin(), rows.links.end(), byElement))
            std::stable_sort(rows.links.begin(), rows.links.end(), byElement);
        return rows;
    } catch (const Unlike&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
