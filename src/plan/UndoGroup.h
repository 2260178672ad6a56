#pragma once
// Keeps an undo group of a plan open for as long as it lives, so that every
// way out of a command closes it.

#include "plan/clsPlan.h"

#include <string>

class UndoGroup {
public:
    UndoGroup(clsPlan& plan, const std::string& actionText) : plan_(plan) { plan_.BeginUndoGroup(actionText); }
    ~UndoGroup() { plan_.EndUndoGroup(); }
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

private:
    clsPlan& plan_;
};
