#include "plan/SortViewRowLinks.h"

#include "plan/GridElementRows.h"
#include "platform/flexgrid/FlexGridData.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace {

using Link = SortLinkRows::Link;

// The links of an element by its ID: where the IDs lie close together, by
// the ID's place in a table of where each ID's links start (a few bytes per
// ID, read in one step), else by a search through the links.
class LinksByElement {
public:
    explicit LinksByElement(const std::vector<Link>& links) : links_(links)
    {
        if (links.empty()) return;
        first_ = links.front().element;
        const std::uint64_t span = std::uint64_t(links.back().element) - std::uint64_t(first_);
        if (span >= 4 * links.size() + 1024) return;
        starts_.resize(std::size_t(span) + 2);
        std::size_t at = 0;
        for (std::size_t k = 0; k < starts_.size(); ++k) {
            while (at < links.size() && std::uint64_t(links[at].element) - std::uint64_t(first_) < k) ++at;
            starts_[k] = std::uint32_t(at);
        }
    }

    std::span<const Link> Of(long id) const
    {
        if (links_.empty()) return {};
        if (starts_.empty()) {
            const auto [from, to] = std::equal_range(links_.begin(), links_.end(), Link{id},
                                                     [](const Link& a, const Link& b) { return a.element < b.element; });
            return {from, to};
        }
        if (id < first_) return {};
        const std::uint64_t k = std::uint64_t(id) - std::uint64_t(first_);
        if (k + 1 >= starts_.size()) return {};
        return {links_.data() + starts_[k], links_.data() + starts_[k + 1]};
    }

private:
    const std::vector<Link>& links_;
    long first_ = 0;
    std::vector<std::uint32_t> starts_;  // per ID from first_ on: its first link; one more at the end
};

}  // namespace

namespace {

// Each row from `first` on whose key is an element's, with the links of that
// element whose kind reaches the row's; a link with `once` only at the first
// such row.
void EachRowLink(const flex::FlexGridData& data, const SortLinkRows& links, long first, bool plain,
                 const std::function<void(long row, const SortLinkRows::Link& link)>& visit)
{
    const LinksByElement byElement(links.links);
    std::vector<bool> reached(plain ? links.links.size() : 0);
    // The links of an element come with its kind; its code kind is made
    // once per kind met in a row.
    long kind = 0;
    int codeKind = GridElementRows::CodeKind(kind);
    GridElementRows::Element element;
    for (long row = first; row < data.Rows(); ++row) {
        if (!GridElementRows::ElementOfRow(data, row, element) || (plain && !element.dataZero)) continue;
        for (const Link& link : byElement.Of(element.id)) {
            if (link.kind != kind) {
                kind = link.kind;
                codeKind = GridElementRows::CodeKind(kind);
            }
            if (codeKind != element.kind) continue;
            if (plain) {
                const std::size_t at = std::size_t(&link - links.links.data());
                if (reached[at]) continue;
                reached[at] = true;
            }
            visit(row, link);
        }
    }
}

}  // namespace

void EachSortViewRowLink(const flex::FlexGridData& data, const SortLinkRows& links,
                         const std::function<void(long row, const SortLinkRows::Link& link)>& visit)
{
    EachRowLink(data, links, 1, false, visit);
}

void EachPlainViewRowLink(const flex::FlexGridData& data, const SortLinkRows& links,
                          const std::function<void(long row, const SortLinkRows::Link& link)>& visit)
{
    EachRowLink(data, links, std::max(1L, data.FixedRows()), true, visit);
}
