#include "QebCntrl/TabCntrl.h"

#include "QebCntrl/TabStrip.h"

#include <QEvent>

#include <exception>

namespace QebCntrl {

TabCntrl::TabCntrl(QWidget* parent) : QWidget(parent), tabTab_(new TabStrip(this))
{
    setFocusProxy(tabTab_);
    setFocusPolicy(tabTab_->focusPolicy());
    tabTab_->installEventFilter(this);
    sheets_ = std::make_shared<QebCntrl::Sheets>();
    sheets_->SetOwner(this);
    connect(tabTab_, &QTabBar::currentChanged, this, &TabCntrl::OnCurrentChanged);
}

TabCntrl::~TabCntrl()
{
    Terminate();
}

void TabCntrl::Terminate()
{
    if (sheets_)
        sheets_->SetOwner(nullptr);
    sheets_.reset();
}

std::shared_ptr<Sheet> TabCntrl::SelectedItem() const
{
    const int index = tabTab_->currentIndex();
    if (index < 0 || !sheets_)
        return nullptr;
    try {
        return sheets_->Item(ado::Variant(tabTab_->Key(index)));
    } catch (const std::exception&) {
        return nullptr;  // a tab added straight to the strip has no page
    }
}

void TabCntrl::SetSelectedItem(const std::shared_ptr<Sheet>& oSheet)
{
    try {
        tabTab_->setCurrentIndex(oSheet ? tabTab_->Item(ado::Variant(oSheet->Key)) : -1);
    } catch (const std::exception&) {
        // A page whose tab is gone selects nothing.
    }
}

void TabCntrl::SetFocussed(bool bFocussed)
{
    focussed_ = bFocussed;
    if (bFocussed)
        tabTab_->setFocus(Qt::OtherFocusReason);
}

QSize TabCntrl::sizeHint() const
{
    return tabTab_->sizeHint();
}

bool TabCntrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabTab_) {
        if (event->type() == QEvent::FocusIn)
            focussed_ = true;
        else if (event->type() == QEvent::FocusOut)
            focussed_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

void TabCntrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    tabTab_->setGeometry(rect());
}

// The strip has moved already; it goes back to the old tab while the host is
// asked, so that SelectedItem still reads the old page in BeforeClick.
void TabCntrl::OnCurrentChanged(int index)
{
    if (settingTab_)
        return;
    if (tabTab_->Arranging() || shownIndex_ < 0 || shownIndex_ >= tabTab_->count()) {
        shownIndex_ = index;
        return;
    }
    settingTab_ = true;
    tabTab_->setCurrentIndex(shownIndex_);
    std::int16_t nCancel = 0;
    emit BeforeClick(nCancel);
    if (nCancel == 0) {
        tabTab_->setCurrentIndex(index);
        shownIndex_ = index;
    }
    settingTab_ = false;
    if (nCancel == 0)
        emit Click();
}

}  // namespace QebCntrl
