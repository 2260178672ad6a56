#pragma once
// The login window: a user name and password checked against the table
// Gebruiker of the program database; a successful login makes that user the
// settings user. Names are kept scrambled (clsCrypt), passwords as salted
// hashes (PasswordHash). A hidden key chord (Shift+Ctrl+Alt+F12) switches on
// the user-maintenance mode, in which OK first adds the user, or gives an
// existing user a new password once its current one has been given.
// Nothing in the program opens it; a caller shows it modal through
// ui::ShowModal and reads Global::DialogResult() and Global::SettingsUser().

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ado {
class Connection;
}

class frmLogin : public QDialog {
    Q_OBJECT

public:
    explicit frmLogin(ado::Connection& programDatabase, QWidget* parent = nullptr);

    void SetUser(const std::string& name);
    bool MaintenanceMode() const { return maintenance_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void OnUserChanged();
    void OnOK();
    void OnCancel();
    // Adds the user or replaces its password; false when the user did not
    // prove the current password of an existing name.
    bool MaintainUser(const std::string& name, const std::string& password);
    // Checks the password; true when the user is logged in.
    bool LogIn(const std::string& name, const std::string& password);

    ado::Connection& database_;
    bool maintenance_ = false;
    QLineEdit* txtUser_;
    QLineEdit* txtPassword_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
