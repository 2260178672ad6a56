// clsPlan: keeping quantities, prices and costs consistent through the
// element tree after a price or a quantity changed.
//
// A leaf costs its quantity times its price. A computed element (bBerekend
// True or empty) costs the sum of its children's costs and its price is that
// cost divided by its quantity; an own-price element keeps its price. A
// child's quantity follows its parent's through its link: "N" factor times
// the parent's quantity, "R" the parent's quantity divided by the factor,
// "V" the child keeps its own.
//
// Objects count as any other computed element: a building's stored cost is
// the sum of its parts all the way up to the plan's root, so that the figure
// saved for it is the figure its children add up to after every command
// (an edit, a delete, a paste, a drop), and undo and redo, which put back
// the recorded values, keep it so.
//
// Every write is an update of an Element row through the plan's element
// recordset, so that the undo group of the caller records it; rows are found
// through the plan's keyed indexes instead of finds over the whole table, and
// the writes of one roll-up share one transaction.
#include "frame/PassOver.h"
#include "plan/clsPlan.h"

#include "frame/Guard.h"
#include "plan/PlanSavepoint.h"
#include "plan/PlanWindow.h"
#include "platform/ui/Script.h"
#include "QebFunc/ADO.h"
#include "QebFunc/UtilsNumbers.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// A number field; Null or Empty reads as 0.
double Number(const ado::Field& field)
{
    const ado::Variant& value = field.Value();
    return value.IsNull() || value.IsEmpty() ? 0.0 : value.ToDouble();
}

double Number(ado::Recordset& rs, const char* field) { return Number(rs.Fields(field)); }

long Whole(ado::Recordset& rs, const char* field, long valueForNull)
{
    const ado::Variant& value = rs.Fields(field).Value();
    return value.IsNull() || value.IsEmpty() ? valueForNull : long(value.ToLong());
}

// bBerekend True or empty: the price follows from the children.
bool Computed(const ado::Field& field)
{
    const ado::Variant& value = field.Value();
    return value.IsNull() || value.IsEmpty() || value.ToBool();
}

bool Computed(ado::Recordset& element) { return Computed(element.Fields("bBerekend")); }

// The link type of the current link row; empty reads as "N".
std::string LinkType(ado::Recordset& link)
{
    const ado::Variant& value = link.Fields("sType").Value();
    const std::string type = value.IsNull() || value.IsEmpty() ? std::string() : value.ToText();
    return type.empty() ? "N" : type;
}

// Writes a value into a field of the current row when it differs from what
// the row holds (Null counting as 0); true when it wrote.
bool WriteWhenChanged(ado::Field& field, double value)
{
    if (Number(field) == value) return false;
    field.SetValue(value);
    return true;
}

bool WriteWhenChanged(ado::Recordset& rs, const char* field, double value)
{
    return WriteWhenChanged(rs.Fields(field), value);
}

// Keeps the element grid still for as long as it lives, and leaves the
// element of the key as the grid's current row, whatever happened meanwhile.
class RollUpScope {
public:
    RollUpScope(::PlanWindow* window, const clsKey& key) : window_(window), key_(key)
    {
        if (window_) window_->SetPlanGridUpdating(true);
    }
    ~RollUpScope()
    {
        if (!window_) return;
        try {
            window_->SetCurrentKey(key_);
        } catch (...) {
        }
        try {
            window_->SetPlanGridUpdating(false);
        } catch (...) {
        }
    }
    RollUpScope(const RollUpScope&) = delete;
    RollUpScope& operator=(const RollUpScope&) = delete;

private:
    ::PlanWindow* window_;
    clsKey key_;
};

}  // namespace

void clsPlan::SetPrijs(const clsKey& key)
{
    RollUpScope scope(window_.get(), key);
    PlanSavepoint savepoint(dataBase_ ? dataBase_->Connection() : nullptr);
    PassOver([&] { ChangePrijs(key); });
}

void clsPlan::SetAantal(const clsKey& key)
{
    RollUpScope scope(window_.get(), key);
    PlanSavepoint savepoint(dataBase_ ? dataBase_->Connection() : nullptr);
    PassOver([&] {
        ChangeAantal(key, 0.0, 0);
        ChangePrijs(key);
    });
}

double clsPlan::GetParentAantal(const clsKey& key)
{
    double result = 0.0;
    Guard guard("clsPlan.GetParentAantal");
    guard.Run([&] {
        const ado::Variant value = DataBase().TableValue(
            "SELECT dAantal FROM Element INNER JOIN Koppel ON (Element.ID_Element = Koppel.ID_Parent) "
            "WHERE (Koppel.ID_Child = ?) AND (nChildType = ?)",
            "dAantal", 0L, {long(key.ID), long(key.Kind)});
        result = value.IsNumeric() ? value.ToDouble() : 0.0;
    });
    return result;
}

