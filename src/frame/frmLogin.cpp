/*
 * Checks a typed name and password against the user table and leaves the outcome in Global. OnOK
 * trims and encodes the name, lets MaintainUser store a password first when the maintenance mode
 * is on, and then sends the same pair through LogIn, which decides whether the dialog closes. Both
 * look the user up through UserRow, and a false answer from either leaves the dialog open. Result
 * 1 stands for a login, -1 for the cancel button.
 */
#include "frame/frmLogin.h"

#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/PasswordHash.h"
#include "frame/clsCrypt.h"
#include "QebFunc/ADO.h"
#include "QebFunc/Twips.h"
#include "QebFunc/UtilsText.h"
#include "QebFunc/UtilsWindows.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Modal.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kCaption = "Aanmelden";
const char* const kSelectUser = "SELECT * FROM Gebruiker WHERE Gebruiker.sNaam = ?";

QRect TwipRect(int left, int top, int width, int height)
{
    return {Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width), Twips::ToPixels(height)};
}

QLineEdit* Box(QWidget* parent, const char* name, const QRect& place)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(25);
    box->setGeometry(place);
    return box;
}

QLabel* RightLabel(QWidget* parent, const char* name, const char* text, const QRect& place)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(place);
    return label;
}

// The name must come in encoded, as sNaam holds it, and is bound to the ? of the query, so quotes
// in it cannot change the SQL. An unknown name gives a recordset at EOF. Pass adLockOptimistic to
// write to the row, adLockReadOnly just to look.
ado::RecordsetPtr UserRow(ado::Connection& database, const std::string& name, ado::LockTypeEnum lock)
{
    auto rows = std::make_shared<ado::Recordset>();
    rows->Open(kSelectUser, database, ado::adOpenStatic, lock, ado::adCmdText, {name});
    return rows;
}

// Asks for the current password of a user whose password is to be replaced;
// none when the user cancels. The text is never shown.
std::optional<std::string> AskCurrentPassword(QWidget* parent)
{
    QDialog ask(parent);
    ask.setObjectName("frmHuidigWachtwoord");
    ask.setWindowTitle(QString::fromUtf8(kCaption));
    auto* layout = new QVBoxLayout(&ask);
    layout->addWidget(new QLabel(QStringLiteral("Huidig wachtwoord:"), &ask));
    auto* box = new QLineEdit(&ask);
    box->setObjectName("txtHuidig");
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(25);
    layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    layout->addWidget(buttons);
    // Closing the window counts as a cancel too. An empty entry confirmed with OK does not: it
    // comes back as an empty text and is checked like any other.
    if (ui::ShowModal(ask) != QDialog::Accepted) return std::nullopt;
    return box->text().toStdString();
}

}  // namespace

// Only a reference to the database is kept, so the connection must outlive the dialog.
// BuildControls has to come before the guarded part, which uses cmdOK_.
frmLogin::frmLogin(ado::Connection& programDatabase, QWidget* parent) : QDialog(parent), database_(programDatabase)
{
    setObjectName("frmLogin");
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(Twips::ToPixels(4635), Twips::ToPixels(2040));
    BuildControls();
    Guard("frmLogin.Form_Load").Run([&] {
        Utils::CenterScreen(*this);
        cmdOK_->setEnabled(false);
    });
}

void frmLogin::BuildControls()
{
    auto* picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    picIcon->setGeometry(TwipRect(270, 210, 585, 525));
    RightLabel(this, "lblLabels0", "Gebruiker:", TwipRect(1005, 150, 1080, 270));
    txtUser_ = Box(this, "txtUser", TwipRect(2190, 90, 2325, 315));
    // Shown: without a password box no password could ever be checked.
    RightLabel(this, "lblLabels1", "Wachtwoord:", TwipRect(1005, 570, 1080, 270));
    txtPassword_ = Box(this, "txtPassword", TwipRect(2190, 525, 2325, 315));
    txtPassword_->setEchoMode(QLineEdit::Password);

    auto* picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons");
    // The strip fills the bottom of the dialog: 2040 is the height given to setFixedSize, so it
    // starts at 2040 - 555 = 1485 twips.
    picButtons->setGeometry(TwipRect(0, 2040 - 555, 4635, 555));
    cmdOK_ = new QPushButton(tr("&Ok"), picButtons);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setGeometry(TwipRect(660, 60, 1575, 345));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(tr("&Annuleren"), picButtons);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setGeometry(TwipRect(2400, 60, 1575, 345));

    // A key event goes first to the child that has the focus, so the filter sits on all four;
    // otherwise the key chord would depend on where the user is.
    for (QWidget* child : {static_cast<QWidget*>(txtUser_), static_cast<QWidget*>(txtPassword_),
                           static_cast<QWidget*>(cmdOK_), static_cast<QWidget*>(cmdCancel_)})
        child->installEventFilter(this);
    connect(txtUser_, &QLineEdit::textChanged, this, &frmLogin::OnUserChanged);
    connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::OnOK);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLogin::OnCancel);
}

