#include "model/clsElementen.h"

#include "QebFunc/ADO.h"
#include "QebFunc/UtilsText.h"
#include "frame/Guard.h"
#include "frame/clsDataBase.h"
#include "model/CarriedOptions.h"
#include "model/KeyText.h"
#include "model/PlanLevels.h"
#include "model/PlanShapeRows.h"
#include "model/PlanSource.h"
#include "model/Structs.h"
#include "platform/Prefetch.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TextCompare.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <new>
#include <span>
#include <tuple>

namespace {

constexpr long kDefectsView = -3;

// Whether a sort link can hold the ID: the plan's IDs are 32-bit, as the
// tree's keys hold them.
bool FitsLink(long id) { return id >= INT32_MIN && id <= INT32_MAX; }

// Only the columns the tree takes: the rows of a large plan are held in full
// while the tree is read, and the rest of an element's columns would double
// what they take.
const char* const kElementColumns =
    "SELECT Element.sCode, Element.dKosten, Koppel.nNiveau, Koppel.nParentType, Koppel.ID_Parent, "
    "Koppel.nChildType, Koppel.ID_Child";
const char* const kElementsWithCycle =
    ", Cyclus.nCyclus, Cyclus.nType, Cyclus.nStartjaar, Cyclus.nEindjaar, Cyclus.mOverslaan, "
    "Cyclus.mOpschuiven, Cyclus.mJaren, Cyclus.mAantallen FROM (Element INNER JOIN Koppel ON "
    "(Element.ID_Element = Koppel.ID_Child)) LEFT JOIN Cyclus ON (Element.ID_Element = Cyclus.ID_Element)";

// A whole-number column of the current row, Null (or no row) read as 0, as
// CheckNull takes it; a whole number is read without copying the value.
long LongOf(ado::Field& field)
{
    const ado::Variant* value = nullptr;
    ado::Variant made;
    try {
        value = &field.ValueIn(made);
    } catch (const ado::Error&) {
        return 0;
    }
    if (value->Type() == ado::VarType::Long) return long(value->AsLong());
    return value->IsNull() ? 0 : long(value->ToLong());
}

std::string TextOf(ado::Field& field)
{
    return ADO::CheckNull(field, "").ToText();
}

// The text of a text column without copying it where it holds one; else its
// conversion, kept in `scratch`.
std::string_view TextView(ado::Field& field, std::string& scratch)
{
    try {
        ado::Variant made;
        const ado::Variant& value = field.ValueIn(made);
        if (value.IsText()) return value.AsText();
    } catch (const ado::Error&) {
        // as CheckNull takes it
    }
    scratch = TextOf(field);
    return scratch;
}

// The columns of an element row that the readers take, looked up once per
// row set.
struct ElementRow {
    explicit ElementRow(ado::Recordset& rs)
        : kosten(rs.Fields("dKosten")), code(rs.Fields("sCode")), niveau(rs.Fields("nNiveau")),
          childType(rs.Fields("nChildType")), child(rs.Fields("ID_Child")),
          parentType(rs.Fields("nParentType")), parent(rs.Fields("ID_Parent"))
    {
    }
    ado::Field& kosten;
    ado::Field& code;
    ado::Field& niveau;
    ado::Field& childType;
    ado::Field& child;
    ado::Field& parentType;
    ado::Field& parent;
};

}  // namespace

// ---------------------------------------------------------------- nodes

clsElementen::clsElementen() = default;
clsElementen::~clsElementen() = default;

template <typename T>
clsElementen::Blocks<T>::~Blocks()
{
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const std::size_t made = b + 1 == blocks_.size() ? inLastBlock_ : kPerBlock;
        for (std::size_t k = 0; k < made; ++k) blocks_[b][k].~T();
        ::operator delete(static_cast<void*>(blocks_[b]), std::align_val_t(alignof(T)));
    }
}

template <typename T>
T* clsElementen::Blocks<T>::Make()
{
    if (blocks_.empty() || inLastBlock_ == kPerBlock) {
        blocks_.reserve(blocks_.size() + 1);
        blocks_.push_back(static_cast<T*>(::operator new(sizeof(T) * kPerBlock, std::align_val_t(alignof(T)))));
        inLastBlock_ = 0;
    }
    // Default-made: the members set themselves, with no clearing of the
    // whole object first.
    T* made = new (blocks_.back() + inLastBlock_) T;
    ++inLastBlock_;
    return made;
}

clsElement* clsElementen::NewNode(const clsKey& child, long nNiveau, long nKoppelNiveau,
                                  std::string_view sCode, const clsKey& parent)
{
    clsElement* node = nodes_.Make();
    node->number_ = std::uint32_t(nodes_.Made() - 1);
    // Objects and option nodes of a complete read take a cycle later on, in
    // the report; every node may carry sort codes.
    if (!treeOnly_) node->extra_ = completions_.Make();
    node->Code = Utils::TrimBlanks(sCode);
    node->Niveau = nNiveau;
    node->KoppelNiveau = nKoppelNiveau;
    node->Key = child;
    node->Parent = parent;
    return node;
}

bool clsElementen::Place(clsElement* node, clsElement* after)
{
    // A key can be in the tree once only: an element linked under a second
    // parent is answered but left out, with everything below it.
    if (index_.Insert(node->Key, node) != node) return false;
    const std::uint32_t next = after ? after->nextListed_ : firstListed_;
    node->previousListed_ = after ? after->number_ : kNoNode;
    node->nextListed_ = next;
    (after ? after->nextListed_ : firstListed_) = node->number_;
    (next == kNoNode ? lastListed_ : nodes_.At(next)->previousListed_) = node->number_;
    node->listed_ = true;
    ++listedCount_;
    return true;
}

clsElement* clsElementen::ParentNode(const clsKey& parent) const
{
    // Rows come mostly grouped by parent: the parent found last is asked
    // first. A listed node stands in the table under its own key's text.
    const clsElement* last = lastParent_;
    if (last && last->listed_ && last->Key.Kind == parent.Kind && last->Key.ID == parent.ID &&
        last->Key.Data == parent.Data)
        return lastParent_;
    clsElement* found = index_.Find(parent);
    if (found) lastParent_ = found;
    return found;
}

