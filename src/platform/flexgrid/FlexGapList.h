#pragma once
// A list of a grid's rows that takes rows in and out near one place at the
// cost of those rows, not of the rows after them: it keeps a gap of free
// slots at the place of the last insert or removal. A run of rows put back
// one after another (an undo or a redo of a paste into a plan of a million
// rows) fills the gap and shifts the rows below once, when the gap is opened
// or moved there, not once per row. Reading an item costs one comparison
// more than a vector's.
//
// The items are small and trivially copied (the rows' pointers); the gap's
// slots hold stale copies that are never read.

#include "platform/ListRoom.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace flex {

template <typename T>
class FlexGapList {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    std::size_t size() const { return items_.size() - gapSize_; }
    bool empty() const { return size() == 0; }

    T& operator[](std::size_t at) { return items_[Slot(at)]; }
    const T& operator[](std::size_t at) const { return items_[Slot(at)]; }

    std::size_t capacity() const { return items_.capacity() - gapSize_; }
    void reserve(std::size_t count) { items_.reserve(count + gapSize_); }

    // Appending grows the list as a vector grows; a gap elsewhere moves to
    // the end and is filled first.
    void push_back(T item)
    {
        if (gapSize_ == 0) {
            items_.push_back(item);
            gapAt_ = items_.size();
            return;
        }
        insert(size(), item);
    }

    void insert(std::size_t at, T item)
    {
        if (gapSize_ == 0) OpenGap(at);
        else MoveGap(at);
        items_[gapAt_++] = item;
        --gapSize_;
    }

    void erase(std::size_t at)
    {
        MoveGap(at);
        ++gapSize_;
    }

    // Shrinks to `count` items, the gap closed; growing goes through push_back.
    void resize(std::size_t count)
    {
        MoveGap(size());
        items_.resize(std::min(count, size()));
        gapAt_ = items_.size();
        gapSize_ = 0;
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator(const FlexGapList& list, std::size_t at) : list_(&list), at_(at) {}
        const T& operator*() const { return (*list_)[at_]; }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const FlexGapList* list_;
        std::size_t at_;
    };
    const_iterator begin() const { return const_iterator(*this, 0); }
    const_iterator end() const { return const_iterator(*this, size()); }

private:
    // A gap of about one item in 256 (at least 16, at most 4,096): a paste
    // of a thousand rows into a plan of a million fills one gap; the list
    // holds at most 32 kB more.
    static constexpr std::size_t kLeastGap = 16;
    static constexpr std::size_t kMostGap = 4096;

    std::size_t Slot(std::size_t at) const { return at < gapAt_ ? at : at + gapSize_; }

    // The items from `at` on shift once, behind a new gap.
    void OpenGap(std::size_t at)
    {
        const std::size_t gap = std::clamp(size() / 256, kLeastGap, kMostGap);
        platform::MakeRoom(items_, gap);
        items_.insert(items_.begin() + std::ptrdiff_t(at), gap, T{});
        gapAt_ = at;
        gapSize_ = gap;
    }

    // The items between the gap and `at` move to the gap's other side.
    void MoveGap(std::size_t at)
    {
        const auto slot = [&](std::size_t index) { return items_.begin() + std::ptrdiff_t(index); };
        if (at < gapAt_)
            std::move_backward(slot(at), slot(gapAt_), slot(gapAt_ + gapSize_));
        else if (at > gapAt_)
            std::move(slot(gapAt_ + gapSize_), slot(at + gapSize_), slot(gapAt_));
        gapAt_ = at;
    }

    std::vector<T> items_;
    std::size_t gapAt_ = 0;
    std::size_t gapSize_ = 0;
};

}  // namespace flex
