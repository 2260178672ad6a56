#pragma once
// Field values of many rows kept in large blocks, so that reading a big
// recordset does not allocate once per row. A row's values are a fixed run
// of slots in a block; the arena ends their lives with its own.

#include "platform/ado/Variant.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ado {

// The values of one row: a run of slots owned by an arena.
class ValueSpan {
public:
    ValueSpan() = default;
    ValueSpan(Variant* data, std::size_t size) : data_(data), size_(size) {}
    Variant& operator[](std::size_t i) { return data_[i]; }
    const Variant& operator[](std::size_t i) const { return data_[i]; }
    std::size_t size() const { return size_; }
    Variant* begin() { return data_; }
    Variant* end() { return data_ + size_; }
    const Variant* begin() const { return data_; }
    const Variant* end() const { return data_ + size_; }
    const Variant* data() const { return data_; }
    std::vector<Variant> Copy() const { return std::vector<Variant>(begin(), end()); }
    void Assign(const std::vector<Variant>& values);

private:
    Variant* data_ = nullptr;
    std::size_t size_ = 0;
};

class ValueArena {
public:
    explicit ValueArena(std::size_t rowWidth);
    ~ValueArena();
    ValueArena(const ValueArena&) = delete;
    ValueArena& operator=(const ValueArena&) = delete;

    // Raw slots for one row; the caller constructs every slot at once.
    Variant* Reserve();
    std::size_t RowWidth() const { return width_; }

private:
    struct Block {
        std::unique_ptr<std::byte[]> storage;
        std::size_t used = 0;  // constructed slots
    };
    std::size_t width_;
    std::size_t rowsPerBlock_;
    std::vector<Block> blocks_;
};

}  // namespace ado