clsElement* clsElementen::ListedAs(clsElement* node) const
{
    return node->listed_ ? node : index_.Find(node->Key);
}

clsElement* clsElementen::AddNormal(const clsKey& cKeyChild, long nNiveau, long nKoppelNiveau,
                                    std::string_view sCode, const clsKey& cKeyParent)
{
    return Add(cKeyChild, nNiveau, nKoppelNiveau, sCode, cKeyParent, false);
}

clsElement* clsElementen::AddSorted(const clsKey& cKeyChild, long nNiveau, long nKoppelNiveau,
                                    std::string_view sCode, const clsKey& cKeyParent)
{
    return Add(cKeyChild, nNiveau, nKoppelNiveau, sCode, cKeyParent, true);
}

// A top node goes first (normal) or last (sorted) of the collection; any
// other node first among its siblings (normal) or in code order (sorted).
clsElement* clsElementen::Add(const clsKey& child, long nNiveau, long nKoppelNiveau,
                              std::string_view sCode, const clsKey& parentKey, bool sorted)
{
    clsElement* node = NewNode(child, nNiveau, nKoppelNiveau, sCode, parentKey);
    if (nNiveau < 1) {
        Place(node, sorted ? NodeNumbered(lastListed_) : nullptr);
        return node;
    }
    clsElement* parent = ParentNode(parentKey);
    if (!parent) return node;
    clsElement* before = sorted ? SortedPredecessor(parent, node->Code) : nullptr;
    if (!Place(node, ListedAs(before ? before : parent))) return node;
    if (before) LinkAfter(node, before);
    else LinkFirst(node, parent);
    if (!sorted) parent->childrenUnsorted_ = true;
    else if (!node->NextNode) parent->lastChild_ = node;
    return node;
}

// The last sibling of the run, from the first child on, whose codes are all
// below `code` (ordinal); nullptr when the first child's is not.
clsElement* clsElementen::SortedPredecessor(clsElement* parent, const std::string& code)
{
    clsElement* first = parent->ChildNode;
    if (!first) return nullptr;
    // Siblings added in code order only are sorted: when the last is below
    // the new code, so is the whole run (the reader adds rows in code order).
    // The last is asked first: in a large tree each sibling asked is a look
    // at memory far from the last.
    if (!parent->childrenUnsorted_) {
        clsElement* last = parent->lastChild_;
        if (last && !last->NextNode && last->Code < code) return last;
    }
    if (!(first->Code < code)) return nullptr;
    clsElement* run = first;
    while (run->NextNode && run->NextNode->Code < code) run = run->NextNode;
    return run;
}

void clsElementen::LinkFirst(clsElement* node, clsElement* parent)
{
    node->PreviousNode = nullptr;
    node->NextNode = parent->ChildNode;
    if (parent->ChildNode) parent->ChildNode->PreviousNode = node;
    else parent->lastChild_ = node;
    parent->ChildNode = node;
}

void clsElementen::LinkAfter(clsElement* node, clsElement* previous)
{
    node->NextNode = previous->NextNode;
    if (previous->NextNode) previous->NextNode->PreviousNode = node;
    node->PreviousNode = previous;
    previous->NextNode = node;
}

clsElement* clsElementen::Item(int index) const
{
    if (index < 1 || index > Count()) return nullptr;
    return *std::next(begin(), index - 1);
}

clsElement* clsElementen::Item(std::string_view key) const
{
    return index_.Find(key);
}

void clsElementen::Remove(int index)
{
    if (clsElement* node = Item(index)) Unlist(index_.Erase(node->Key));
}

void clsElementen::Remove(std::string_view key)
{
    Unlist(index_.Erase(key));
}

void clsElementen::Unlist(clsElement* node)
{
    if (!node) return;
    node->listed_ = false;
    const std::uint32_t previous = node->previousListed_;
    const std::uint32_t next = node->nextListed_;
    (previous == kNoNode ? firstListed_ : nodes_.At(previous)->nextListed_) = next;
    (next == kNoNode ? lastListed_ : nodes_.At(next)->previousListed_) = previous;
    --listedCount_;
}

void clsElementen::RemoveElement(clsElement* cElement, bool bWithChildren)
{
    if (!cElement || index_.Find(cElement->Key) != cElement) return;
    if (bWithChildren) {
        for (clsElement* child = cElement->ChildNode; child; child = child->NextNode)
            RemoveElement(child, true);
        Unlink(cElement);
    }
    Unlist(index_.Erase(cElement->Key));
}

void clsElementen::Unlink(clsElement* node)
{
    clsElement* parent = ParentNode(node->Parent);
    if (parent && parent->ChildNode == node) parent->ChildNode = node->NextNode;
    if (node->PreviousNode) node->PreviousNode->NextNode = node->NextNode;
    if (node->NextNode) node->NextNode->PreviousNode = node->PreviousNode;
    if (parent && parent->lastChild_ == node) parent->lastChild_ = node->PreviousNode;
}

void clsElementen::Clear()
{
    for (clsElement* node : *this) node->listed_ = false;
    firstListed_ = lastListed_ = kNoNode;
    listedCount_ = 0;
    index_.Clear();
}

std::vector<clsElementen::ListedRow> clsElementen::ListedRows() const
{
    std::vector<ListedRow> rows;
    rows.reserve(std::size_t(listedCount_));
    for (const clsElement* node : *this) rows.push_back({node->Key, int(node->Niveau)});
    return rows;
}

clsElement* clsElementen::Find(long kind, long id) const
{
    return index_.Find(clsKey().InitKey(int(kind), int(id), 0));
}

clsElement* clsElementen::FindById(long id) const
{
    for (clsElement* node : *this)
        if (node->Key.ID == id) return node;
    return nullptr;
}

clsElement* clsElementen::FindAndMatch(const clsKey& cChild, const clsKey& cParent) const
{
    const clsElement* child = FindById(cChild.ID);
    if (!child) return nullptr;
    clsElement* parent = FindById(child->Parent.ID);
    if (!parent || parent->Key.ToString() != cParent.ToString()) return nullptr;
    return parent;
}

