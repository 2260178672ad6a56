#include "model/ElementKeyIndex.h"

#include "model/KeyText.h"
#include "model/Structs.h"
#include "model/clsElement.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A long run of adds and removals, with many keys sharing runs of slots and
// runs wrapping round the end of the table, must answer every key as a
// plain map of the same keys does.
TEST(ElementKeyIndexTest, AnswersAsAPlainMapAfterManyAddsAndRemovals)
{
    constexpr int kNodes = 600;
    std::vector<clsElement> nodes(kNodes);
    std::vector<std::string> keys;
    for (int i = 0; i < kNodes; ++i) {
        nodes[std::size_t(i)].Key.InitKey(i % 2 ? Structs::dkAction : Structs::dkObject, i / 2 + 1, 0);
        keys.emplace_back(KeyText(nodes[std::size_t(i)].Key).View());
    }
    ElementKeyIndex index;
    std::map<std::string, clsElement*> plain;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const std::size_t i = random() % kNodes;
        const std::string& key = keys[i];
        const std::string lower = Lower(key);
        if (random() % 3 != 0) {
            clsElement* kept = index.Insert(key, &nodes[i]);
            const auto [at, added] = plain.try_emplace(lower, &nodes[i]);
            ASSERT_EQ(kept, at->second) << step;
        } else {
            const auto found = plain.find(lower);
            ASSERT_EQ(index.Erase(lower), found == plain.end() ? nullptr : found->second) << step;
            if (found != plain.end()) plain.erase(found);
        }
        if (step % 500 == 0 || step > 19900) {
            ASSERT_EQ(index.Size(), plain.size());
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const auto found = plain.find(Lower(keys[k]));
                ASSERT_EQ(index.Find(keys[k]), found == plain.end() ? nullptr : found->second) << step << keys[k];
            }
        }
    }
    EXPECT_EQ(index.Find("geen|0"), nullptr);
    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find(keys[0]), nullptr);
}

// Keys of kinds with a code are filed by number apart from the table (keys
// of kinds without one, and numbers beyond the directory's span, are not):
// every look-up, by key or by text in any case, answers as a plain map of
// the key texts does, and texts that only resemble a key find nothing.
TEST(ElementKeyIndexTest, AnswersAsAPlainMapWithKeysFiledByNumber)
{
    constexpr int kNodes = 900;
    std::vector<clsElement> nodes(kNodes);
    std::vector<std::string> keys;
    for (int i = 0; i < kNodes; ++i) {
        const int kinds[] = {Structs::dkObject, Structs::dkAction, Structs::dkSortOption, 0, Structs::dkRoot};
        const int kind = kinds[i % 5];
        // Same IDs under several kinds, numbered keys of a sort view, and IDs far beyond the span.
        const int id = i % 7 == 0 ? 5000000 + i : i / 3 + 1;
        nodes[std::size_t(i)].Key.InitKey(kind, id, kind == Structs::dkSortOption ? i + 1 : 0);
        keys.emplace_back(KeyText(nodes[std::size_t(i)].Key).View());
    }
    ElementKeyIndex index;
    std::map<std::string, clsElement*> plain;
    std::mt19937 random(11);
    index.Insert(keys[1], &nodes[1]);  // listed before the reading
    plain.try_emplace(Lower(keys[1]), &nodes[1]);
    index.Expect(100);
    const auto check = [&](int step) {
        ASSERT_EQ(index.Size(), plain.size()) << step;
        for (const bool byText : {false, true})
            for (std::size_t k = 0; k < keys.size(); k += byText ? 50 : 1) {
                const auto found = plain.find(Lower(keys[k]));
                clsElement* expected = found == plain.end() ? nullptr : found->second;
                ASSERT_EQ(byText ? index.Find(keys[k]) : index.Find(nodes[k].Key), expected) << step << keys[k];
            }
    };
    for (int step = 0; step < 6000; ++step) {
        const std::size_t i = random() % kNodes;
        const std::string lower = Lower(keys[i]);
        const unsigned what = random() % 12;
        if (what < 8) {
            clsElement* kept = what == 0 ? index.Insert(lower, &nodes[i]) : index.Insert(nodes[i].Key, &nodes[i]);
            const auto [at, added] = plain.try_emplace(lower, &nodes[i]);
            ASSERT_EQ(kept, at->second) << step;
        } else {
            const auto found = plain.find(lower);
            clsElement* erased = what == 8 ? index.Erase(lower) : index.Erase(nodes[i].Key);
            ASSERT_EQ(erased, found == plain.end() ? nullptr : found->second) << step;
            if (found != plain.end()) plain.erase(found);
        }
        if (step % 1000 == 999) check(step);
        if (step == 3000) index.Expect(400);
    }
    check(-1);
    for (const char* resembling : {"ACT01|0", "ACT-0|0", "ACT+1|0", "ACT1|", "ACT|0", "ACT1|0|", "ACT 1|0",
                                   "ACT1|00", "ACTX|0", "AC1|0", "ACT99999999999|0"})
        EXPECT_EQ(index.Find(resembling), nullptr) << resembling;
}

// The directory writes a node as its place in a region of memory: nodes in
// many blocks of their own and in one block larger than a region (so across
// region borders) are each found as themselves, by key and by text, and a
// node taken out is found no more.
TEST(ElementKeyIndexTest, FindsNodesLyingInManyRegionsOfMemory)
{
    constexpr int kBig = 140000;  // some 19 MB of nodes in one block
    constexpr int kSmall = 300;
    std::vector<std::unique_ptr<clsElement>> small;
    for (int i = 0; i < kSmall; ++i) small.push_back(std::make_unique<clsElement>());
    std::vector<clsElement> big(kBig);
    std::vector<clsElement*> nodes;
    for (auto& node : small) nodes.push_back(node.get());
    for (clsElement& node : big) nodes.push_back(&node);
    ElementKeyIndex index;
    index.Expect(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->Key.InitKey(i % 2 ? Structs::dkAction : Structs::dkSortCode, int(i % 1000) + 1, int(i));
        ASSERT_EQ(index.Insert(nodes[i]->Key, nodes[i]), nodes[i]) << i;
    }
    for (std::size_t i = 0; i < nodes.size(); i += 3) ASSERT_EQ(index.Erase(nodes[i]->Key), nodes[i]) << i;
    ASSERT_EQ(index.Size(), nodes.size() - (nodes.size() + 2) / 3);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        clsElement* expected = i % 3 == 0 ? nullptr : nodes[i];
        ASSERT_EQ(index.Find(nodes[i]->Key), expected) << i;
        if (i % 997 == 1) {
            ASSERT_EQ(index.Find(KeyText(nodes[i]->Key).View()), expected) << i;
        }
    }
}

}  // namespace
