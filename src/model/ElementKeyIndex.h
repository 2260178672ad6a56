#pragma once
// The nodes of an element tree by their key text, without regard to case:
// one open-addressed table of slots, each holding a node and the hash of its
// key text. A tree of a million nodes looks up a key for nearly every row it
// reads; a slot found is one look at memory, and the node's own key is read
// only to confirm the match, where a table of linked entries holding copies
// of the texts took several.
//
// While a tree is read (between BeginReading and EndReading) the nodes are
// filed by key instead, in a directory by the number that tells them apart:
// the ID of a plain tree's element, the running number a sort view gives
// each node it makes. Those numbers come in runs as the rows are read, so
// the directory is walked nearly in order, where the hashed slots of a
// million keys are each a look at memory of their own, far from the last.
// The directory's nodes move into the table at once at the end, with the
// looks at memory of many nodes under way together.

#include "model/clsKey.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class clsElement;

class ElementKeyIndex {
public:
    // The node under the key text; nullptr when there is none.
    clsElement* Find(std::string_view key) const;
    // Adds the node under its key text unless a node is already there;
    // answers the node kept under the text.
    clsElement* Insert(std::string_view key, clsElement* node);
    // Takes the key text out; answers the node that was under it, or nullptr.
    clsElement* Erase(std::string_view key);

    // The same by key: a key stands for its key text.
    clsElement* Find(const clsKey& key) const;
    clsElement* Insert(const clsKey& key, clsElement* node);
    clsElement* Erase(const clsKey& key);

    void Clear();
    void Reserve(std::size_t count);
    std::size_t Size() const { return size_ + filed_; }

    // Files the nodes added by key in the directory until EndReading, for
    // about `expected` nodes (the directory spans a few times as many
    // numbers; keys beyond go to the table). Called again, it widens the span.
    void BeginReading(std::size_t expected);
    void EndReading();

private:
    struct Slot {
        std::uint64_t hash = 0;
        clsElement* node = nullptr;  // nullptr: unused
    };
    static std::uint64_t Hash(std::string_view key);
    static bool Holds(const Slot& slot, std::uint64_t hash, std::string_view key);
    std::size_t Home(std::uint64_t hash) const { return std::size_t(hash) & (slots_.size() - 1); }
    std::size_t SlotOf(std::string_view key, std::uint64_t hash) const;  // the used slot, or an unused one
    void ReserveTable(std::size_t count) const;
    void Grow(std::size_t capacity) const;
    clsElement* TableInsert(std::string_view key, std::uint64_t hash, clsElement* node) const;

    static bool Fileable(const clsKey& key);
    static std::int64_t Serial(const clsKey& key) { return key.Data != 0 ? key.Data : key.ID; }
    clsElement* Filed(const clsKey& key) const;  // the directory's node of the key, or nullptr
    bool File(const clsKey& key, clsElement* node);
    void MoveFiledToTable() const;

    // The table; mutable, as a look-up by text takes the directory's nodes
    // into it first.
    mutable std::vector<Slot> slots_;  // a power of two, never more than 7/10 used
    mutable std::size_t size_ = 0;
    // The directory, by Serial; only while reading.
    mutable std::vector<clsElement*> directory_;
    mutable std::size_t filed_ = 0;
    std::size_t directoryLimit_ = 0;  // 0: not reading
};