const std::string& clsElementen::SorteerCode(long kind) const
{
    return sorteerCodes_[kind >= 1 && kind <= 4 ? kind : 0];
}

void clsElementen::SetSorteerCode(long kind, const std::string& sSorteerCode)
{
    sorteerCodes_[kind >= 1 && kind <= 4 ? kind : 0] = sSorteerCode;
}

// ---------------------------------------------------------------- building

void clsElementen::Refresh(bool bTreeOnly, bool bSorted)
{
    treeOnly_ = bTreeOnly;
    if (!levels_ || levels_->empty() || (plan_ && plan_->ViewMode() < 1 && !bSorted)) {
        ReadPosten();
        return;
    }
    counter_ = 1;
    // The nodes are filed by their running numbers from the first on; the
    // level rows, once read, tell how far the numbers go.
    index_.Expect(0);
    ClearLinks();
    ReadSortViewLinks();
    OpenOptions open;
    ReadSorted(1, nullptr, nullptr, open);
    ClearLinks();
    levelRows_.clear();
    tableRows_.reset();
    tableRowsTried_ = false;
}

void clsElementen::ReadPosten()
{
    if (!plan_) return;
    clsDataBase& db = plan_->DataBase();
    Guard guard("clsElementen.ReadPosten");
    long count = 0;
    ado::RecordsetPtr rows;
    guard.Run([&] {
        count = long(db.TableValue("SELECT COUNT(*) AS Aantal FROM Element", "Aantal", 0).ToLong());
    });
    // A tree read for its shape only takes it from the tables the plan holds
    // open, rather than reading the same rows from the database again.
    const bool shapeOnly = treeOnly_ && plan_->ViewMode() != kDefectsView;
    if (!guard.Left() && shapeOnly && ReadShapeFromOpenTables(count)) return;
    guard.Run([&] {
        // The defects view shows objects and defects only. A complete tree
        // is a report's: it reports the plan's actions and their years
        // whichever view the plan window shows.
        const bool defects = treeOnly_ && plan_->ViewMode() == kDefectsView;
        // A tree read for its shape only takes no cycles: joined in, they
        // would only be carried along. The rows come in the same order either
        // way (the cycles are looked up per element row, which stays the
        // outer loop of the read).
        std::string sql = kElementColumns;
        sql += defects || treeOnly_ ? " FROM (Element INNER JOIN Koppel ON (Element.ID_Element = Koppel.ID_Child))"
                                    : kElementsWithCycle;
        sql += defects ? " WHERE (Koppel.nChildType IN (1, 5))" : " WHERE (Koppel.nChildType IN (1, 2, 3, 4))";
        sql += " ORDER BY Koppel.nNiveau, Element.sCode";
        rows = db.Recordset(sql, ado::adOpenDynamic, ado::adLockReadOnly);
    });
    // Nor its nodes' sort codes: those are only read for a complete tree.
    bool linksRead = treeOnly_;
    if (!treeOnly_) guard.Run([&] {
        linksRead = ReadSortLinks(
            "SELECT SorteerCode.sSorteerCode, SorteerKoppel.ID_Element, SorteerKoppel.ID_Optie FROM SorteerKoppel "
            "INNER JOIN (SorteerCode INNER JOIN SorteerOptie ON "
            "(SorteerCode.ID_Sorteer=SorteerOptie.ID_Sorteer)) ON (SorteerCode.ID_Sorteer = "
            "SorteerKoppel.ID_Sorteer) AND (SorteerOptie.ID_Optie = SorteerKOppel.ID_Optie) "
            "ORDER BY SorteerKoppel.ID_Element");
    });
    if (guard.Left() || !rows || !linksRead) return;

    // Room for every row at once: the key directory of a large plan is laid
    // out once instead of growing row by row.
    const std::size_t expected = std::size_t(std::max(0L, rows->RecordCount()));
    index_.Expect(expected);
    ElementRow row(*rows);
    std::string codeScratch;
    long position = 0;
    long lastPercent = 0;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        ++position;
        try {
            clsKey child, parent;
            child.InitKey(int(LongOf(row.childType)), int(LongOf(row.child)), 0);
            parent.InitKey(int(LongOf(row.parentType)), int(LongOf(row.parent)), 0);
            const long niveau = LongOf(row.niveau);
            clsElement* node = AddSorted(child, niveau, niveau, TextView(row.code, codeScratch), parent);
            if (!treeOnly_) Complete(*node, *rows, row.kosten);
        } catch (const std::exception&) {
            // A row that cannot be taken is left out; the rest is read.
        }
        ReportProgress(position, count, lastPercent);
    }
    ClearLinks();
}

// The plain tree's shape from the tables the plan holds open, when it holds
// them and they answer as the query would.
// The rows come by level and code, so each row's code text, parent and the
// parent's last child lie anywhere in a large plan's memory, and each first
// look at them waits for it. They are asked for some rows ahead, in two
// steps: the parent's node first, and once that has come, the child it last
// took (whose code the new row is placed after).
void clsElementen::AskAheadFor(const std::vector<PlanShapeRow>& rows, std::size_t at) const
{
    constexpr std::size_t kAhead = 8;
    auto parentOf = [&](const PlanShapeRow& row) {
        clsKey parent;
        parent.InitKey(int(row.parentType), int(row.parent), 0);
        return parent;
    };
    if (at + 2 * kAhead < rows.size()) {
        const PlanShapeRow& far = rows[at + 2 * kAhead];
        platform::Prefetch(far.codeText);
        if (far.niveau >= 1) index_.Prefetch(parentOf(far));
    }
    if (at + kAhead < rows.size()) {
        const PlanShapeRow& near = rows[at + kAhead];
        if (near.niveau < 1) return;
        const clsElement* parent = index_.Find(parentOf(near));
        if (!parent || !parent->lastChild_) return;
        // Its links and its short code; whatever line the node starts in.
        const clsElement* last = parent->lastChild_;
        platform::Prefetch(last);
        platform::Prefetch(reinterpret_cast<const char*>(&last->Code) + sizeof(last->Code) - 1);
    }
}

