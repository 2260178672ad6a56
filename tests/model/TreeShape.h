#pragma once
// Reads an element tree back as text, for comparing with what a planner
// should see, and checks that its collection order is the pre-order of its
// links.

#include "model/PlanShapeRows.h"
#include "model/clsElementen.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

// A link row of the tree's shape as "child under parent on level", as read
// from the open tables or from a query's current row: the two reads compare
// as lists of these.
inline std::string LinkRowText(long child, long parent, long level)
{
    return std::to_string(child) + " under " + std::to_string(parent) + " on " + std::to_string(level);
}

inline std::vector<std::string> LinkRowTexts(const std::vector<PlanShapeRow>& rows)
{
    std::vector<std::string> texts;
    for (const PlanShapeRow& row : rows) texts.push_back(LinkRowText(row.child, row.parent, row.niveau));
    return texts;
}

inline std::string LinkRowText(ado::Recordset& query)
{
    return LinkRowText(long(query.Fields("ID_Child").Value().ToLong()), long(query.Fields("ID_Parent").Value().ToLong()),
                       long(query.Fields("nNiveau").Value().ToLong()));
}

// "code@level" for each node, in collection order.
inline std::vector<std::string> Rows(const clsElementen& tree)
{
    std::vector<std::string> rows;
    for (const clsElement* node : tree) rows.push_back(node->Code + "@" + std::to_string(node->Niveau));
    return rows;
}

inline void WalkLinks(const clsElement* node, std::vector<const clsElement*>& out)
{
    out.push_back(node);
    const clsElement* previous = nullptr;
    for (const clsElement* child = node->ChildNode; child; child = child->NextNode) {
        EXPECT_EQ(child->PreviousNode, previous) << child->Code;
        EXPECT_EQ(child->Parent.ToString(), node->Key.ToString()) << child->Code;
        previous = child;
        WalkLinks(child, out);
    }
}

// The tops in collection order, each followed by its linked subtree, must
// give the collection exactly.
inline void ExpectPreOrder(const clsElementen& tree)
{
    std::vector<const clsElement*> walked;
    for (const clsElement* node : tree)
        if (node->Niveau < 1) WalkLinks(node, walked);
    std::vector<const clsElement*> listed(tree.begin(), tree.end());
    EXPECT_EQ(walked, listed);
}

}  // namespace testing_support
