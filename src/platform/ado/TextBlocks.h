#pragma once
// Texts read into a recordset, kept many to a block, so that reading and
// dropping a large recordset does not allocate and free once per text.
//
// A text in a block is a text like any other: copies share it and count as
// its holders. The block counts the holders of all its texts (a text in it
// keeps no count of its own, which saves four bytes a text), and is freed when
// its last holder has gone and its filler has moved on, so a value copied out
// of a recordset stays valid after the recordset is gone (it then keeps its
// block, not the recordset, alive).

#include "platform/ado/Variant.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ado {

class TextBlocks {
public:
    TextBlocks() = default;
    ~TextBlocks();
    TextBlocks(TextBlocks&& other) noexcept;
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;
    TextBlocks& operator=(TextBlocks&&) = delete;

    // The text as a value kept in the current block.
    Variant Text(std::string_view text);

    // A text in `block` has gained a holder, or lost one (called by
    // Variant): the block counts the holders of all its texts.
    static void Join(std::byte* block) noexcept;
    static void Leave(std::byte* block) noexcept;

private:
    struct Block;
    void StartBlock(std::size_t first);  // `first`: bytes of the text it is started for
    void FinishBlock();

    Block* current_ = nullptr;
    std::size_t used_ = 0;      // bytes of the current block taken
    std::size_t room_ = 0;      // bytes of the current block
    std::uint32_t made_ = 0;    // texts made in the current block
    std::size_t nextBytes_ = 512;  // bytes of texts the next block holds: small first, so a small recordset stays small
};

}  // namespace ado
