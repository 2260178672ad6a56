#pragma once
// A list that only grows at its end and never moves what it holds, so that
// pointers to its items stay valid while items are added (a recordset's view
// and bookmarks point at rows). Items are kept in blocks that grow from a few
// items to a couple of thousand: a small list stays small, a list of a
// million items takes a few hundred allocations, and walking it is walking arrays.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace ado {

template <typename T>
class StableList {
    struct Block {
        T* items;
        std::size_t used;
    };

public:
    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;
        using iterator_category = std::forward_iterator_tag;

        iterator() = default;
        T& operator*() const { return *item_; }
        T* operator->() const { return item_; }
        iterator& operator++()
        {
            if (++item_ == blockEnd_) Enter(block_ + 1);
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return item_ == other.item_; }

    private:
        friend class StableList;
        iterator(const Block* block, const Block* last, std::size_t offset) : block_(block), last_(last)
        {
            if (block_ == last_) return;
            item_ = block_->items + offset;
            blockEnd_ = block_->items + block_->used;
            if (item_ == blockEnd_) Enter(block_ + 1);
        }
        void Enter(const Block* block)
        {
            block_ = block;
            const bool atEnd = block_ == last_;
            item_ = atEnd ? nullptr : block_->items;
            blockEnd_ = atEnd ? nullptr : block_->items + block_->used;
        }

        const Block* block_ = nullptr;
        const Block* last_ = nullptr;
        T* item_ = nullptr;  // nullptr at the end
        T* blockEnd_ = nullptr;
    };

    StableList() = default;
    ~StableList()
    {
        for (Block& block : blocks_) {
            std::destroy(block.items, block.items + block.used);
            ::operator delete(block.items);
        }
    }
    StableList(const StableList&) = delete;
    StableList& operator=(const StableList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // A new item, value-initialised, at the end.
    T& emplace_back()
    {
        if (blocks_.empty() || blocks_.back().used == room_) StartBlock();
        Block& block = blocks_.back();
        T* item = ::new (block.items + block.used) T();
        ++block.used;
        ++size_;
        return *item;
    }

    iterator begin() const { return iterator(blocks_.data(), blocks_.data() + blocks_.size(), 0); }
    iterator end() const { return iterator(); }
    // The item at `index` onward; end() when index is size().
    iterator From(std::size_t index) const
    {
        const Block* block = blocks_.data();
        const Block* last = block + blocks_.size();
        while (block != last && index >= block->used) {
            index -= block->used;
            ++block;
        }
        return iterator(block, last, index);
    }

private:
    static constexpr std::size_t kFirstItems = 16;
    static constexpr std::size_t kMostItems = 2048;

    void StartBlock()
    {
        room_ = blocks_.empty() ? kFirstItems : std::min(room_ * 2, kMostItems);
        if (blocks_.size() == blocks_.capacity()) blocks_.reserve(std::max<std::size_t>(8, blocks_.size() * 2));
        auto* items = static_cast<T*>(::operator new(room_ * sizeof(T)));
        blocks_.push_back({items, 0});
    }

    std::vector<Block> blocks_;  // all full but the last
    std::size_t room_ = 0;      // items the last block holds
    std::size_t size_ = 0;
};

}  // namespace ado
