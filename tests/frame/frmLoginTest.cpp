/*
 * Exercises the name cipher, the password hashes and the logon window against a small user table.
 * A window test queues a lambda with the script before the window opens modally; the lambda then
 * types and clicks from inside that modal loop, and once the window has closed the test reads the
 * outcome from the dialog result, the settings user or the table. Those two values and the
 * registry store are process-wide, so the fixture sets them before a test and puts the store and
 * the settings user back after it.
 */
#include "frame/Global.h"
#include "frame/PasswordHash.h"
#include "frame/Registry.h"
#include "frame/clsCrypt.h"
#include "frame/frmLogin.h"
#include "QebFunc/ADO.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

class LoginTest : public ::testing::Test {
protected:
    LoginTest()
    {
        Registry::SetStoreFile(dir.filePath("Tarvo4.conf").toStdString());
        Global::SetSettingsUser({});
        Global::SetDialogResult(0);
        // The numbers 3 and 5 leave a gap, so a next number of 6 can only come from the highest
        // number, not from a count or a free place.
        AddUser(3, "Jan", "Geheim");
        AddUser(5, "Leeg", "");
    }
    ~LoginTest() override
    {
        Registry::SetStoreFile({});
        Global::SetSettingsUser("Tarvo4");
    }

    void AddUser(long id, const std::string& name, const std::string& password)
    {
        // The name goes in encoded with the default key. An empty password is stored as empty text
        // instead of a hash, which is the stored form that an empty typed password matches.
        db.Connection().Execute("INSERT INTO Gebruiker VALUES (?, ?, ?)",
                                {id, clsCrypt().Encode(name), password.empty() ? std::string() : PasswordHash::Make(password)});
    }

    // Shows the window and lets `act` work it; answers the window's result.
    int Show(const std::function<void(frmLogin&)>& act)
    {
        // Queued before ShowModal, which returns only when the window has closed. The cast relies
        // on the login window being the first one to open after this; later dialogs need their own
        // queued script.
        script.Window([&](QDialog& window) { act(static_cast<frmLogin&>(window)); });
        frmLogin login(db.Connection());
        return ui::ShowModal(login);
    }

    QTemporaryDir dir;
    TestDatabase db{{"CREATE TABLE Gebruiker (ID_Gebruiker LONG PRIMARY KEY, sNaam TEXT(50), sWachtwoord TEXT(50))"}};
    ui::Script script;
};

void Type(QDialog& window, const char* box, const QString& text)
{
    window.findChild<QLineEdit*>(box)->setText(text);
}

void OK(QDialog& window)
{
    // A click on a disabled button does nothing, so this works only once the user box holds text.
    window.findChild<QPushButton*>("cmdOK")->click();
}

void Chord(QDialog& window)
{
    // Only the release of the key is sent, and sendEvent delivers it before returning, so the mode
    // has switched by the next statement.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QApplication::sendEvent(window.findChild<QLineEdit*>("txtUser"), &release);
}

}  // namespace

TEST(clsCryptTest, EncodeAndDecodeUndoEachOther)
{
    const clsCrypt crypt("kwartel");
    const std::string encoded = crypt.Encode("abc");
    // Counted in UTF-16 units, not bytes, because a scrambled character can lie above 127 and then
    // takes more than one byte in UTF-8. Here 'a' (97) xor 'w' (119) is 22, and 255 - 22 gives
    // 233.
    ASSERT_EQ(QString::fromStdString(encoded).size(), 3);
    // The first character, scrambled with the key's second letter, comes last.
    EXPECT_EQ(QString::fromStdString(encoded).back().unicode(), 255 - ('a' ^ 'w'));
    EXPECT_EQ(crypt.Decode(encoded), "abc");
    EXPECT_EQ(crypt.Encode(crypt.Decode("Jan de Vries")), "Jan de Vries");
    EXPECT_EQ(crypt.Decode(crypt.Encode("ëlke € één")), "ëlke € één");
    EXPECT_EQ(crypt.Encode(""), "");
    // Both keys have seven letters, so the difference comes from the letters and not from the
    // length.
    EXPECT_NE(clsCrypt("anders!").Encode("abc"), encoded);
}

TEST(PasswordHashTest, SaltedAndCaseBlind)
{
    const std::string one = PasswordHash::Make("Geheim");
    EXPECT_NE(one, PasswordHash::Make("Geheim"));  // a fresh salt each time
    // The hash, salt included, has to fit the TEXT(50) password column.
    EXPECT_LE(one.size(), 50u);
    EXPECT_EQ(one.find("Geheim"), std::string::npos);
    EXPECT_TRUE(PasswordHash::Matches(one, "geHEIM"));
    EXPECT_FALSE(PasswordHash::Matches(one, "Geheim1"));
    EXPECT_FALSE(PasswordHash::Matches(one, ""));
    EXPECT_TRUE(PasswordHash::Matches("", ""));
    EXPECT_FALSE(PasswordHash::Matches("", "x"));
    EXPECT_FALSE(PasswordHash::Matches("Geheim", "Geheim"));  // a text in the clear opens nothing
}

