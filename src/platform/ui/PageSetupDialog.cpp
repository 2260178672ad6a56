/*
 * Asks for paper, orientation and margins, starting from a given set-up and yielding an edited
 * copy of it. The constructor keeps the set-up and fills the controls; Chosen copies the kept one
 * and overwrites only what the controls cover. OK and Cancel merely end the dialog, so the caller
 * checks the result before using Chosen.
 */
#include "platform/ui/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A twip is 1/1440 inch and an inch 25.4 mm, so this is about 56.69: 1134 twips show as 20.00 mm.
constexpr double kTwipsPerMillimetre = 1440 / 25.4;

// The papers a planner prints a report on; another paper of the stored
// set-up is listed beside them.
const QPageSize::PageSizeId kPapers[] = {QPageSize::A3,     QPageSize::A4,    QPageSize::A5,
                                          QPageSize::B5,     QPageSize::Letter, QPageSize::Legal,
                                          QPageSize::Executive};

}  // namespace

PageSetupDialog::PageSetupDialog(const PageSetup& initial, QWidget* owner) : QDialog(owner), initial_(initial)
{
    setObjectName("PageSetupDialog");
    setWindowTitle("Pagina-instelling");
    auto* layout = new QVBoxLayout(this);

    auto* paper = new QGroupBox("Papier", this);
    auto* paperRow = new QFormLayout(paper);
    paper_ = new QComboBox(paper);
    paper_->setObjectName("pageSizeCombo");
    paperRow->addRow("&Formaat:", paper_);
    BuildPaper(initial);
    layout->addWidget(paper);

    auto* orientation = new QGroupBox("Afdrukstand", this);
    auto* orientationRow = new QHBoxLayout(orientation);
    // The two buttons share a parent, which makes them exclusive: checking one clears the other.
    portrait_ = new QRadioButton("&Staand", orientation);
    portrait_->setObjectName("portrait");
    landscape_ = new QRadioButton("&Liggend", orientation);
    landscape_->setObjectName("landscape");
    (initial.orientation == 1 ? landscape_ : portrait_)->setChecked(true);
    orientationRow->addWidget(portrait_);
    orientationRow->addWidget(landscape_);
    layout->addWidget(orientation);

    auto* margins = new QGroupBox("Marges (mm)", this);
    auto* marginRows = new QFormLayout(margins);
    // The order left, right, top, bottom must match the pointer list in Chosen, which pairs the
    // two by index.
    margins_[0] = MarginBox("leftMargin", initial.marginLeft);
    margins_[1] = MarginBox("rightMargin", initial.marginRight);
    margins_[2] = MarginBox("topMargin", initial.marginTop);
    margins_[3] = MarginBox("bottomMargin", initial.marginBottom);
    marginRows->addRow("L&inks:", margins_[0]);
    marginRows->addRow("&Rechts:", margins_[1]);
    marginRows->addRow("&Boven:", margins_[2]);
    marginRows->addRow("&Onder:", margins_[3]);
    layout->addWidget(margins);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Annuleren");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void PageSetupDialog::BuildPaper(const PageSetup& initial)
{
    const QPageSize::PageSizeId stored = QPageSize::id(initial.paperSize);
    bool listed = false;
    for (QPageSize::PageSizeId id : kPapers) {
        // The Windows paper number travels with the item as its data; Chosen reads that, not the
        // name.
        paper_->addItem(QPageSize::name(id), QPageSize::windowsId(id));
        listed = listed || id == stored;
    }
    // Custom is not in kPapers, so a number Qt has no paper for gets an entry here too, named by
    // its number, and can be confirmed unchanged.
    if (!listed) {
        const QString name = stored == QPageSize::Custom ? QStringLiteral("Papier %1").arg(initial.paperSize)
                                                          : QPageSize::name(stored);
        paper_->addItem(name, initial.paperSize);
    }
    paper_->setCurrentIndex(std::max(0, paper_->findData(initial.paperSize)));
}

// The box starts as a child of the dialog; adding it to the form moves it to the group box, and Qt
// deletes it with its parent.
QDoubleSpinBox* PageSetupDialog::MarginBox(const char* name, double twips)
{
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    box->setDecimals(2);
    // The range must be set before the value: a spin box clamps to the range in force, and the
    // default maximum of 99.99 would cut a margin of 120 mm.
    box->setRange(0, 200);
    box->setValue(twips / kTwipsPerMillimetre);
    return box;
}

PageSetup PageSetupDialog::Chosen() const
{
    PageSetup setup = initial_;
    setup.paperSize = paper_->currentData().toInt();
    // Any stored orientation other than 1 was shown as portrait and comes back as 0.
    setup.orientation = landscape_->isChecked() ? 1 : 0;
    double* const twips[] = {&setup.marginLeft, &setup.marginRight, &setup.marginTop, &setup.marginBottom};
    for (int i = 0; i < 4; ++i) {
        // A margin left as it stood keeps its twips exactly.
        const double before = *twips[i] / kTwipsPerMillimetre;
        // The box rounds to 0.01 mm, so a gap under half of that is rounding, not an edit: 1000
        // twips are 17.6389 mm, shown as 17.64, and converting back would give 1000.06.
        if (std::abs(margins_[i]->value() - before) >= 0.005) *twips[i] = margins_[i]->value() * kTwipsPerMillimetre;
    }
    return setup;
}

}  // namespace ui
