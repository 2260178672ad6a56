#pragma once
// The action rows of a view's element grid as the years grid's build finds
// them: every row of the grid is asked whether its key names an action.

#include <optional>
#include <string_view>

class ActionRowKeys {
public:
    // The ID of the action a row key names (one that starts with the
    // action's code), as clsKey reads it: the usual form, the code and two
    // numbers of plain digits, is read here, any other by clsKey. Nothing
    // when the key names no action.
    static std::optional<long> IdOf(std::string_view key, std::string_view code);
};
