#pragma once
// The program's own page set-up: paper, orientation and margins of a report.
// Qt's page set-up dialog serves only a printer of the system; without one
// (printing to PDF) it complains on the console, so the set-up is asked here.

#include "platform/ui/Requests.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace ui {

class PageSetupDialog : public QDialog {
    Q_OBJECT

public:
    PageSetupDialog(const PageSetup& initial, QWidget* owner);

    // The set-up as the user left it; the printer stays the initial one.
    PageSetup Chosen() const;

private:
    void BuildPaper(const PageSetup& initial);
    QDoubleSpinBox* MarginBox(const char* name, double twips);

    PageSetup initial_;
    QComboBox* paper_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QDoubleSpinBox* margins_[4] = {};  // left, right, top, bottom
};

}  // namespace ui