bool clsElementen::ReadShapeFromOpenTables(long count)
{
    ado::Recordset* elements = plan_->OpenElements();
    ado::Recordset* links = plan_->OpenLinks();
    if (!elements || !links) return false;
    const std::optional<std::vector<PlanShapeRow>> rows = ReadPlanShapeRows(*elements, *links);
    if (!rows) return false;
    index_.Expect(rows->size());
    long position = 0;
    long lastPercent = 0;
    for (std::size_t at = 0; at < rows->size(); ++at) {
        const PlanShapeRow& row = (*rows)[at];
        ++position;
        AskAheadFor(*rows, at);
        try {
            clsKey child, parent;
            child.InitKey(int(row.childType), int(row.child), 0);
            parent.InitKey(int(row.parentType), int(row.parent), 0);
            AddSorted(child, row.niveau, row.niveau, row.CodeText(), parent);
        } catch (const std::exception&) {
            // A row that cannot be taken is left out; the rest is read.
        }
        ReportProgress(position, count, lastPercent);
    }
    return true;
}

// `sql` takes only the three columns read: the links of a large plan are
// held in full while they are read.
bool clsElementen::ReadSortLinks(const std::string& sql)
{
    ado::RecordsetPtr links = plan_->DataBase().Recordset(sql, ado::adOpenDynamic, ado::adLockReadOnly);
    if (!links) return false;
    ado::Field& element = links->Fields("ID_Element");
    ado::Field& code = links->Fields("sSorteerCode");
    ado::Field& optie = links->Fields("ID_Optie");
    linkRows_.clear();
    linkCodes_.clear();
    linkRows_.reserve(std::size_t(std::max(0L, links->RecordCount())));
    std::string scratch;
    for (; !links->IsEOF(); links->MoveNext()) {
        const long id = LongOf(element);
        const long option = LongOf(optie);
        // A link beyond them is left out: the tree's keys could not tell its IDs apart.
        if (!FitsLink(id) || !FitsLink(option)) continue;
        const std::uint32_t codeIndex = CodeIndex(TextView(code, scratch));
        linkRows_.push_back({std::int32_t(id), std::int32_t(option), codeIndex});
    }
    IndexLinks();
    return true;
}

// The links of a sort view. A build of the shape only asks of them which
// options each element carries: those the tables the plan holds open tell,
// as the query would.
void clsElementen::ReadSortViewLinks()
{
    if (treeOnly_ && ReadSortViewLinksFromOpenTables()) return;
    ReadSortLinks(
        "SELECT SorteerCode.sSorteerCode, SorteerKoppel.ID_Element, SorteerKoppel.ID_Optie FROM SorteerKoppel "
        "INNER JOIN (SorteerCode INNER JOIN SorteerOptie ON (SorteerCode.ID_Sorteer = "
        "SorteerOptie.ID_Sorteer)) ON (SorteerOptie.ID_Optie = SorteerKoppel.ID_Optie)");
}

bool clsElementen::ReadSortViewLinksFromOpenTables()
{
    ado::Recordset* links = plan_->OpenSortLinks();
    ado::Recordset* codes = plan_->OpenSortCodes();
    ado::Recordset* options = plan_->OpenSortOptions();
    if (!links || !codes || !options) return false;
    std::optional<CarriedOptions> rows = ReadCarriedOptions({*links, *codes, *options});
    if (!rows) return false;
    // The links taken over as they are: each names its code by its place in
    // the codes read, whose texts stand at the same places here.
    linkCodes_.clear();
    for (const ado::Variant& code : rows->codes) linkCodes_.emplace_back(code.IsText() ? code.AsText() : "");
    linkRows_ = std::move(rows->links);
    IndexLinks();
    return true;
}

namespace {

std::size_t LinkHash(long id) { return std::size_t(id) * 0x9E3779B97F4A7C15ull; }

}  // namespace

// The place of a sort code text in linkCodes_, added when new; a plan has
// few sort codes, and its links mostly come grouped by code.
std::uint32_t clsElementen::CodeIndex(std::string_view code)
{
    for (std::size_t i = linkCodes_.size(); i-- > 0;)
        if (linkCodes_[i] == code) return std::uint32_t(i);
    linkCodes_.emplace_back(code);
    return std::uint32_t(linkCodes_.size() - 1);
}

void clsElementen::IndexLinks()
{
    // Grouped by element, each element's links in the order read.
    const auto byElement = [](const SortLink& a, const SortLink& b) { return a.element < b.element; };
    if (!std::is_sorted(linkRows_.begin(), linkRows_.end(), byElement))
        std::stable_sort(linkRows_.begin(), linkRows_.end(), byElement);
    linkStarts_.clear();
    links_.clear();
    if (linkRows_.empty()) return;
    // Sorted by element: the first and last hold the lowest and highest ID.
    const long lowest = linkRows_.front().element;
    const auto range = std::uint64_t(std::int64_t(linkRows_.back().element) - lowest) + 1;
    if (range <= 4 * linkRows_.size() + 1024) {
        firstLinked_ = lowest;
        linkStarts_.resize(std::size_t(range) + 1);
        std::size_t at = 0;
        for (std::size_t k = 0; k <= std::size_t(range); ++k) {
            while (at < linkRows_.size() && linkRows_[at].element < lowest + long(k)) ++at;
            linkStarts_[k] = std::uint32_t(at);
        }
        return;
    }
    std::size_t slots = 16;
    while (slots < linkRows_.size() * 2) slots *= 2;
    links_.assign(slots, LinkSlot{});
    for (std::size_t first = 0; first < linkRows_.size();) {
        std::size_t last = first + 1;
        while (last < linkRows_.size() && linkRows_[last].element == linkRows_[first].element) ++last;
        std::size_t at = LinkHash(linkRows_[first].element) & (slots - 1);
        while (links_[at].first != links_[at].last) at = (at + 1) & (slots - 1);
        links_[at] = {linkRows_[first].element, std::uint32_t(first), std::uint32_t(last)};
        first = last;
    }
}

