#pragma once
// The element tree of one plan as one view shows it: the plain tree of
// elements and links, or the regrouping under the options of a sort view.
// The nodes stand in tree pre-order (each node before its subtree), keyed by
// row key text without regard to case; a consumer builds a fresh tree with
// Refresh, reads it and drops it.

#include "model/CarriedOptions.h"
#include "model/clsElement.h"
#include "model/ElementKeyIndex.h"
#include "model/clsKey.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PlanSource;
struct PlanShapeRow;

namespace ado {
class Field;
class Recordset;
}

class clsElementen {
public:
    clsElementen();
    ~clsElementen();
    clsElementen(const clsElementen&) = delete;
    clsElementen& operator=(const clsElementen&) = delete;

    // A new node as the first child of its parent (a top node: first of all).
    clsElement* AddNormal(const clsKey& cKeyChild, long nNiveau, long nKoppelNiveau,
                          std::string_view sCode, const clsKey& cKeyParent);
    // A new node among its siblings in ordinal code order (a top node: last).
    clsElement* AddSorted(const clsKey& cKeyChild, long nNiveau, long nKoppelNiveau,
                          std::string_view sCode, const clsKey& cKeyParent);

    clsElement* Item(int index) const;  // 1-based; nullptr when there is none
    clsElement* Item(std::string_view key) const;
    long Count() const { return listedCount_; }
    void Remove(int index);
    void Remove(std::string_view key);
    void RemoveElement(clsElement* cElement, bool bWithChildren);
    void Clear();

    // The nodes in collection order.
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = clsElement*;
        using difference_type = std::ptrdiff_t;
        using pointer = clsElement* const*;
        using reference = clsElement* const&;

        iterator() = default;
        reference operator*() const { return node_; }
        iterator& operator++()
        {
            node_ = tree_->NextListed(*node_);
            return *this;
        }
        iterator operator++(int)
        {
            iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const iterator& other) const { return node_ == other.node_; }

    private:
        friend class clsElementen;
        iterator(const clsElementen* tree, clsElement* node) : tree_(tree), node_(node) {}
        const clsElementen* tree_ = nullptr;
        clsElement* node_ = nullptr;
    };
    iterator begin() const { return {this, NodeNumbered(firstListed_)}; }
    iterator end() const { return {this, nullptr}; }

    // What a view's element grid takes of each listed node, in collection
    // order. A grid is filled from these after the tree is gone, so that
    // its rows take the memory the tree's nodes held (a node is several
    // times the size of its row here).
    struct ListedRow {
        clsKey key;
        int niveau = 0;
    };
    std::vector<ListedRow> ListedRows() const;

    // A fresh read of the tree; bTreeOnly reads its shape only (keys, levels,
    // codes), without the actions' cycles and the elements' sort codes.
    void Refresh(bool bTreeOnly, bool bSorted);

    long SorteerBeeld() const { return sorteerBeeld_; }
    void SetSorteerBeeld(long lBeeld);
    const std::string& SorteerCode(long kind) const;
    void SetSorteerCode(long kind, const std::string& sSorteerCode);
    // The level list of the sort view; nullptr outside sort views.
    const std::vector<clsKey>* Sorteercodes() const { return levels_ ? &*levels_ : nullptr; }
    void SetSorteercodes(std::optional<std::vector<clsKey>> colCodes) { levels_ = std::move(colCodes); }

    PlanSource* PlanData() const { return plan_; }
    void SetPlanData(PlanSource* plan) { plan_ = plan; }
    // The years a report reads the actions' cycles over, so that what it
    // prints does not move with the years the plan's window shows.
    struct CycleYears {
        int rangeStart = 0;           // the first year whose occurrences count
        int rangeEnd = 0;             // the last year printed or filtered on
        int openStart = 0;            // the year an open start year stands for
        bool nextOccurrence = false;  // also each cycle's next occurrence after rangeEnd
    };
    // Without them, the cycles are read over the plan's own years (those its
    // window shows).
    void SetJaren(const CycleYears& years) { jaren_ = years; }

    clsElement* Find(long kind, long id) const;
    clsElement* FindById(long id) const;
    clsElement* FindAndMatch(const clsKey& cChild, const clsKey& cParent) const;

    // Raised while the plain tree is read, with the percentage done.
    std::function<void(long nPercent)> Progress;

