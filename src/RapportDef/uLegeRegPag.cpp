/*
 * Holds one number, a count of blank lines or -1 for a new page, and keeps two option buttons and
 * a number box in step with it. Clicks and typing write value_ directly; SetValue goes the other
 * way and sets the widgets from the number.
 */
#include "RapportDef/uLegeRegPag.h"

#include "RapportDef/RapportTwips.h"

#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include <cmath>

uLegeRegPag::uLegeRegPag(QWidget* parent)
    : QWidget(parent),
      txtRegels_(new QLineEdit(this)),
      optLegeRegels_(new QRadioButton(QStringLiteral("&Lege regels"), this)),
      optNieuwePagina_(new QRadioButton(QStringLiteral("&Nieuwe pagina"), this))
{
    auto place = [](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(RapportTwips::ToPixelsX(x), RapportTwips::ToPixelsY(y), RapportTwips::ToPixelsX(width),
                       RapportTwips::ToPixelsY(height));
    };
    resize(RapportTwips::ToPixelsX(3630), RapportTwips::ToPixelsY(3600));
    place(txtRegels_, 0, 0, 615, 285);
    place(optLegeRegels_, 720, 0, 1215, 255);
    place(optNieuwePagina_, 2040, 0, 1455, 255);
    connect(optLegeRegels_, &QRadioButton::clicked, this, [this] { ChooseLegeRegels(); });
    connect(optNieuwePagina_, &QRadioButton::clicked, this, [this] { ChooseNieuwePagina(); });
    connect(txtRegels_, &QLineEdit::textEdited, this, [this] { Typed(); });
}

void uLegeRegPag::ChooseNieuwePagina()
{
    txtRegels_->setEnabled(false);
    txtRegels_->setBackgroundRole(backgroundRole());
    // clear() emits no textEdited, so Typed does not run and the value is set here.
    txtRegels_->clear();
    value_ = -1;
}

void uLegeRegPag::ChooseLegeRegels()
{
    txtRegels_->setEnabled(true);
    txtRegels_->setBackgroundRole(QPalette::Base);
    // Coming from a new page (-1) or from 0 the count starts at 1; an earlier positive count
    // stays.
    if (value_ <= 0) value_ = 1;
    txtRegels_->setText(QString::number(value_));
}

void uLegeRegPag::Typed()
{
    bool ok = false;
    const double number = QLocale().toDouble(txtRegels_->text().trimmed(), &ok);
    // An empty or unreadable text leaves value_ at the last number taken. Halves go to the even
    // neighbour: 2.5 gives 2, 3.5 gives 4.
    if (ok && std::abs(number) <= 32767) value_ = std::int16_t(std::nearbyint(number));
}

// -1 shows "Nieuwe pagina" chosen; 0 leaves the options as they were.
void uLegeRegPag::SetValue(std::int16_t value)
{
    value_ = value;
    if (value > 0) {
        optLegeRegels_->setChecked(true);
        // setChecked emits no clicked, so the handler is called by hand.
        ChooseLegeRegels();
        return;
    }
    txtRegels_->setEnabled(false);
    txtRegels_->clear();
    if (value == -1) optNieuwePagina_->setChecked(true);
}

bool uLegeRegPag::Enabled() const { return txtRegels_->isEnabled(); }

void uLegeRegPag::SetEnabled(bool enabled)
{
    txtRegels_->setEnabled(enabled);
    optLegeRegels_->setEnabled(enabled);
    optNieuwePagina_->setEnabled(enabled);
}