clsElementen::LinkRange clsElementen::LinksOf(long id) const
{
    if (!linkStarts_.empty()) {
        const std::uint64_t k = std::uint64_t(std::int64_t(id) - firstLinked_);
        if (id < firstLinked_ || k + 1 >= linkStarts_.size()) return {};
        return {linkRows_.data() + linkStarts_[k], linkRows_.data() + linkStarts_[k + 1]};
    }
    if (links_.empty()) return {};
    const std::size_t mask = links_.size() - 1;
    for (std::size_t at = LinkHash(id) & mask;; at = (at + 1) & mask) {
        const LinkSlot& slot = links_[at];
        if (slot.first == slot.last) return {};
        if (slot.element == id) return {linkRows_.data() + slot.first, linkRows_.data() + slot.last};
    }
}

void clsElementen::PrefetchLinksOf(long id) const
{
    if (linkStarts_.empty() || id < firstLinked_) return;
    const std::uint64_t k = std::uint64_t(std::int64_t(id) - firstLinked_);
    if (k + 1 < linkStarts_.size()) platform::Prefetch(&linkStarts_[k]);
}

void clsElementen::ClearLinks()
{
    // Swapped with empty ones: assigning {} would keep their capacity, and
    // with it megabytes of a large plan's links for as long as the tree lives.
    std::vector<SortLink>().swap(linkRows_);
    std::vector<std::string>().swap(linkCodes_);
    std::vector<std::uint32_t>().swap(linkStarts_);
    std::vector<LinkSlot>().swap(links_);
}

void clsElementen::ReportProgress(long row, long count, long& last)
{
    if (count <= 0) return;
    const long percent = long(std::nearbyint(double(row) * 100.0 / double(count)));
    if (percent == last) return;
    last = percent;
    if (Progress) Progress(percent);
}

// An action's cost and years, and the sort codes every element carries.
void clsElementen::Complete(clsElement& node, ado::Recordset& row, ado::Field& kosten)
{
    if (node.Key.Kind == Structs::dkAction) {
        ReadCycle(*node.Cyclus(), row, ADO::CheckNull(kosten, 0).ToDouble());
    }
    for (const SortLink& link : LinksOf(node.Key.ID)) node.Sorteercodes().Add(CodeOf(link), link.option);
}

// A report's cycle: the occurrences from the first year it counts on, an
// open start year standing for the plan's first year (where the plan's own
// years grid puts the cycle), every occurrence that falls due after the last
// year but was moved back into the report's years, and, for reserves, read on
// until the next occurrence after the last year: a year's reserve is its
// share of that occurrence, however far it lies.
void clsElementen::ReadCycle(clsCyclus& cyclus, ado::Recordset& row, double cost) const
{
    if (!jaren_) {
        cyclus.ReadCyclus(row, cost, plan_->StartJaar(), plan_->EindJaar());
        return;
    }
    int start = jaren_->rangeStart;
    int end = jaren_->rangeEnd;
    cyclus.ReadCyclus(row, cost, start, end);
    if (cyclus.StartJaar() == 0 && jaren_->openStart != start) {
        start = jaren_->openStart;
        cyclus.ReadCyclus(row, cost, start, end);
    }
    // The walk goes through the years an occurrence falls due in: one moved
    // back from after the last year is seen only when the walk gets there.
    const int movedBack = std::max(end, cyclus.LatestMoveBackFrom(jaren_->rangeEnd));
    if (movedBack > end) {
        end = movedBack;
        cyclus.ReadCyclus(row, cost, start, end);
    }
    if (!jaren_->nextOccurrence) return;
    // Beyond this a cycle is taken to have no next occurrence at all.
    constexpr int kFarthest = 1024;
    const int step = cyclus.CyclusType() == 1 ? 1 : std::max(cyclus.Cyclus(), 1);
    for (int reach = step; reach <= kFarthest && RunsPast(cyclus, start, end) &&
                           !HasWorkAfter(cyclus, jaren_->rangeEnd);
         reach *= 2) {
        end = std::max(movedBack, jaren_->rangeEnd + reach);
        cyclus.ReadCyclus(row, cost, start, end);
    }
}

// Whether the cycle has years after `end` when read over a range from `start`.
bool clsElementen::RunsPast(const clsCyclus& cyclus, int start, int end)
{
    const int first = cyclus.StartJaar() == 0 ? start : cyclus.StartJaar();
    const bool open = cyclus.EindJaar() == 0 || cyclus.EindJaar() < first;
    return open || cyclus.EindJaar() > end;
}

bool clsElementen::HasWorkAfter(const clsCyclus& cyclus, int year)
{
    bool found = false;
    cyclus.EachDueYear([&](const clsCyclus::YearValues& due) {
        if (due.jaar > year && !due.overslaan && due.aantal != 0) found = true;
    });
    return found;
}

// ---------------------------------------------------------------- sort views

void clsElementen::SetSorteerBeeld(long lBeeld)
{
    sorteerBeeld_ = lBeeld;
    levels_.reset();
    if (lBeeld <= 0 || !plan_) return;
    levels_.emplace();
    try {
        ado::RecordsetPtr rows = plan_->DataBase().Recordset(
            "SELECT 0 AS nMode, SorteerInstelling.ID_Sorteer, SorteerInstelling.nBoven AS nNiveau, "
            "SorteerCode.nNiveau AS nControle, SorteerInstelling.nPositie FROM SorteerInstelling "
            "INNER JOIN SorteerCode ON (SorteerInstelling.ID_Sorteer = SorteerCode.ID_Sorteer) "
            "WHERE (SorteerInstelling.ID_Beeld = ?) UNION ALL " + LevelRowsQuery() +
                " ORDER BY nNiveau, nMode, nPositie",
            ado::adOpenDynamic, ado::adLockReadOnly, {ado::Variant(std::int64_t(lBeeld))});
        if (!rows) return;
        ado::Field& mode = rows->Fields("nMode");
        ado::Field& sorteer = rows->Fields("ID_Sorteer");
        ado::Field& niveau = rows->Fields("nNiveau");
        ado::Field& controle = rows->Fields("nControle");
        for (; !rows->IsEOF(); rows->MoveNext()) {
            clsKey entry;
            if (LongOf(mode) == 0)
                entry.InitKey(Structs::dkSortCode, int(LongOf(sorteer)), int(LongOf(controle)));
            else
                entry.InitKey(Structs::dkLevel, 0, int(LongOf(niveau)));
            // A sort code that the view uses twice stands once, where it first appears.
            const std::string text = entry.ToString();
            const bool known = std::any_of(levels_->begin(), levels_->end(),
                                           [&](const clsKey& k) { return k.ToString() == text; });
            if (!known) levels_->push_back(entry);
        }
    } catch (const std::exception&) {
        // The list keeps the entries read so far.
    }
}