TEST_F(LoginTest, OKFollowsTheUserBox)
{
    Show([](frmLogin& window) {
        auto* ok = window.findChild<QPushButton*>("cmdOK");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(window.findChild<QLineEdit*>("txtPassword")->isVisibleTo(&window));
        EXPECT_EQ(window.findChild<QLineEdit*>("txtPassword")->echoMode(), QLineEdit::Password);
        Type(window, "txtUser", "J");
        EXPECT_TRUE(ok->isEnabled());
        Type(window, "txtUser", "");
        EXPECT_FALSE(ok->isEnabled());
        window.findChild<QPushButton*>("cmdCancel")->click();
    });
    // Cancel reports -1 and logging on 1; closing the window leaves the 0 the fixture set.
    EXPECT_EQ(Global::DialogResult(), -1);
    EXPECT_EQ(Global::SettingsUser(), "");
}

TEST_F(LoginTest, TheRightPasswordInAnyCaseLogsOn)
{
    const int result = Show([](frmLogin& window) {
        // The blanks after the name are dropped: the settings user below reads "Jan".
        Type(window, "txtUser", "Jan  ");
        Type(window, "txtPassword", "GEHEIM");
        OK(window);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_EQ(Global::SettingsUser(), "Jan");

    Show([](frmLogin& window) {
        Type(window, "txtUser", "Leeg");
        OK(window);  // no password stored, none typed
    });
    EXPECT_EQ(Global::SettingsUser(), "Leeg");
}

TEST_F(LoginTest, RefusalsKeepTheWindowOpenEvenWithASettingsUserSet)
{
    Global::SetSettingsUser("Tarvo4");
    Show([this](frmLogin& window) {
        // Two refusals follow, each with a message box that needs an answer ready before OK is
        // clicked.
        script.Reply(ui::vbOK).Reply(ui::vbOK);
        Type(window, "txtUser", "Piet");
        Type(window, "txtPassword", "x");
        OK(window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.findChild<QLineEdit*>("txtPassword")->text(), "");
        Type(window, "txtUser", "Jan' OR '1'='1");
        OK(window);
        EXPECT_TRUE(window.isVisible());
        window.reject();  // the close box
    });
    const auto messages = script.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Geen geldige gebruiker geselecteerd!");
    EXPECT_EQ(messages[0].caption, "Aanmelden");
    EXPECT_EQ(Global::DialogResult(), 0);  // the close box sets neither
    EXPECT_EQ(Global::SettingsUser(), "Tarvo4");
}

TEST_F(LoginTest, AWrongPasswordIsRefused)
{
    Show([this](frmLogin& window) {
        script.Reply(ui::vbOK);
        Type(window, "txtUser", "Jan");
        Type(window, "txtPassword", "fout");
        OK(window);
        EXPECT_TRUE(window.isVisible());
        window.findChild<QPushButton*>("cmdCancel")->click();
    });
    EXPECT_EQ(script.Messages().at(0).text, "Het ingevoerde wachtwoord is onjuist!");
    EXPECT_EQ(Global::SettingsUser(), "");
}

TEST_F(LoginTest, MaintenanceAddsAUserWithTheNextNumberAndAHashedPassword)
{
    Show([](frmLogin& window) {
        Chord(window);
        EXPECT_TRUE(window.MaintenanceMode());
        Type(window, "txtUser", "Klaas");
        Type(window, "txtPassword", "nieuw");
        OK(window);
    });
    EXPECT_EQ(Global::SettingsUser(), "Klaas");
    auto rows = ADO::DataSet(db.Connection(), "SELECT * FROM Gebruiker WHERE ID_Gebruiker = 6");
    ASSERT_FALSE(rows->IsEOF());
    EXPECT_EQ(clsCrypt().Decode(rows->Fields("sNaam").Value().ToText()), "Klaas");
    const std::string stored = rows->Fields("sWachtwoord").Value().ToText();
    EXPECT_EQ(stored.find("nieuw"), std::string::npos);
    EXPECT_TRUE(PasswordHash::Matches(stored, "NIEUW"));
}

TEST_F(LoginTest, MaintenanceReplacesAPasswordOnlyAfterTheCurrentOne)
{
    Show([this](frmLogin& window) {
        Chord(window);
        Type(window, "txtUser", "Jan");
        Type(window, "txtPassword", "overgenomen");
        // The question for the current password opens inside the click on OK, so its script has to
        // be queued before the click.
        script.Window([](QDialog& ask) {
            ask.findChild<QLineEdit*>("txtHuidig")->setText("geraden");
            ask.accept();
        });
        script.Reply(ui::vbOK);
        OK(window);
        EXPECT_TRUE(window.isVisible());
        script.Window([](QDialog& ask) {
            ask.findChild<QLineEdit*>("txtHuidig")->setText("geheim");
            ask.accept();
        });
        OK(window);
    });
    EXPECT_EQ(script.Messages().at(0).text, "Het ingevoerde wachtwoord is onjuist!");
    EXPECT_EQ(Global::SettingsUser(), "Jan");
    // Still the two seeded users: the password was replaced in Jan's row, no row was added.
    EXPECT_EQ(ADO::TableValue(db.Connection(), "SELECT COUNT(*) AS n FROM Gebruiker", "n", 0).ToLong(), 2);
    const std::string stored = ADO::TableValue(db.Connection(), "SELECT sWachtwoord FROM Gebruiker WHERE ID_Gebruiker = 3",
                                               "sWachtwoord", "").ToText();
    EXPECT_TRUE(PasswordHash::Matches(stored, "overgenomen"));
}
