/*
 * Asks what to do after a data error and returns the choice as the dialog's result code.
 * BuildControls makes the widgets and ties each choice button to done, while the fourth button
 * only folds the message pane. ApplyHeight is the one place that switches the pane, and done
 * stores its state in a static member from which the next dialog starts.
 */
#include "frame/frmDataError.h"

#include "frame/DialogButton.h"
#include "platform/ui/DisplayText.h"
#include "QebFunc/Twips.h"
#include "QebFunc/UtilsWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Heights in twips that serve as the open and folded states. They are not set on the window, whose
// real size comes from the layout.
constexpr int kExpanded = 3350;
constexpr int kCollapsed = 1800;
constexpr int kWidth = 7320;
constexpr int kButtonWidth = 1365;

const char* const kExplanation =
    "Er is een fout opgetreden bij het opslaan van de gegevens. Klik op nogmaals om het opslaan "
    "nogmaals te proberen. Selecteer verversen om de eventueel gewijzigde gegevens op te halen. "
    "Kies niet opslaan om de wijzigingen ongedaan te maken.";

}  // namespace

// Zero means nothing is remembered yet, and the constructor then opens the pane.
int frmDataError::rememberedHeight_ = 0;

frmDataError::frmDataError(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmDataError");
    setWindowTitle("Gegevensfout");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BuildControls();
    // Needs the widgets from BuildControls, as it sets the button's text and the pane's
    // visibility. The size is adjusted after it and before the centring, so that the position is
    // worked out from the right size.
    ApplyHeight(rememberedHeight_ > 0 ? rememberedHeight_ : kExpanded);
    adjustSize();
    Utils::CenterScreen(*this, QApplication::activeWindow());
}

void frmDataError::BuildControls()
{
    auto* icon = new QLabel(this);
    icon->setObjectName("imgIcon");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* explanation = new QLabel(kExplanation, this);
    explanation->setObjectName("Label");
    explanation->setWordWrap(true);

    auto* cmdRetry = DialogButton("cmdRetry", "&Nogmaals", this, kButtonWidth);
    auto* cmdRefresh = DialogButton("cmdRefresh", "&Verversen", this, kButtonWidth);
    auto* cmdCancel = DialogButton("cmdCancel", "&Niet opslaan", this, kButtonWidth);
    cmdInfo_ = DialogButton("cmdInfo", ">> Melding", this, kButtonWidth);

    txtMessage_ = new QPlainTextEdit(this);
    txtMessage_->setObjectName("txtMessage");
    txtMessage_->setReadOnly(true);
    txtMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage_->setFixedHeight(Twips::ToPixels(1335));

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(explanation, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRetry);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdInfo_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(txtMessage_);
    // Makes the window follow the layout's size hint, so it shrinks or grows by itself when the
    // message pane is hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(Twips::ToPixels(kWidth));

    connect(cmdRetry, &QPushButton::clicked, this, [this] { done(deRetry); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { done(deRefresh); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { done(deCancel); });
    connect(cmdInfo_, &QPushButton::clicked, this, [this] { ToggleInfo(); });
}

void frmDataError::SetErrorMessage(const std::string& text)
{
    txtMessage_->setPlainText(ui::DisplayText(text));
}

void frmDataError::ToggleInfo()
{
    // From 3350 the button goes to 1800 and from 1800 back to 3350.
    ApplyHeight(height_ >= kExpanded ? kCollapsed : kExpanded);
}

// The message pane shows exactly when the height leaves room for it.
void frmDataError::ApplyHeight(int twips)
{
    height_ = twips;
    const bool open = height_ >= kExpanded;
    cmdInfo_->setText(open ? "<< Melding" : ">> Melding");
    txtMessage_->setVisible(open);
}

void frmDataError::done(int choice)
{
    // Each choice button ends here, so the pane's state is kept whichever choice is made.
    rememberedHeight_ = height_;
    QDialog::done(choice);
}

// The dialog closes only through its three choice buttons.
void frmDataError::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Escape with reject, which ends in done(0), a code that is none of the
    // three choices. Other keys keep their usual work.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmDataError::closeEvent(QCloseEvent* event)
{
    // Refusing the event keeps the dialog open when the window system asks it to close, for
    // instance with Alt+F4; the base class would reject the dialog instead.
    event->ignore();
}