// The plan's levels of kinds 1 to 4 as rows of the level list (from its
// links where the Niveau table names none, so that a sort view shows its
// elements instead of an empty tree).
std::string clsElementen::LevelRowsQuery() const
{
    return "SELECT 1 AS nMode, 0 AS ID_Sorteer, nNiveau, 0 AS nControle, 0 AS nPositie FROM (" +
           PlanLevels::Query(plan_->DataBase()) + ")";
}

bool clsElementen::SortCodeAtOrBelow(long level) const
{
    for (const clsKey& entry : *levels_)
        if (entry.Kind == Structs::dkSortCode && entry.Data >= level) return true;
    return false;
}

long clsElementen::ReadSorted(std::size_t nIndex, const clsKey* parent, const clsKey* element,
                              OpenOptions& open)
{
    if (!levels_ || levels_->size() < nIndex) return 0;
    clsKey parentKey;
    if (parent) parentKey = *parent;
    else parentKey.InitKey(Structs::dkRoot, 0, 0);
    const clsKey& entry = (*levels_)[nIndex - 1];
    if (entry.Kind == Structs::dkSortCode) return ReadOptions(nIndex, parentKey, element, open);
    return ReadLevel(nIndex, parentKey, element, open);
}

long clsElementen::ReadOptions(std::size_t nIndex, const clsKey& parent, const clsKey* element,
                               OpenOptions& open)
{
    const clsKey& entry = (*levels_)[nIndex - 1];
    ado::RecordsetPtr rows = plan_->DataBase().Recordset(
        "SELECT SorteerOptie.*, SorteerCode.nNiveau FROM SorteerOptie INNER JOIN SorteerCode ON "
        "(SorteerOptie.ID_Sorteer = SorteerCode.ID_Sorteer) WHERE (SorteerOptie.ID_Sorteer = ?) "
        "ORDER BY sOptie DESC",
        ado::adOpenDynamic, ado::adLockReadOnly, {ado::Variant(std::int64_t(entry.ID))});
    if (!rows) return 0;
    ado::Field& optie = rows->Fields("ID_Optie");
    ado::Field& text = rows->Fields("sOptie");
    ado::Field& level = rows->Fields("nNiveau");
    long kept = 0;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        ++counter_;
        std::vector<long>& expanding = open[LongOf(level)];
        expanding.push_back(LongOf(optie));
        clsKey option;
        option.InitKey(Structs::dkSortOption, int(LongOf(optie)), int(counter_));
        clsElement* node = AddNormal(option, long(nIndex) - 1, -1, TextOf(text), parent);
        if (ReadSorted(nIndex + 1, &option, element, open) == 0) RemoveElement(node, true);
        else ++kept;
        expanding.pop_back();
    }
    return kept;
}

