#pragma once
// A list of users in the order they were added, each under its name; names
// compare without regard to case, so two users can never differ in case
// alone. ShowLogon lets the person at the computer pick a name and type its
// password; the list is the caller's and nothing is read or written
// elsewhere.

#include "QebFunc/User.h"

#include <string>
#include <vector>

class QWidget;

class Users {
public:
    // The new user, or none when a user of that name (in any case) is there.
    UserPtr Add(std::int32_t lID, const std::string& sName, const std::string& sPassword,
                const std::string& sGroup);

    // By position (from 1) or by name. A position outside the list raises
    // ado::Error 9, a name not in it ado::Error 5.
    UserPtr Item(int position) const;
    UserPtr Item(const std::string& name) const;

    int Count() const { return static_cast<int>(users_.size()); }
    void Remove(int position);
    void Remove(const std::string& name);
    void Clear();

    std::vector<UserPtr>::const_iterator begin() const { return users_.begin(); }
    std::vector<UserPtr>::const_iterator end() const { return users_.end(); }

    // Shows the logon window over fParent with cUser's name chosen. True when
    // a password was accepted: cUser then holds that user, else none. An
    // empty list only tells the user so.
    bool ShowLogon(QWidget* fParent, UserPtr& cUser) const;

private:
    std::size_t PositionOf(const std::string& name) const;  // npos when absent

    std::vector<UserPtr> users_;
};
