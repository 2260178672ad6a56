#pragma once
// The logon window of a user list: pick a name, type its password. It keeps
// the user whose password was accepted; Cancel, Escape or the close box leave
// none.

#include "QebFunc/User.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class Users;

class frmLogon : public QDialog {
    Q_OBJECT

public:
    explicit frmLogon(QWidget* parent = nullptr);

    // Fills the name list with the users whose ID is 0 or more.
    void SetUsers(const Users& users);
    const Users* UsersShown() const { return users_; }
    // Chooses the user's name in the list (the last entry of exactly that
    // name); none chooses nothing.
    void SetUser(const UserPtr& user);
    const UserPtr& AcceptedUser() const { return accepted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void OnOK();
    void OnCancel();

    const Users* users_ = nullptr;
    UserPtr accepted_;
    QComboBox* lstUser_;
    QLineEdit* txtPassword_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
