#pragma once
// Field values of many rows kept in large blocks, so that reading a big
// recordset does not allocate once per row. A row's values are a fixed run
// of slots in a block; the arena ends their lives with its own.

#include "platform/ado/Variant.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ado {

// The values of one row: a run of slots owned by an arena, as many as the
// arena's row width. The width is not kept here: a large recordset holds
// millions of rows, and every one of them would repeat it.
class ValueSpan {
public:
    ValueSpan() = default;
    explicit ValueSpan(Variant* data) : data_(data) {}
    Variant& operator[](std::size_t i) { return data_[i]; }
    const Variant& operator[](std::size_t i) const { return data_[i]; }
    const Variant* data() const { return data_; }
    std::vector<Variant> Copy(std::size_t width) const { return std::vector<Variant>(data_, data_ + width); }
    // Sets the first values.size() slots.
    void Assign(const std::vector<Variant>& values);

private:
    Variant* data_ = nullptr;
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
        std::size_t used = 0;   // constructed slots
        std::size_t room = 0;  // slots it has
    };
    std::size_t width_;
    std::size_t rowsPerBlock_;  // in a full-sized block
    std::size_t rowsNext_;      // in the next block: small blocks first, so a small recordset stays small
    std::vector<Block> blocks_;
};

}  // namespace ado
