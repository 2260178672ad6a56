#pragma once
// The key text of a key as clsKey::ToString writes it, made on the stack:
// the element tree looks keys up several times for every row it reads.

#include "model/clsKey.h"

#include <cstddef>
#include <string>
#include <string_view>

class KeyText {
public:
    explicit KeyText(const clsKey& key);
    std::string_view View() const { return long_.empty() ? std::string_view(text_, size_) : long_; }

private:
    char text_[48];
    std::size_t size_ = 0;
    std::string long_;
};
