#pragma once
// The nodes of an element tree by their key text, without regard to case:
// one open-addressed table of slots, each holding a node and the hash of its
// key text. A tree of a million nodes looks up a key for nearly every row it
// reads; a slot found is one look at memory, and the node's own key is read
// only to confirm the match, where a table of linked entries holding copies
// of the texts took several.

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
    void Clear();
    void Reserve(std::size_t count);
    std::size_t Size() const { return size_; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        clsElement* node = nullptr;  // nullptr: unused
    };
    static std::uint64_t Hash(std::string_view key);
    static bool Holds(const Slot& slot, std::uint64_t hash, std::string_view key);
    std::size_t Home(std::uint64_t hash) const { return std::size_t(hash) & (slots_.size() - 1); }
    std::size_t SlotOf(std::string_view key, std::uint64_t hash) const;  // the used slot, or an unused one
    void Grow(std::size_t capacity);

    std::vector<Slot> slots_;  // a power of two, never more than 7/10 used
    std::size_t size_ = 0;
};
