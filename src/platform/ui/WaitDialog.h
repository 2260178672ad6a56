#pragma once
// A wait for something another program holds, shown while it lasts: the
// window paints and answers its Annuleren (or Escape) the whole time, where a
// wait in a loop of the program would freeze every window. It ends by itself
// once `ready` answers true, which it asks a few times a second, or once the
// time given has passed.

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

namespace ui {

class WaitDialog : public QDialog {
public:
    // The result codes: QDialog::Accepted when ready, Rejected when
    // cancelled, and this one when the time ran out.
    static constexpr int kTimedOut = 2;

    WaitDialog(const std::string& text, const std::string& caption, std::function<bool()> ready,
               std::chrono::milliseconds limit);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Poll();

    std::function<bool()> ready_;
    std::chrono::milliseconds limit_;
    QTimer poll_;
    QElapsedTimer shown_;
};

}  // namespace ui
