#include "frame/frmHelp.h"

#include "frame/ProgramNames.h"
#include "frame/ToolIcons.h"
#include "QebFunc/Twips.h"
#include "platform/WindowKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QWindow>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// A dialog-type window: the window manager keeps it above the window it is
// transient for, as help owned by a window always stood in front of it. It
// keeps the buttons of an ordinary window.
frmHelp::frmHelp(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName("frmHelp");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(kProgramTitle + " Help"));
    setWindowIcon(QIcon(ToolIcons::Logo(64)));
    resize(Twips::ToPixels(9000), Twips::ToPixels(8000));

    browser_ = new QTextBrowser(this);
    browser_->setObjectName("brwHelp");
    // Pages of the help folder open here; other addresses are not followed.
    browser_->setOpenExternalLinks(false);

    auto* back = new QPushButton("&Vorige", this);
    back->setObjectName("cmdBack");
    auto* forward = new QPushButton("V&olgende", this);
    forward->setObjectName("cmdForward");
    auto* close = new QPushButton("&Sluiten", this);
    close->setObjectName("cmdClose");
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    platform::PressOnEscape(*this, *close);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    back->setEnabled(false);
    forward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);
}

void frmHelp::ShowPage(const std::string& page, QWidget* asking)
{
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page)));
    if (QWidget* active = QApplication::activeWindow(); active && active != this) workedIn_ = active;
    KeepInFrontOf(asking);
    show();
    raise();
    activateWindow();
}

// Help asked from a modal dialog must be usable while the dialog is up: a
// window transient for the modal one is not blocked by it, and the window
// manager stacks it above. The window system reads the transient parent when
// the window is shown, so a visible help window is shown again for a new one.
void frmHelp::KeepInFrontOf(QWidget* asking)
{
    QWidget* front = QApplication::activeModalWidget();
    if (!front && asking) front = asking->window();
    if (!front || front == this) return;
    front->winId();
    winId();
    QWindow* owner = front->windowHandle();
    if (!owner || windowHandle()->transientParent() == owner) return;
    if (isVisible()) hide();
    windowHandle()->setTransientParent(owner);
}

// Closing the help gives the keyboard back to the window the user asked it
// from (a search window, say), where the window manager would pick the main
// window.
void frmHelp::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && workedIn_ && workedIn_->isVisible()) workedIn_->activateWindow();
}

std::string frmHelp::Page() const
{
    const QUrl source = browser_->source();
    return source.isLocalFile() ? source.toLocalFile().toStdString() : std::string();
}