void frmLogin::SetUser(const std::string& name)
{
    // Takes the plain name, not the encoded one. A changed text emits textChanged, through which
    // OnUserChanged switches the OK button.
    txtUser_->setText(QString::fromStdString(name));
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == txtUser_ || watched == txtPassword_)) {
        auto* box = static_cast<QLineEdit*>(watched);
        const char* context = watched == txtUser_ ? "frmLogin.txtUser_GotFocus" : "frmLogin.txtPassword_GotFocus";
        // Selecting waits until the events at hand are done, because the mouse press that gives
        // the focus would otherwise place the cursor and undo the selection.
        Guard(context).Run([&] { QTimer::singleShot(0, box, &QLineEdit::selectAll); });
    } else if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto chord = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        // Acts on the release of F12 while the other three keys are still down. The mask leaves
        // further modifiers, such as the keypad's, out of account; the same chord again switches
        // the mode off.
        if (key->key() == Qt::Key_F12 && (key->modifiers() & chord) == chord) maintenance_ = !maintenance_;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::OnUserChanged()
{
    Guard("frmLogin.txtUser_Change").Run([&] { cmdOK_->setEnabled(!txtUser_->text().isEmpty()); });
}

void frmLogin::OnCancel()
{
    Guard("frmLogin.cmdCancel_Click").Run([&] {
        Global::SetSettingsUser({});
        Global::SetDialogResult(-1);
        txtPassword_->clear();
        reject();
    });
}

void frmLogin::OnOK()
{
    Guard guard("frmLogin.cmdOK_Click");
    guard.Run([&] {
        // The name is trimmed before it is scrambled, so that the stored name
        // always reads back as the name typed.
        const std::string name = clsCrypt().Encode(Utils::TrimBlanks(txtUser_->text().toStdString()));
        const std::string password = txtPassword_->text().toStdString();
        // Maintenance runs first, so that LogIn finds the row just stored and a new user passes
        // the same check as an existing one.
        if (maintenance_ && !MaintainUser(name, password)) return;
        if (!LogIn(name, password)) return;
        txtPassword_->clear();
        Global::SetDialogResult(1);
        accept();
    });
}

bool frmLogin::MaintainUser(const std::string& name, const std::string& password)
{
    ado::RecordsetPtr rows = UserRow(database_, name, ado::adLockOptimistic);
    if (rows->IsEOF()) {
        const long last = ADO::TableValue(database_, "SELECT MAX(ID_Gebruiker) AS Maximum FROM Gebruiker ",
                                          "Maximum", 0).ToLong();
        rows->AddNew();
        // With 7 as the highest number the new row gets 8. The row reaches the table only with the
        // Update below, which also carries the password hash.
        rows->Fields("ID_Gebruiker").SetValue(last + 1);
        rows->Fields("sNaam").SetValue(name);
    } else {
        // Whoever knows the chord may not take over another user: the
        // current password comes first.
        const std::string stored = ADO::CheckNull(rows->Fields("sWachtwoord"), std::string()).ToText();
        // Asked before any field is set, so a cancel or a wrong password leaves the row as it was.
        const auto current = AskCurrentPassword(this);
        if (!current) return false;
        if (!PasswordHash::Matches(stored, *current)) {
            ui::MsgBox("Het ingevoerde wachtwoord is onjuist!", ui::vbCritical, kCaption);
            txtPassword_->setFocus();
            return false;
        }
    }
    // Both branches meet here: the new row and the existing one get a hash of the typed password,
    // not its text.
    rows->Fields("sWachtwoord").SetValue(PasswordHash::Make(password));
    rows->Update();
    rows->Close();
    return true;
}

bool frmLogin::LogIn(const std::string& name, const std::string& password)
{
    ado::RecordsetPtr rows = UserRow(database_, name, ado::adLockReadOnly);
    bool loggedIn = false;
    if (rows->IsEOF()) {
        ui::MsgBox("Geen geldige gebruiker geselecteerd!", ui::vbCritical, kCaption);
        txtUser_->setFocus();
        txtPassword_->clear();
    } else if (!PasswordHash::Matches(ADO::CheckNull(rows->Fields("sWachtwoord"), std::string()).ToText(), password)) {
        ui::MsgBox("Het ingevoerde wachtwoord is onjuist!", ui::vbCritical, kCaption);
        txtPassword_->setFocus();
        txtPassword_->selectAll();
    } else {
        // The settings user is kept in readable form, so the encoded name is turned back first.
        Global::SetSettingsUser(clsCrypt().Decode(name));
        loggedIn = true;
    }
    rows->Close();
    return loggedIn;
}
