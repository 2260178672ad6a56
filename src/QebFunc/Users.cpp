/*
 * Keeps users in a vector in the order they were added and finds them by a linear search on name.
 * Item and Remove turn a failed lookup into an ado::Error, while Add answers a null pointer for a
 * name already taken. ShowLogon passes the list to the logon window and takes the accepted user
 * back from it.
 */
#include "QebFunc/Users.h"

#include "QebFunc/frmLogon.h"

#include "platform/ado/Error.h"
#include "platform/ado/TextCompare.h"
#include "platform/ui/Modal.h"

namespace {

[[noreturn]] void OutOfRange()
{
    throw ado::Error(9, "Subscript buiten bereik", "Users");
}

[[noreturn]] void NoSuchName()
{
    throw ado::Error(5, "Ongeldige procedure-aanroep of ongeldig argument", "Users");
}

}  // namespace

std::size_t Users::PositionOf(const std::string& name) const
{
    for (std::size_t i = 0; i < users_.size(); ++i)
        if (ado::EqualsNoCase(users_[i]->Name(), name)) return i;
    return std::string::npos;
}

UserPtr Users::Add(std::int32_t lID, const std::string& sName, const std::string& sPassword,
                   const std::string& sGroup)
{
    if (PositionOf(sName) != std::string::npos) return nullptr;
    // User's constructor is private and open to Users as a friend, so std::make_shared could not
    // call it.
    UserPtr user(new User);
    user->SetID(lID);
    user->SetName(sName);
    user->SetPassword(sPassword);
    user->SetGroup(sGroup);
    // List and caller share one object, so a change made through the returned pointer shows in the
    // list too.
    users_.push_back(user);
    return user;
}

UserPtr Users::Item(int position) const
{
    // Positions run from 1 to Count(), so position 1 is element 0 of the vector.
    if (position < 1 || position > Count()) OutOfRange();
    return users_[static_cast<std::size_t>(position - 1)];
}

UserPtr Users::Item(const std::string& name) const
{
    const std::size_t at = PositionOf(name);
    if (at == std::string::npos) NoSuchName();
    return users_[at];
}

void Users::Remove(int position)
{
    if (position < 1 || position > Count()) OutOfRange();
    users_.erase(users_.begin() + (position - 1));
}

void Users::Remove(const std::string& name)
{
    const std::size_t at = PositionOf(name);
    if (at == std::string::npos) NoSuchName();
    users_.erase(users_.begin() + static_cast<std::ptrdiff_t>(at));
}

void Users::Clear()
{
    while (Count() > 0) Remove(1);
}

bool Users::ShowLogon(QWidget* fParent, UserPtr& cUser) const
{
    if (users_.empty()) {
        ui::MsgBox("Er zijn geen gebruikers gedefinieerd!", ui::vbCritical, "Aanmelden");
        cUser.reset();
        return false;
    }
    frmLogon logon(fParent);
    logon.SetUsers(*this);
    logon.SetUser(cUser);
    ui::ShowModal(logon);
    // Replaces the caller's user even when none was accepted; the earlier choice is then gone.
    cUser = logon.AcceptedUser();
    return cUser != nullptr;
}
