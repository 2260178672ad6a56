#pragma once
// One user of a program that keeps its own list of users: number, name,
// password and group. Only Users makes them.

#include <cstdint>
#include <memory>
#include <string>

class Users;

class User {
public:
    std::int32_t ID() const { return id_; }
    void SetID(std::int32_t id) { id_ = id; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& Password() const { return password_; }
    void SetPassword(const std::string& password) { password_ = password; }
    const std::string& Group() const { return group_; }
    void SetGroup(const std::string& group) { group_ = group; }

    // Whether a typed password opens this user: the typed text without the
    // blanks at either end equals the password exactly, case and all.
    bool Accepts(const std::string& typed) const;

private:
    friend class Users;
    User() = default;

    std::int32_t id_ = 0;
    std::string name_;
    std::string password_;
    std::string group_;
};

using UserPtr = std::shared_ptr<User>;
