/*
 * Reports an error in a named function and lets the user try again, leave the function or end the
 * program. The choice comes back as the dialog's result code; acting on it is left to the caller.
 * After construction, SetModule fills in the function's name and SetErrorMessage the details,
 * which also enables the button that folds the message pane. The pane's state passes from one
 * dialog to the next through a static member that done writes.
 */
#include "frame/frmError.h"

#include "frame/DialogButton.h"
#include "platform/ui/DisplayText.h"
#include "QebFunc/Twips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Nominal heights in twips. The fold limit must stay between the two: 2000 is not above 2100, so
// the pane is folded, while 3350 is above it, so the pane is open. Otherwise ToggleInfo could no
// longer switch between them.
constexpr int kExpanded = 3350;
constexpr int kCollapsed = 2000;
constexpr int kFoldLimit = 2100;  // above it the message pane is open
constexpr int kWidth = 7320;
constexpr int kButtonWidth = 1365;

const char* const kExplanation =
    "Klik op 'Nogmaals' om het nogmaals te proberen. Selecteer 'Functie verlaten' om de functie "
    "die de fout genereerde over te slaan. Dit kan echter wel tot onverwachte resultaten leiden. "
    "Selecteer 'Prog. beëindigen' om het programma af te sluiten.";

}  // namespace

// Shared by all dialogs of this class while the program runs; zero means none has been closed yet.
int frmError::rememberedHeight_ = 0;

frmError::frmError(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmError");
    setWindowTitle("Fout");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BuildControls();
    // Load step: the pane opens as the previous error's dialog was closed.
    height_ = rememberedHeight_ > 0 ? rememberedHeight_ : kExpanded;
    // Comes after BuildControls, because it works on the button and the pane made there.
    ApplyHeight(height_);
    // There is nothing to unfold until SetErrorMessage brings a text that is not empty.
    cmdInfo_->setEnabled(false);
    // Sets the result for the time before a choice; done replaces it with the code of the button
    // pressed.
    setResult(ecNone);
}

void frmError::BuildControls()
{
    auto* icon = new QLabel(this);
    icon->setObjectName("imgIcon");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);

    labModule_ = new QLabel(this);
    labModule_->setObjectName("labModule");
    // The text holds an ë, so its bytes are read explicitly as UTF-8.
    auto* explanation = new QLabel(QString::fromUtf8(kExplanation), this);
    explanation->setObjectName("Label");
    explanation->setWordWrap(true);

    cmdRetry_ = DialogButton("cmdRetry", "&Nogmaals", this, kButtonWidth);
    cmdRetry_->setDefault(true);  // Enter tries again
    cmdExitProc_ = DialogButton("cmdExitProc", "&Functie verlaten", this, kButtonWidth);
    cmdExitApp_ = DialogButton("cmdExitApp", "&Prog. beëindigen", this, kButtonWidth);
    cmdInfo_ = DialogButton("cmdInfo", ">> Melding", this, kButtonWidth);

    txtMessage_ = new QPlainTextEdit(this);
    txtMessage_->setObjectName("txtMessage");
    txtMessage_->setReadOnly(true);
    txtMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage_->setFixedHeight(Twips::ToPixels(1185));

    auto* texts = new QVBoxLayout;
    texts->addWidget(labModule_);
    texts->addWidget(explanation);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRetry_);
    buttons->addWidget(cmdExitProc_);
    buttons->addWidget(cmdExitApp_);
    buttons->addStretch();
    buttons->addWidget(cmdInfo_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(txtMessage_);
    // The window takes its size from the layout, so hiding the message pane also makes the dialog
    // lower.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(Twips::ToPixels(kWidth));

    connect(cmdRetry_, &QPushButton::clicked, this, [this] { done(ecRetry); });
    connect(cmdExitProc_, &QPushButton::clicked, this, [this] { done(ecExitProc); });
    connect(cmdExitApp_, &QPushButton::clicked, this, [this] { done(ecExitApp); });
    // The only button that does not call done, so the dialog stays open.
    connect(cmdInfo_, &QPushButton::clicked, this, [this] { ToggleInfo(); });
}

void frmError::SetModule(const std::string& context)
{
    labModule_->setText("Er is een fout opgetreden in de functie '" + QString::fromStdString(context) + "'");
}

void frmError::SetErrorMessage(const std::string& text)
{
    txtMessage_->setPlainText(ui::DisplayText(text));
    // An empty text disables the button again. Only the button follows the text; whether the pane
    // is open does not change here.
    cmdInfo_->setEnabled(!text.empty());
}

void frmError::ToggleInfo()
{
    // Uses the same limit as ApplyHeight, so the button always turns the state its caption shows
    // into the other one.
    ApplyHeight(height_ > kFoldLimit ? kCollapsed : kExpanded);
}

// The message pane shows exactly when the height leaves room for it.
void frmError::ApplyHeight(int twips)
{
    height_ = twips;
    const bool open = height_ > kFoldLimit;
    cmdInfo_->setText(open ? "<< Melding" : ">> Melding");
    txtMessage_->setVisible(open);
}

void frmError::done(int choice)
{
    // Stored on closing and not on each toggle, so the next dialog gets the state in which this
    // one was left.
    rememberedHeight_ = height_;
    QDialog::done(choice);
}

// Without a close box the dialog only closes through its choice buttons.
void frmError::keyPressEvent(QKeyEvent* event)
{
    // Passed on to QDialog, Escape would reject the dialog and close it without a choice. Enter
    // still reaches the base class, which presses the default button.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