// --- Upward walk ---------------------------------------------------------

// From the element up through its ancestors: each parent's children get
// their costs brought up to date and a computed parent takes their sum. The
// walk ends at an element without a link (the root); a link that leads back
// to an element already passed (a damaged tree) ends it too. Leaving a failed
// step ends the walk; what was written stays.
void clsPlan::ChangePrijs(const clsKey& key)
{
    Guard guard("clsPlan.ChangePrijs");
    clsKey current = key;
    std::unordered_set<long> passed{long(key.ID)};
    for (;;) {
        bool linked = false;
        clsKey parent;
        guard.Run([&] {
            linked = linkIndex_.Position(mrsKoppel, current.ID);
            if (linked)
                parent.InitKey(int(Whole(*mrsKoppel, "nParentType", 1)), int(Whole(*mrsKoppel, "ID_Parent", 0)), 0);
        });
        if (!linked || guard.Left()) return;
        double sum = 0.0;
        bool settled = false;
        guard.Run([&] { sum = SumChildCosts(parent.ID); });
        guard.Run([&] { settled = SettleParent(parent, sum); });
        // An action without its element row has no cost to hand on: what
        // stands above it is left as it is.
        if (guard.Left() || (!settled && parent.Kind == 2)) return;
        if (!passed.insert(long(parent.ID)).second) return;
        current = parent;
    }
}

// The children's costs, each written to its row when it differs. Children
// without an element row add nothing.
double clsPlan::SumChildCosts(long parentID)
{
    double sum = 0.0;
    // The fields found once: a complex may have a thousand children.
    const CostFields fields(*mrsElement);
    for (const clsKey& child : HeldChildKeys(parentID)) {
        if (!elementIndex_.Position(mrsElement, child.ID)) continue;
        const double cost = StandingCost(child.ID, fields);
        if (WriteWhenChanged(fields.cost, cost)) mrsElement->Update();
        sum += cost;
    }
    return sum;
}

// A computed parent takes the sum as its cost and the sum divided by its
// quantity as its price, each written when it differs (the walk passes every
// ancestor up to the root, and one that stays the same is no change to
// record); an own-price parent keeps both. The root has no element row:
// nothing is written for it. False when the parent has no element row.
bool clsPlan::SettleParent(const clsKey& parent, double sum)
{
    if (!elementIndex_.Position(mrsElement, parent.ID)) return false;
    double cost = sum;
    if (Computed(*mrsElement)) {
        const double quantity = Number(*mrsElement, "dAantal");
        bool changed = WriteWhenChanged(*mrsElement, "dPrijs", Utils::Divide(sum, quantity, 0.0));
        changed |= WriteWhenChanged(*mrsElement, "dKosten", sum);
        if (changed) mrsElement->Update();
    } else {
        cost = Number(*mrsElement, "dAantal") * Number(*mrsElement, "dPrijs");
    }
    if (parent.Kind == 2) RefreshTaskRow(parent, cost);
    return true;
}

// --- Downward pass -------------------------------------------------------

// Pushes the element's quantity down its subtree and answers its cost. The
// start element (depth 0) keeps the quantity its caller stored; below it a
// "V" link keeps the child's whole subtree as it is. Each element's row is
// written at most once, after its children's.
double clsPlan::ChangeAantal(const clsKey& key, double parentAantal, long depth)
{
    Guard guard("clsPlan.ChangeAantal");
    bool found = false;
    bool linked = false;
    std::string type = "N";
    double factor = 0.0;
    double quantity = 0.0;
    double price = 0.0;
    guard.Run([&] {
        linked = linkIndex_.Position(mrsKoppel, key.ID);
        if (linked) {
            type = LinkType(*mrsKoppel);
            factor = Number(*mrsKoppel, "dHoeveelheid");
        }
        found = elementIndex_.Position(mrsElement, key.ID);
        if (found) {
            quantity = Number(*mrsElement, "dAantal");
            price = Number(*mrsElement, "dPrijs");
        }
    });
    // An element without a row of its own has nothing to settle.
    if (guard.Left() || !found) return 0.0;
    if (depth > 0 && type == "V") return StandingCost(key.ID);
    if (depth > 0 && linked) {
        if (type == "N") quantity = factor * parentAantal;
        else if (type == "R") quantity = Utils::Divide(parentAantal, factor, 0.0);
    }

    std::vector<clsKey> children;
    guard.Run([&] { children = HeldChildKeys(key.ID); });
    if (guard.Left()) return 0.0;
    double cost = 0.0;
    for (const clsKey& child : children) cost += ChangeAantal(child, quantity, depth + 1);
    if (children.empty()) cost = quantity * price;

    guard.Run([&] { cost = SettleElement(key, quantity, cost, !children.empty()); });
    return guard.Left() ? 0.0 : cost;
}

