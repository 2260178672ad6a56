#pragma once
// The print styles of one report definition, each under its key ("1" for the
// page header, "NIV_03" for a level); keys compare without regard to case, as
// the report has always looked them up.

#include "RapportDef/cAfdrFont.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class StijlCollectie {
public:
    // Raises an error when the key is already taken.
    void Add(const std::string& key, const cAfdrFont& font);
    // Raises an error when there is no style under the key.
    const cAfdrFont& Item(const std::string& key) const;
    bool Exists(const std::string& key) const;
    long Count() const { return long(items_.size()); }
    // The keys in the order the styles were added.
    std::vector<std::string> Keys() const;

private:
    std::vector<std::pair<std::string, cAfdrFont>> items_;
    std::unordered_map<std::string, std::size_t> index_;  // folded key -> place
};