private:
    // A sort link: its element, option and code (in linkCodes_).
    using SortLink = CarriedOption;
    struct LinkRange {
        const SortLink* first = nullptr;
        const SortLink* last = nullptr;
        const SortLink* begin() const { return first; }
        const SortLink* end() const { return last; }
    };
    using OpenOptions = std::map<long, std::vector<long>>;  // level -> options being expanded

    void PrefetchLinksOf(long id) const;  // a hint only
    LinkRange LinksOf(long id) const;
    void IndexLinks();
    std::uint32_t CodeIndex(std::string_view code);
    void ClearLinks();
    clsElement* NewNode(const clsKey& child, long nNiveau, long nKoppelNiveau,
                        std::string_view sCode, const clsKey& parent);
    clsElement* Add(const clsKey& child, long nNiveau, long nKoppelNiveau, std::string_view sCode,
                    const clsKey& parentKey, bool sorted);
    // Lists the node in the collection behind `after` (a listed node), or
    // first when null.
    bool Place(clsElement* node, clsElement* after);
    clsElement* ParentNode(const clsKey& parent) const;
    // The listed node that stands for a node in the collection: itself, or
    // the one listed under its key.
    clsElement* ListedAs(clsElement* node) const;
    static constexpr std::uint32_t kNoNode = UINT32_MAX;
    clsElement* NodeNumbered(std::uint32_t number) const { return number == kNoNode ? nullptr : nodes_.At(number); }
    clsElement* NextListed(const clsElement& node) const { return NodeNumbered(node.nextListed_); }
    clsElement* SortedPredecessor(clsElement* parent, const std::string& code);
    void LinkFirst(clsElement* node, clsElement* parent);
    static void LinkAfter(clsElement* node, clsElement* previous);
    void Unlink(clsElement* node);
    void Unlist(clsElement* node);  // from the collection, once out of the index

    void ReadPosten();
    bool ReadShapeFromOpenTables(long count);
    void AskAheadFor(const std::vector<PlanShapeRow>& rows, std::size_t at) const;
    bool ReadSortLinks(const std::string& sql);
    void ReadSortViewLinks();
    bool ReadSortViewLinksFromOpenTables();
    void ReportProgress(long row, long count, long& last);
    void Complete(clsElement& node, ado::Recordset& row, ado::Field& kosten);
    long ReadSorted(std::size_t nIndex, const clsKey* parent, const clsKey* element,
                    OpenOptions& open);
    long ReadOptions(std::size_t nIndex, const clsKey& parent, const clsKey* element,
                     OpenOptions& open);
    long ReadLevel(std::size_t nIndex, const clsKey& parent, const clsKey* element,
                   OpenOptions& open);
    clsElement* AddWithLevelsBelow(const clsKey& key, std::size_t nIndex, long linkLevel, std::string_view code,
                                   const clsKey& parent, OpenOptions& open);
    struct LevelRows;
    long ReadTableLevel(std::size_t nIndex, const clsKey& parent, const clsKey* element, OpenOptions& open,
                        const LevelRows& levelRows);
    LevelRows* RowsOfLevel(long level);
    bool ReadLevelFromOpenTables(long level, LevelRows& rows);
    const std::vector<PlanShapeRow>* LevelTableRows();
    bool CarriesOpenOptions(long id, const OpenOptions& open, long level) const;
    static bool CarriesOptions(const LinkRange& links, const std::vector<long>& options);
    std::string LevelRowsQuery() const;
    void ReadCycle(clsCyclus& cyclus, ado::Recordset& row, double cost) const;
    static bool RunsPast(const clsCyclus& cyclus, int start, int end);
    static bool HasWorkAfter(const clsCyclus& cyclus, int year);
    bool SortCodeAtOrBelow(long level) const;

    PlanSource* plan_ = nullptr;
    std::optional<CycleYears> jaren_;
    long sorteerBeeld_ = 0;
    std::string sorteerCodes_[5];
    std::optional<std::vector<clsKey>> levels_;
    long counter_ = 0;
    bool treeOnly_ = false;

    // The nodes live in large blocks that go at once with the tree: a tree of
    // a million nodes is dropped without freeing millions of small pieces.
    // Removed nodes stay in the blocks until then.
    // Room for objects made one after another, each made where it is first
    // used: a block's memory is first touched by the node that takes it.
    // Each is found again by its number, the place it was made in.
    template <typename T>
    class Blocks {
    public:
        Blocks() = default;
        Blocks(const Blocks&) = delete;
        Blocks& operator=(const Blocks&) = delete;
        ~Blocks();
        T* Make();
        std::size_t Made() const { return blocks_.empty() ? 0 : (blocks_.size() - 1) * kPerBlock + inLastBlock_; }
        T* At(std::size_t number) const { return blocks_[number / kPerBlock] + number % kPerBlock; }

    private:
        static constexpr std::size_t kPerBlock = 1024;
        std::vector<T*> blocks_;
        std::size_t inLastBlock_ = 0;
    };
    Blocks<clsElement> nodes_;  // every node made, listed or not
    // A complete read's cycles and sort codes, one per node.
    Blocks<clsElement::Completion> completions_;
    // The collection: the listed nodes linked by their numbers.
    std::uint32_t firstListed_ = kNoNode;
    std::uint32_t lastListed_ = kNoNode;
    long listedCount_ = 0;
    ElementKeyIndex index_;  // the listed nodes
    mutable clsElement* lastParent_ = nullptr;  // the node ParentNode found last
    // The sort links of the plan by element ID (in the order read within
    // one element), their few sort code texts kept once, and where each
    // element's run starts: for IDs that lie close together (as a plan's
    // do) a list of run starts by ID, a fraction of the memory a table of
    // slots takes and one look at it per element; else an open-addressed
    // table of runs (a slot's run is empty when unused). Read once per build.
    struct LinkSlot {
        long element = 0;
        std::uint32_t first = 0;
        std::uint32_t last = 0;
    };
    std::vector<SortLink> linkRows_;
    std::vector<std::string> linkCodes_;
    long firstLinked_ = 0;
    std::vector<std::uint32_t> linkStarts_;  // by ID - firstLinked_, one more at the end
    std::vector<LinkSlot> links_;
    const std::string& CodeOf(const SortLink& link) const { return linkCodes_[link.code]; }
    // The element rows of each level of a sort view, read once per build.
    std::map<long, std::unique_ptr<LevelRows>> levelRows_;
    // The rows of every level, taken from the tables the plan holds open
    // when a build reads the shape only and they answer as the query would.
    std::unique_ptr<std::vector<PlanShapeRow>> tableRows_;
    bool tableRowsTried_ = false;
};
