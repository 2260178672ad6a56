#pragma once
// A column name as the copy buffer and the undo list keep it in each of their
// records: one shared text per name for the whole program. A paste of a
// thousand rows keeps thousands of records that all name the same few dozen
// columns; a text of its own in each entry would cost them more than their
// values do.

#include <string>
#include <string_view>

class FieldName {
public:
    explicit FieldName(std::string_view name);
    const std::string& Text() const { return *text_; }
    bool operator==(std::string_view name) const { return *text_ == name; }

private:
    const std::string* text_;  // lives as long as the program
};