// The element rows of one level of the plan, read once per build and
// grouped by their parent, each group in descending code order.
struct clsElementen::LevelRows {
    // What the walk of a level asks of every row, kept apart from the row
    // set: a sort view visits each row once per option above it, mostly only
    // to pass it over.
    struct Known {
        long id = 0;
        long childType = 0;
        long linkLevel = 0;
        bool readable = false;  // else the row is read where it is visited
    };
    ado::RecordsetPtr rows;
    std::unique_ptr<ElementRow> fields;
    // Or, read from the tables the plan holds open, what the walk asks of
    // each row, laid out grouped by parent as byParent is (a group's rows
    // are read one after the other, not each from a place of its own in the
    // tables' rows), and where each row of the level stands among them, in
    // the order of the rows. The options an element carries are bits of a
    // mask, one bit for each option the level's elements carry (while there
    // are no more than 64; else each element's links are looked up where it
    // is visited): a sort view visits each element once per option above it.
    struct Entry {
        long id = 0;
        const char* code = nullptr;
        std::uint32_t codeSize = 0;
        int childType = 0;
        std::uint64_t options = 0;
        std::string_view Code() const { return {code, codeSize}; }
    };
    bool fromTables = false;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> inOrder;  // by position - 1
    std::vector<long> optionBits;  // the option of each bit
    bool masked = true;
    // The bit of an option, given one when new; nothing once there are too many.
    std::optional<std::uint64_t> BitOf(long optie)
    {
        for (std::size_t bit = 0; bit < optionBits.size(); ++bit)
            if (optionBits[bit] == optie) return std::uint64_t{1} << bit;
        if (optionBits.size() == 64) return std::nullopt;
        optionBits.push_back(optie);
        return std::uint64_t{1} << (optionBits.size() - 1);
    }
    // The mask of every option of `options`; nothing where one of them is
    // carried by none of the level's elements.
    std::optional<std::uint64_t> MaskOf(const std::vector<long>& options) const
    {
        std::uint64_t mask = 0;
        for (long optie : options) {
            const auto bit = std::find(optionBits.begin(), optionBits.end(), optie);
            if (bit == optionBits.end()) return std::nullopt;
            mask |= std::uint64_t{1} << (bit - optionBits.begin());
        }
        return mask;
    }
    bool Read() const { return rows || fromTables; }
    std::vector<long> all;  // positions in the row set
    std::vector<Known> known;  // by position - 1
    // The positions grouped by the parent's ID, each group in the order
    // read: one flat run instead of a list of its own for every parent.
    // Where the parents' IDs lie close together (as a plan's do) each
    // group's start is kept by ID, else the parent's ID of each position,
    // searched by halving.
    std::vector<long> byParent;
    std::vector<long> parents;
    long firstParent = 0;
    std::vector<std::uint32_t> groupStarts;  // by ID - firstParent, one more at the end
    static bool Close(std::uint64_t range, std::size_t count) { return range <= 4 * count + 1024; }
    // Groups the positions (parent ID, position, in the order read): where
    // the IDs lie close together they are counted out by ID in one pass,
    // else sorted.
    void Group(std::vector<std::pair<long, long>>& parentOf)
    {
        if (parentOf.empty()) return;
        const auto [low, high] = std::minmax_element(
            parentOf.begin(), parentOf.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto range = std::uint64_t(std::int64_t(high->first) - low->first) + 1;
        if (Close(range, parentOf.size())) {
            CountOut(parentOf, low->first, std::size_t(range));
            return;
        }
        std::stable_sort(parentOf.begin(), parentOf.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        byParent.reserve(parentOf.size());
        parents.reserve(parentOf.size());
        for (const auto& [parent, position] : parentOf) {
            parents.push_back(parent);
            byParent.push_back(position);
        }
    }
    void CountOut(const std::vector<std::pair<long, long>>& parentOf, long lowest, std::size_t range)
    {
        firstParent = lowest;
        groupStarts.assign(range + 1, 0);
        for (const auto& entry : parentOf) ++groupStarts[std::size_t(entry.first - lowest) + 1];
        for (std::size_t k = 1; k <= range; ++k) groupStarts[k] += groupStarts[k - 1];
        std::vector<std::uint32_t> next(groupStarts.begin(), groupStarts.end() - 1);
        byParent.resize(parentOf.size());
        for (const auto& [parent, position] : parentOf) byParent[next[std::size_t(parent - lowest)]++] = position;
    }
    // Where the parent's group stands in byParent: first and last.
    std::pair<std::size_t, std::size_t> GroupOf(long parent) const
    {
        if (!groupStarts.empty()) {
            const std::uint64_t k = std::uint64_t(std::int64_t(parent) - firstParent);
            if (parent < firstParent || k + 1 >= groupStarts.size()) return {0, 0};
            return {groupStarts[k], groupStarts[k + 1]};
        }
        const auto [first, last] = std::equal_range(parents.begin(), parents.end(), parent);
        return {std::size_t(first - parents.begin()), std::size_t(last - parents.begin())};
    }
    std::span<const long> ChildrenOf(long parent) const
    {
        const auto [first, last] = GroupOf(parent);
        return {byParent.data() + first, last - first};
    }
};

clsElementen::LevelRows* clsElementen::RowsOfLevel(long level)
{
    std::unique_ptr<LevelRows>& cached = levelRows_[level];
    if (cached) return cached->Read() ? cached.get() : nullptr;
    cached = std::make_unique<LevelRows>();
    if (treeOnly_ && ReadLevelFromOpenTables(level, *cached)) return cached.get();
    cached->rows = plan_->DataBase().Recordset(
        std::string(kElementColumns) + kElementsWithCycle +
            " WHERE (Koppel.nNiveau = ?) AND (Koppel.nChildType IN (1, 2, 3, 4)) "
            "ORDER BY Koppel.nNiveau, Element.sCode DESC",
        ado::adOpenDynamic, ado::adLockReadOnly, {ado::Variant(std::int64_t(level - 1))});
    if (!cached->rows) return nullptr;
    ado::Recordset& rows = *cached->rows;
    cached->fields = std::make_unique<ElementRow>(rows);
    const std::size_t count = std::size_t(std::max(0L, rows.RecordCount()));
    cached->all.reserve(count);
    cached->known.reserve(count);
    ElementRow& row = *cached->fields;
    std::vector<std::pair<long, long>> parentOf;  // parent ID, position
    parentOf.reserve(count);
    for (long position = 1; !rows.IsEOF(); rows.MoveNext(), ++position) {
        cached->all.push_back(position);
        LevelRows::Known known;
        try {
            known = {LongOf(row.child), LongOf(row.childType), LongOf(row.niveau), true};
        } catch (const ado::Error&) {
            // read again, and failing, where the row is visited
        }
        cached->known.push_back(known);
        parentOf.emplace_back(LongOf(row.parent), position);
    }
    cached->Group(parentOf);
    // Most rows of the level become nodes of the view, each numbered as it
    // is visited.
    index_.Expect(std::size_t(counter_) + count);
    return cached.get();
}

// A level's rows for a build of the shape only, from the rows of every level
// the open tables gave; false where they gave none.
bool clsElementen::ReadLevelFromOpenTables(long level, LevelRows& rows)
{
    const std::vector<PlanShapeRow>* all = LevelTableRows();
    if (!all) return false;
    const auto first = std::lower_bound(all->begin(), all->end(), level - 1,
                                        [](const PlanShapeRow& row, long niveau) { return row.niveau < niveau; });
    const auto last = std::upper_bound(first, all->end(), level - 1,
                                       [](long niveau, const PlanShapeRow& row) { return niveau < row.niveau; });
    rows.fromTables = true;
    const std::span<const PlanShapeRow> tableRows(all->data() + (first - all->begin()), std::size_t(last - first));
    const std::size_t count = tableRows.size();
    std::vector<std::pair<long, long>> parentOf;  // parent ID, position
    parentOf.reserve(count);
    long position = 0;
    for (const PlanShapeRow& row : tableRows) parentOf.emplace_back(row.parent, ++position);
    rows.Group(parentOf);
    std::vector<std::pair<long, long>>().swap(parentOf);
    rows.entries.resize(count);
    rows.inOrder.resize(count);
    // The rows are taken grouped by parent, so from all over the level's
    // table: each is asked for some rows ahead, and its links a few later,
    // once the row has come.
    constexpr std::size_t kAhead = 8;
    for (std::size_t k = 0; k < count; ++k) {
        if (k + 2 * kAhead < count) platform::Prefetch(&tableRows[std::size_t(rows.byParent[k + 2 * kAhead] - 1)]);
        if (k + kAhead < count) PrefetchLinksOf(tableRows[std::size_t(rows.byParent[k + kAhead] - 1)].child);
        const std::size_t at = std::size_t(rows.byParent[k] - 1);
        const PlanShapeRow& row = tableRows[at];
        const std::string_view code = row.CodeText();
        std::uint64_t options = 0;
        for (const SortLink& link : LinksOf(row.child)) {
            if (!rows.masked) break;
            const std::optional<std::uint64_t> bit = rows.BitOf(link.option);
            if (bit) options |= *bit;
            else rows.masked = false;
        }
        rows.entries[k] = {row.child, code.data(), std::uint32_t(code.size()), int(row.childType), options};
        rows.inOrder[at] = std::uint32_t(k);
    }
    index_.Expect(std::size_t(counter_) + count);
    return true;
}

const std::vector<PlanShapeRow>* clsElementen::LevelTableRows()
{
    if (tableRowsTried_) return tableRows_.get();
    tableRowsTried_ = true;
    ado::Recordset* elements = plan_->OpenElements();
    ado::Recordset* links = plan_->OpenLinks();
    ado::Recordset* cycles = plan_->OpenCycles();
    if (!elements || !links || !cycles) return nullptr;
    std::optional<std::vector<PlanShapeRow>> rows = ReadSortLevelRows(*elements, *links, *cycles);
    if (rows) tableRows_ = std::make_unique<std::vector<PlanShapeRow>>(std::move(*rows));
    return tableRows_.get();
}

// Adds a level row's element under `parent` and reads the levels below it.
// An object with nothing below is taken out again: null then.
clsElement* clsElementen::AddWithLevelsBelow(const clsKey& key, std::size_t nIndex, long linkLevel,
                                             std::string_view code, const clsKey& parent, OpenOptions& open)
{
    clsElement* node = AddNormal(key, long(nIndex) - 1, linkLevel, code, parent);
    if (nIndex == levels_->size()) return node;
    const long below = ReadSorted(nIndex + 1, &key, &key, open);
    if (key.Kind == Structs::dkObject && below == 0) {
        RemoveElement(node, true);
        return nullptr;
    }
    return node;
}

long clsElementen::ReadLevel(std::size_t nIndex, const clsKey& parent, const clsKey* element,
                             OpenOptions& open)
{
    const long level = (*levels_)[nIndex - 1].Data;
    LevelRows* levelRows = RowsOfLevel(level);
    if (!levelRows) return 0;
    if (levelRows->fromTables) return ReadTableLevel(nIndex, parent, element, open, *levelRows);
    const std::span<const long> positions =
        element ? levelRows->ChildrenOf(element->ID) : std::span<const long>(levelRows->all);
    if (positions.empty()) return SortCodeAtOrBelow(level) ? 0 : 1;

    ado::Recordset* rows = levelRows->rows.get();
    ElementRow* row = levelRows->fields.get();
    long kept = 0;
    std::string codeScratch;
    for (const long position : positions) {
        const LevelRows::Known& known = levelRows->known[std::size_t(position - 1)];
        // Only rows of a row set can be unreadable.
        if (!known.readable) rows->SetAbsolutePosition(position);
        ++counter_;
        const long linkLevel = known.readable ? known.linkLevel : LongOf(row->niveau);
        const long id = known.readable ? known.id : LongOf(row->child);
        if (!CarriesOpenOptions(id, open, linkLevel + 1)) continue;
        if (known.readable) rows->SetAbsolutePosition(position);
        const std::string_view code = TextView(row->code, codeScratch);
        clsKey key;
        key.InitKey(int(known.readable ? known.childType : LongOf(row->childType)), int(id), int(counter_));
        clsElement* node = AddWithLevelsBelow(key, nIndex, linkLevel, code, parent, open);
        if (!node) continue;
        ++kept;
        // A complete build reads its levels from the database.
        if (!treeOnly_) {
            rows->SetAbsolutePosition(position);
            Complete(*node, *rows, row->kosten);
        }
    }
    return kept;
}

// ReadLevel of a level read from the open tables: a build of the shape only.
// Its rows are the links of link level `level` - 1 (they were chosen so), and
// the options being expanded for the level stand alike for every row: the
// walk below a row gives back what it took.
long clsElementen::ReadTableLevel(std::size_t nIndex, const clsKey& parent, const clsKey* element,
                                  OpenOptions& open, const LevelRows& levelRows)
{
    const long level = (*levels_)[nIndex - 1].Data;
    std::size_t first = 0;
    std::size_t last = levelRows.inOrder.size();
    if (element) std::tie(first, last) = levelRows.GroupOf(element->ID);
    if (first == last) return SortCodeAtOrBelow(level) ? 0 : 1;
    const auto expanding = open.find(level);
    const std::vector<long>* options =
        expanding == open.end() || expanding->second.empty() ? nullptr : &expanding->second;
    // Where the elements' options are masks: the mask of the options asked
    // for, or that none carries them all.
    std::optional<std::uint64_t> asked;
    if (options && levelRows.masked) asked = levelRows.MaskOf(*options);
    const bool carriedByNone = options && levelRows.masked && !asked;
    long kept = 0;
    for (std::size_t k = first; k < last; ++k) {
        const LevelRows::Entry& entry = levelRows.entries[element ? k : levelRows.inOrder[k]];
        // The next row's code, which its node copies, lies anywhere in memory.
        if (k + 1 < last) platform::Prefetch(levelRows.entries[element ? k + 1 : levelRows.inOrder[k + 1]].code);
        ++counter_;
        if (carriedByNone) continue;
        if (asked ? (entry.options & *asked) != *asked : options && !CarriesOptions(LinksOf(entry.id), *options))
            continue;
        clsKey key;
        key.InitKey(entry.childType, int(entry.id), int(counter_));
        if (AddWithLevelsBelow(key, nIndex, level - 1, entry.Code(), parent, open)) ++kept;
    }
    return kept;
}

// Whether the element with these links carries every option of `options`.
bool clsElementen::CarriesOptions(const LinkRange& links, const std::vector<long>& options)
{
    for (long optie : options) {
        if (links.begin() == links.end()) return false;
        const bool carried = std::any_of(links.begin(), links.end(),
                                         [&](const SortLink& link) { return link.option == optie; });
        if (!carried) return false;
    }
    return true;
}

// Whether the element carries every option being expanded for sort codes of
// its level.
bool clsElementen::CarriesOpenOptions(long id, const OpenOptions& open, long level) const
{
    const auto expanding = open.find(level);
    return expanding == open.end() || CarriesOptions(LinksOf(id), expanding->second);
}
