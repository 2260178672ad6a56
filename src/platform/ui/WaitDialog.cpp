/*
 * Builds a small modal window with a text and a cancel button, and polls a condition on a timer
 * while it is visible. Showing it starts both the clock and the timer; each tick then either ends
 * the dialog or leaves it waiting.
 */
#include "platform/ui/WaitDialog.h"

#include "platform/ui/DisplayText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

WaitDialog::WaitDialog(const std::string& text, const std::string& caption, std::function<bool()> ready,
                       std::chrono::milliseconds limit)
    : ready_(std::move(ready)), limit_(limit)
{
    setObjectName("WaitDialog");
    setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(DisplayText(text), this);
    label->setObjectName("WaitText");
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    poll_.setInterval(std::chrono::milliseconds(50));
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
}

void WaitDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The limit runs from the moment of showing, not from construction, and starts afresh with
    // each show event.
    shown_.start();
    poll_.start();
}

void WaitDialog::Poll()
{
    // After a cancel the first tick still to come stops the timer.
    if (!isVisible()) return poll_.stop();
    // Asked before the limit, so readiness wins when both hold on one tick. An empty `ready_`
    // waits for the limit or a cancel.
    if (ready_ && ready_()) {
        poll_.stop();
        return accept();
    }
    if (shown_.elapsed() >= limit_.count()) {
        poll_.stop();
        done(kTimedOut);
    }
}

}  // namespace ui
