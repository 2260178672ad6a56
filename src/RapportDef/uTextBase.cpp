#include "RapportDef/uTextBase.h"

#include "QebCntrl/NumberText.h"
#include "RapportDef/RapportTwips.h"
#include "platform/WindowKeys.h"

#include <QFocusEvent>
#include <QKeyEvent>

uTextBase::uTextBase(QWidget* parent, int widthTwips, int heightTwips)
    : QWidget(parent),
      box_(new QLineEdit(this)),
      binding_([this] { return box_->text(); }, [this](const QString& text) { box_->setText(text); })
{
    const int height = RapportTwips::ToPixelsY(heightTwips);
    box_->setGeometry(0, 0, RapportTwips::ToPixelsX(widthTwips), height);
    setFixedHeight(height);
    resize(RapportTwips::ToPixelsX(widthTwips), height);
    setFocusProxy(box_);
    setFocusPolicy(box_->focusPolicy());
    box_->installEventFilter(this);
}

// The box outlives this part of the control while the widget is taken down.
uTextBase::~uTextBase() { box_->removeEventFilter(this); }

bool uTextBase::HandleKey(QKeyEvent&) { return false; }

void uTextBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    box_->setGeometry(0, 0, width(), box_->height());
}

bool uTextBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Escape is the window's (Annuleren), never a character of the box.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return false;
            return HandleKey(*static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn: textOnEntry_ = box_->text(); break;
        case QEvent::FocusOut: Leave(static_cast<QFocusEvent*>(event)->reason()); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void uTextBase::Leave(Qt::FocusReason reason)
{
    // Another window or a menu taking the focus does not leave the box; a
    // hidden or disabled box cannot keep the focus, so it is not asked.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return;
    if (leaving_ || !box_->isVisible() || !box_->isEnabled()) return;
    // Left for Annuleren: what was typed goes unchecked, as the window's
    // other values go back.
    if (platform::LeavingForCancel(*box_)) {
        box_->setText(textOnEntry_);
        return;
    }
    leaving_ = true;
    const bool accepted = CheckLeaving();
    WriteWhenChanged();
    leaving_ = false;
    if (!accepted) box_->setFocus(Qt::OtherFocusReason);
}

void uTextBase::WriteWhenChanged()
{
    if (box_->text() == textOnEntry_) return;
    binding_.WriteColumn();
    textOnEntry_ = box_->text();
}

bool uTextBase::RefuseNumber()
{
    box_->setText(textOnEntry_);
    QebCntrl::NumberText::TellNoNumber();
    return false;
}
