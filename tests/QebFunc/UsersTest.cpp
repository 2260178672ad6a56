/*
 * Covers the list of users and the logon window built on it. The window is modal, so a test queues
 * a function in the script beforehand; it runs while ShowLogon waits and works the real controls
 * by their object names. ShowLogon answers true or false and passes the user through its second
 * argument, which preselects a name on the way in and holds the result on the way out.
 */
#include "QebFunc/Users.h"
#include "platform/ado/Error.h"
#include "platform/ui/Script.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

Users Staff()
{
    // The three cover the cases the window must tell apart: a normal password, a negative ID that
    // stays out of the list, and an empty password.
    Users users;
    users.Add(1, "Jan", "Geheim", "beheer");
    users.Add(-1, "Systeem", "x", "");
    users.Add(2, "Piet", "", "planning");
    return users;
}

QStringList Names(QDialog& window)
{
    auto* list = window.findChild<QComboBox*>("lstUser");
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    return names;
}

void Choose(QDialog& window, const QString& name)
{
    auto* list = window.findChild<QComboBox*>("lstUser");
    // An unknown name gives -1 from findText, which clears the selection instead of failing.
    list->setCurrentIndex(list->findText(name));
}

void TypeAndOK(QDialog& window, const QString& password)
{
    window.findChild<QLineEdit*>("txtPassword")->setText(password);
    window.findChild<QPushButton*>("cmdOK")->click();
}

}  // namespace

TEST(UsersTest, NamesAreKeysWithoutRegardToCase)
{
    Users users;
    const UserPtr jan = users.Add(1, "Jan", "pw", "g");
    ASSERT_TRUE(jan);
    // A name that is already taken gives an empty pointer rather than an error, and the first user
    // stays as it was.
    EXPECT_FALSE(users.Add(2, "JAN", "other", "g"));
    EXPECT_EQ(users.Count(), 1);
    EXPECT_EQ(users.Item("jan"), jan);
    EXPECT_EQ(users.Item(1)->Password(), "pw");
    EXPECT_THROW(users.Item(2), ado::Error);
    EXPECT_THROW(users.Item("piet"), ado::Error);
    EXPECT_THROW(users.Remove("piet"), ado::Error);

    users.Add(2, "Piet", "", "");
    users.Add(3, "Klaas", "", "");
    users.Remove("PIET");
    std::vector<std::string> left;
    for (const UserPtr& user : users) left.push_back(user->Name());
    EXPECT_EQ(left, (std::vector<std::string>{"Jan", "Klaas"}));
    users.Clear();
    EXPECT_EQ(users.Count(), 0);
}

TEST(UsersTest, AnEmptyListOnlySaysSo)
{
    Users users;
    ui::Script script;
    script.Reply(ui::vbOK);
    // Starting with a user filled in shows that ShowLogon clears it when there is nobody to
    // choose.
    UserPtr chosen = Staff().Item(1);
    EXPECT_FALSE(users.ShowLogon(nullptr, chosen));
    EXPECT_FALSE(chosen);
    EXPECT_EQ(script.Messages().at(0).text, "Er zijn geen gebruikers gedefinieerd!");
    EXPECT_EQ(script.Messages().at(0).caption, "Aanmelden");
}

TEST(UsersTest, TheRightPasswordLogsOnTheChosenUser)
{
    Users users = Staff();
    UserPtr chosen = users.Item("Piet");
    ui::Script script;
    script.Window([](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), "Aanmelden");
        EXPECT_EQ(Names(window), (QStringList{"Jan", "Piet"}));  // a negative ID is not offered
        EXPECT_EQ(window.findChild<QComboBox*>("lstUser")->currentText(), "Piet");
        Choose(window, "Jan");
        // Blanks around the typed password are dropped, so this matches the stored "Geheim".
        TypeAndOK(window, "  Geheim ");
    });
    EXPECT_TRUE(users.ShowLogon(nullptr, chosen));
    EXPECT_EQ(chosen, users.Item("Jan"));
    EXPECT_EQ(script.Pending(), 0u);
}

TEST(UsersTest, RefusalsKeepTheWindowOpenUntilCancel)
{
    Users users = Staff();
    users.Add(4, "Spatie", "met ", "");
    UserPtr chosen;
    ui::Script script;
    // The window comes first in the queue, and the three replies answer the messages that its
    // refused attempts bring up while it is still open.
    script
        .Window([](QDialog& window) {
            // Without a user passed in, nothing is preselected, so the first OK fails on the name
            // before any password is compared.
            EXPECT_EQ(window.findChild<QComboBox*>("lstUser")->currentIndex(), -1);
            TypeAndOK(window, "Geheim");
            Choose(window, "Jan");
            TypeAndOK(window, "GEHEIM");  // case counts
            EXPECT_TRUE(window.isVisible());
            Choose(window, "Spatie");
            // The typed text is trimmed to "met" and then compared with the stored "met ", which
            // keeps its blank.
            TypeAndOK(window, "met ");  // a stored trailing blank can never be typed
            EXPECT_TRUE(window.isVisible());
            window.findChild<QPushButton*>("cmdCancel")->click();
        })
        .Reply(ui::vbOK)
        .Reply(ui::vbOK)
        .Reply(ui::vbOK);
    EXPECT_FALSE(users.ShowLogon(nullptr, chosen));
    EXPECT_FALSE(chosen);
    const auto messages = script.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "Geen geldige gebruiker geselecteerd!!");
    EXPECT_EQ(messages[1].text, "Het ingevoerde wachtwoord is onjuist!");
    EXPECT_EQ(messages[2].text, "Het ingevoerde wachtwoord is onjuist!");
}

TEST(UsersTest, AnEmptyPasswordAndChangingTheNameEmptiesTheBox)
{
    Users users = Staff();
    UserPtr chosen;
    ui::Script script;
    script.Window([](QDialog& window) {
        auto* password = window.findChild<QLineEdit*>("txtPassword");
        Choose(window, "Jan");
        password->setText("iets");
        // Changing the name has to wipe "iets"; if it stayed, Piet's empty password would not
        // match and the logon would be refused.
        Choose(window, "Piet");
        EXPECT_EQ(password->text(), "");
        window.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_TRUE(users.ShowLogon(nullptr, chosen));
    EXPECT_EQ(chosen->Name(), "Piet");

    // At this point chosen still holds Piet from the logon above, so the last check shows that
    // closing the window resets it.
    script.Window(0);  // the close box
    EXPECT_FALSE(users.ShowLogon(nullptr, chosen));
    EXPECT_FALSE(chosen);
}