// Writes what changed of the element's quantity, cost and price in one
// update and answers its cost. Defects carry no cost or price here.
double clsPlan::SettleElement(const clsKey& key, double quantity, double cost, bool hasChildren)
{
    if (!elementIndex_.Position(mrsElement, key.ID)) return cost;
    bool changed = false;
    if (key.Kind >= 1 && key.Kind <= 4) {
        if (!hasChildren) {
            changed |= WriteWhenChanged(*mrsElement, "dKosten", cost);
        } else if (Computed(*mrsElement)) {
            changed |= WriteWhenChanged(*mrsElement, "dKosten", cost);
            changed |= WriteWhenChanged(*mrsElement, "dPrijs", Utils::Divide(cost, quantity, 0.0));
        } else {
            cost = Number(*mrsElement, "dPrijs") * quantity;
            changed |= WriteWhenChanged(*mrsElement, "dKosten", cost);
        }
    }
    changed |= WriteWhenChanged(*mrsElement, "dAantal", quantity);
    if (changed) mrsElement->Update();
    if (key.Kind == 2) RefreshTaskRow(key, cost);
    return cost;
}

// --- Shared steps --------------------------------------------------------

// What the element at the element recordset's current row costs as it
// stands: its quantity times its price. A computed element with children and
// quantity 0 has price 0 but costs the sum of its children, which its row
// holds from the last roll-up: both passes take that sum, so the figures do
// not depend on which pass ran last.
//
// Otherwise quantity times price. A computed element's price is its summed
// cost divided by its quantity, and multiplied back it can miss that sum in
// the last bits of the division: the sum it holds is then its cost, so that
// a roll-up passing it rewrites nothing (a price typed on it differs by far
// more, and counts as typed).
double clsPlan::StandingCost(long id) { return StandingCost(id, CostFields(*mrsElement)); }

double clsPlan::StandingCost(long id, const CostFields& fields)
{
    const double quantity = Number(fields.quantity);
    const bool summed = Computed(fields.computed) && HasChildren(id);
    const double stored = Number(fields.cost);
    if (quantity == 0.0 && summed) return stored;
    const double cost = quantity * Number(fields.price);
    if (summed && std::abs(cost - stored) <= 1e-9 * std::max(1.0, std::abs(stored))) return stored;
    return cost;
}

// The action's row in the task grid, from its cycle row (or from none: the
// cycle recordset is then past its end).
void clsPlan::RefreshTaskRow(const clsKey& action, double cost)
{
    if (!window_ || !mrsCyclus) return;
    if (!cycleIndex_.Position(mrsCyclus, action.ID) && !mrsCyclus->IsEOF()) {
        mrsCyclus->MoveLast();
        mrsCyclus->MoveNext();
    }
    window_->FillTaskRow(action, cost, *mrsCyclus);
}

// The keys of the children linked under an element, in the order of the
// link rows.
std::vector<clsKey> clsPlan::ChildKeys(long parentID)
{
    std::vector<clsKey> keys;
    if (!mrsKoppel) return keys;
    for (const ado::Bookmark& link : childLinkIndex_.Rows(mrsKoppel, parentID)) {
        mrsKoppel->SetBookmark(link);
        clsKey key;
        key.InitKey(int(Whole(*mrsKoppel, "nChildType", 0)), int(Whole(*mrsKoppel, "ID_Child", 0)), 0);
        keys.push_back(key);
    }
    return keys;
}

std::vector<clsKey> clsPlan::HeldChildKeys(long parentID)
{
    if (const std::vector<clsKey>* known = childLinks_.Find(mrsKoppel, parentID)) return *known;
    std::vector<clsKey> keys = ChildKeys(parentID);
    childLinks_.Keep(mrsKoppel, parentID, keys);
    return keys;
}

bool clsPlan::HasChildren(long id)
{
    if (const std::vector<clsKey>* known = childLinks_.Find(mrsKoppel, id)) return !known->empty();
    if (childLinks_.Held()) return !HeldChildKeys(id).empty();
    return mrsKoppel && !childLinkIndex_.Rows(mrsKoppel, id).empty();
}
