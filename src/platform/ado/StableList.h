#pragma once
// A list that only grows at its end and never moves what it holds, so that
// pointers to its items stay valid while items are added (a recordset's view
// and bookmarks point at rows). Items are kept in blocks that grow from a few
// items to a couple of thousand: a small list stays small, a list of a
// million items takes a few hundred allocations, and walking it is walking arrays.
// Each item may have room of its own right behind it (a row's values), which
// the list allocates and frees but leaves to its owner to fill and empty.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace ado {

template <typename T>
class StableList {
    struct Block {
        std::byte* items;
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
        T& operator*() const { return *Item(); }
        T* operator->() const { return Item(); }
        iterator& operator++()
        {
            item_ += stride_;
            if (item_ == blockEnd_) Enter(block_ + 1);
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
        iterator(const Block* block, const Block* last, std::size_t offset, std::size_t stride)
            : block_(block), last_(last), stride_(stride)
        {
            if (block_ == last_) return;
            item_ = block_->items + offset * stride_;
            blockEnd_ = block_->items + block_->used * stride_;
            if (item_ == blockEnd_) Enter(block_ + 1);
        }
        void Enter(const Block* block)
        {
            block_ = block;
            const bool atEnd = block_ == last_;
            item_ = atEnd ? nullptr : block_->items;
            blockEnd_ = atEnd ? nullptr : block_->items + block_->used * stride_;
        }
        T* Item() const { return std::launder(reinterpret_cast<T*>(item_)); }

        const Block* block_ = nullptr;
        const Block* last_ = nullptr;
        std::size_t stride_ = 0;
        std::byte* item_ = nullptr;  // nullptr at the end
        std::byte* blockEnd_ = nullptr;
    };

    StableList() = default;
    ~StableList()
    {
        for (Block& block : blocks_) {
            for (std::size_t i = 0; i < block.used; ++i) std::destroy_at(At(block, i));
            ::operator delete(block.items);
        }
    }
    StableList(const StableList&) = delete;
    StableList& operator=(const StableList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Gives every item from now on `bytes` of room behind it, raw and aligned
    // as a T; only while the list is empty.
    void SetRoomBehind(std::size_t bytes)
    {
        if (!empty()) return;
        stride_ = sizeof(T) + (bytes + alignof(T) - 1) / alignof(T) * alignof(T);
    }
    static std::byte* RoomBehind(T& item) { return reinterpret_cast<std::byte*>(&item + 1); }
    static const std::byte* RoomBehind(const T& item) { return reinterpret_cast<const std::byte*>(&item + 1); }

    // A new item, value-initialised, at the end.
    T& emplace_back()
    {
        if (blocks_.empty() || blocks_.back().used == room_) StartBlock();
        Block& block = blocks_.back();
        T* item = ::new (block.items + block.used * stride_) T();
        ++block.used;
        ++size_;
        return *item;
    }

    // The item at `index` (below size()), found by arithmetic: the blocks'
    // sizes are known from their place, so a view needs no list of its own
    // to go to a row by its number.
    T& operator[](std::size_t index) const
    {
        std::size_t block;
        std::size_t offset;
        if (index < kGrowingItems) {
            block = std::size_t(std::bit_width(index / kFirstItems + 1)) - 1;
            offset = index - kFirstItems * ((std::size_t(1) << block) - 1);
        } else {
            block = kGrowingBlocks + (index - kGrowingItems) / kMostItems;
            offset = (index - kGrowingItems) % kMostItems;
        }
        return *At(blocks_[block], offset);
    }

    iterator begin() const { return iterator(blocks_.data(), blocks_.data() + blocks_.size(), 0, stride_); }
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
        return iterator(block, last, index, stride_);
    }

private:
    static constexpr std::size_t kFirstItems = 16;
    static constexpr std::size_t kMostItems = 2048;
    // The blocks before the first of kMostItems, each twice the one before,
    // and the items they hold together.
    static constexpr std::size_t kGrowingBlocks = std::size_t(std::bit_width(kMostItems / kFirstItems)) - 1;
    static constexpr std::size_t kGrowingItems = kFirstItems * ((std::size_t(1) << kGrowingBlocks) - 1);
    static_assert(kGrowingItems == 2032);

    void StartBlock()
    {
        room_ = blocks_.empty() ? kFirstItems : std::min(room_ * 2, kMostItems);
        if (blocks_.size() == blocks_.capacity()) blocks_.reserve(std::max<std::size_t>(8, blocks_.size() * 2));
        auto* items = static_cast<std::byte*>(::operator new(room_ * stride_));
        blocks_.push_back({items, 0});
    }
    T* At(const Block& block, std::size_t i) const
    {
        return std::launder(reinterpret_cast<T*>(block.items + i * stride_));
    }

    std::vector<Block> blocks_;  // all full but the last
    std::size_t stride_ = sizeof(T);  // bytes from one item to the next
    std::size_t room_ = 0;      // items the last block holds
    std::size_t size_ = 0;
};

}  // namespace ado
