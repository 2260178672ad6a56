/*
 * Asks for a user and a password and keeps the user whose password was accepted. SetUsers must
 * come first, as it fills the list that SetUser selects from and that OnOK looks the user up in.
 * The dialog holds only a pointer to the Users collection, which must therefore outlive its use
 * here. A failed check leaves the dialog open for another try.
 */
#include "QebFunc/frmLogon.h"

#include "QebFunc/Twips.h"
#include "QebFunc/Users.h"
#include "QebFunc/UtilsWindows.h"

#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

const char* const kCaption = "Aanmelden";

QRect TwipRect(int left, int top, int width, int height)
{
    return {Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width), Twips::ToPixels(height)};
}

QLabel* RightLabel(QWidget* parent, const char* text, const QRect& place)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(place);
    return label;
}

}  // namespace

frmLogon::frmLogon(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmLogon");
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(Twips::ToPixels(4635), Twips::ToPixels(1560));
    BuildControls();
    // Comes after setFixedSize, since centring uses the size of the dialog.
    Utils::CenterScreen(*this);
}

void frmLogon::BuildControls()
{
    auto* picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    picIcon->setGeometry(TwipRect(270, 210, 585, 525));

    RightLabel(this, "Gebruiker:", TwipRect(1005, 150, 1080, 270));
    lstUser_ = new QComboBox(this);
    lstUser_->setObjectName("lstUser");
    lstUser_->setEditable(false);
    lstUser_->setGeometry(TwipRect(2190, 90, 2325, 315));

    RightLabel(this, "Wachtwoord:", TwipRect(1005, 570, 1080, 270));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName("txtPassword");
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtPassword_->setMaxLength(25);
    txtPassword_->setGeometry(TwipRect(2190, 525, 2325, 315));
    txtPassword_->installEventFilter(this);

    auto* picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons");
    // The buttons are placed relative to this strip, which fills the bottom of the dialog: 1005 +
    // 555 = 1560, its full height.
    picButtons->setGeometry(TwipRect(0, 1005, 4635, 555));
    cmdOK_ = new QPushButton(tr("&Ok"), picButtons);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setGeometry(TwipRect(660, 60, 1575, 345));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(tr("&Annuleren"), picButtons);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setGeometry(TwipRect(2400, 60, 1575, 345));

    setTabOrder(lstUser_, txtPassword_);
    setTabOrder(txtPassword_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    // A password typed for one user is not carried over to the next one chosen.
    connect(lstUser_, &QComboBox::currentIndexChanged, txtPassword_, &QLineEdit::clear);
    connect(cmdOK_, &QPushButton::clicked, this, &frmLogon::OnOK);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLogon::OnCancel);
}

// The zero timer delays the selection until the current event has been handled; a mouse press
// would otherwise place the cursor and undo it. The event itself is passed on as usual.
bool frmLogon::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the password box selects what it holds, also after a click.
    if (watched == txtPassword_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtPassword_, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmLogon::SetUsers(const Users& users)
{
    users_ = &users;
    accepted_.reset();
    lstUser_->clear();
    for (int i = 1; i <= users.Count(); ++i) {
        const UserPtr user = users.Item(i);
        // The position in users is stored with the entry because users with a negative ID are left
        // out: if the first is skipped, row 0 holds position 2. OnOK relies on these positions
        // still being valid.
        if (user->ID() >= 0) lstUser_->addItem(QString::fromStdString(user->Name()), i);
    }
    // A combo box selects the first entry added to it by itself; this undoes that, so a user has
    // to be chosen.
    lstUser_->setCurrentIndex(-1);
}

void frmLogon::SetUser(const UserPtr& user)
{
    if (!user) return;
    const QString name = QString::fromStdString(user->Name());
    // A name that is not in the list leaves the selection as it was.
    for (int i = 0; i < lstUser_->count(); ++i)
        if (lstUser_->itemText(i) == name) lstUser_->setCurrentIndex(i);
}

void frmLogon::OnOK()
{
    if (lstUser_->currentIndex() < 0 || !users_) {
        ui::MsgBox("Geen geldige gebruiker geselecteerd!!", ui::vbCritical, kCaption);
        return;
    }
    const UserPtr user = users_->Item(lstUser_->currentData().toInt());
    if (!user->Accepts(txtPassword_->text().toStdString())) {
        ui::MsgBox("Het ingevoerde wachtwoord is onjuist!", ui::vbCritical, kCaption);
        txtPassword_->setFocus();
        txtPassword_->selectAll();
        return;
    }
    // Set before accept(), so the user is already known when the dialog closes.
    accepted_ = user;
    txtPassword_->clear();  // the typed password is not kept once it has served
    accept();
}

void frmLogon::OnCancel()
{
    // Forgets a user accepted earlier, so that a cancelled logon leaves none behind.
    accepted_.reset();
    txtPassword_->clear();
    reject();
}
