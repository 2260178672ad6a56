#pragma once
// TabCntrl: a strip of tabs with a keyed list of pages kept in step with it.
// The control draws no page contents: the host shows its own panels when it
// hears Click. BeforeClick comes while the old tab is still selected; a
// nonzero nCancel keeps it. Connect directly, so that nCancel reaches the
// control.

#include "QebCntrl/Sheets.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace QebCntrl {

class TabStrip;

class TabCntrl : public QWidget {
    Q_OBJECT

public:
    explicit TabCntrl(QWidget* parent = nullptr);
    ~TabCntrl() override;

    // Detaches and lets go of the page list.
    void Terminate();

    // None after Terminate.
    std::shared_ptr<QebCntrl::Sheets> Sheets() const { return sheets_; }
    // The strip's own tabs; changes made through them are not mirrored.
    TabStrip& Tabs() const { return *tabTab_; }

    // The page of the selected tab; none when no tab is selected or the tab
    // has no page.
    std::shared_ptr<Sheet> SelectedItem() const;
    // Selects the page's tab; none takes the selection away.
    void SetSelectedItem(const std::shared_ptr<Sheet>& oSheet);

    bool Focussed() const { return focussed_; }
    void SetFocussed(bool bFocussed);

    QSize sizeHint() const override;

signals:
    void BeforeClick(std::int16_t& nCancel);
    void Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCurrentChanged(int index);

    TabStrip* tabTab_;
    std::shared_ptr<QebCntrl::Sheets> sheets_;
    bool focussed_ = false;
    int shownIndex_ = -1;      // the tab the host was last told of
    bool settingTab_ = false;  // the control itself moves the selection
};

}  // namespace QebCntrl
