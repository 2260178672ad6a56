#pragma once
// The nodes of an element tree by their key text, without regard to case.
//
// A tree of a million nodes looks up a key for nearly every row it reads.
// The keys of the kinds with a code are filed in a directory by the number
// that tells them apart: the ID of a plain tree's element, the running
// number a sort view gives each node it makes. Those numbers lie close
// together and come in runs as the rows are read, so the directory is walked
// nearly in order, where hashed slots of a million keys are each a look at
// memory of their own, far from the last. A text that names such a key is
// read back into it. Every other key (one of a kind without a code, or with
// a number far beyond the others) stands in an open-addressed table of
// slots, each holding a node and the hash of its key text.
//
// The directory spans several times as many numbers as it holds nodes, so a
// node stands in it in four bytes instead of a pointer's eight: the place,
// among the regions of 16 MiB the directory has met nodes in, of the region
// the node lies in, and the node's offset there in units of eight bytes. A
// tree's nodes lie in a few large blocks, so in a few regions; a node that
// cannot be written so (the regions run out) stands in the table instead.

#include "model/clsKey.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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

    // Asks for the memory of the node filed under the key ahead of its use:
    // a hint only, which neither checks the key nor changes anything.
    void Prefetch(const clsKey& key) const;

    void Clear();
    std::size_t Size() const { return size_ + filed_; }
    // Room for about `count` more nodes: the directory spans a few times as
    // many numbers as the nodes it holds.
    void Expect(std::size_t count);

private:
    struct Slot {
        std::uint64_t hash = 0;
        clsElement* node = nullptr;  // nullptr: unused
    };
    static std::uint64_t Hash(std::string_view key);
    static bool Holds(const Slot& slot, std::uint64_t hash, std::string_view key);
    std::size_t Home(std::uint64_t hash) const { return std::size_t(hash) & (slots_.size() - 1); }
    std::size_t SlotOf(std::string_view key, std::uint64_t hash) const;  // the used slot, or an unused one
    void Reserve(std::size_t count);
    void Grow(std::size_t capacity);
    clsElement* TableFind(std::string_view key) const;
    clsElement* TableInsert(std::string_view key, clsElement* node);
    clsElement* TableErase(std::string_view key);

    static std::optional<clsKey> KeyOf(std::string_view text);  // when the text names a key the directory can hold
    static bool Fileable(const clsKey& key);
    static std::int64_t Serial(const clsKey& key) { return key.Data != 0 ? key.Data : key.ID; }
    clsElement* Filed(const clsKey& key) const;  // the directory's node of the key, or nullptr
    bool File(const clsKey& key, clsElement* node);
    using NodeRef = std::uint32_t;  // 0: none
    NodeRef RefOf(const clsElement* node);  // 0 when the node cannot be written so
    clsElement* NodeOf(NodeRef ref) const;

    std::vector<Slot> slots_;  // a power of two, never more than 7/10 used
    std::size_t size_ = 0;
    std::vector<NodeRef> directory_;  // by Serial
    std::vector<std::uintptr_t> regions_;  // address >> kRegionBits of the regions met
    std::size_t lastRegion_ = 0;  // the place of the region met last
    std::size_t filed_ = 0;
    std::size_t directoryLimit_ = 0;  // the numbers filed lie below
    std::size_t fileableInTable_ = 0;  // keys the directory could hold, kept in the table
};
