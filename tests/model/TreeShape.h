#pragma once
// Reads an element tree back as text, for comparing with what a planner
// should see, and checks that its collection order is the pre-order of its
// links.

#include "model/clsElementen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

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
