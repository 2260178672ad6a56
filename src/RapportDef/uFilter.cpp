/*
 * Fills a checklist with rows that pair a read-only filter text with an edit button. AddNiveau
 * builds a row and ties its button to EditRow, which hands the row's text and number to the host's
 * Edit and shows the text that comes back. The number travels in the text box's Tag property. A
 * click on a check box goes through the base class first and then to Click.
 */
#include "RapportDef/uFilter.h"

#include "RapportDef/RapportTwips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* MakeText(QWidget* parent)
{
    auto* text = new QLineEdit(parent);
    text->setReadOnly(true);
    return text;
}

}  // namespace

uFilter::uFilter(QWidget* parent) : uCheckLijst(parent, 5580, 4680, true)
{
    QLineEdit* text = MakeText(&Frame());
    // The caption, the text and the button side by side, none over another.
    text->setGeometry(RapportTwips::ToPixelsX(1800), RapportTwips::ToPixelsY(240), RapportTwips::ToPixelsX(1935),
                      RapportTwips::ToPixelsY(285));
    auto* button = new QPushButton(QStringLiteral("..."), &Frame());
    button->setGeometry(RapportTwips::ToPixelsX(3780), RapportTwips::ToPixelsY(240), RapportTwips::ToPixelsX(420),
                        RapportTwips::ToPixelsY(255));
    SetTemplate(QRect(120, 240, 1620, 255), {text, button});
}

// The order of the parts given to SetTemplate and AddRow is what makes these casts valid: part 0
// is the text, part 1 the button.
QLineEdit& uFilter::FilterText(int index) const { return *static_cast<QLineEdit*>(Parts(index).at(0)); }
QPushButton& uFilter::EditButton(int index) const { return *static_cast<QPushButton*>(Parts(index).at(1)); }

void uFilter::AddNiveau(const std::string& sName, const ado::Variant& sFilterText, std::int16_t nNiveauOfType)
{
    QLineEdit* text = MakeText(&Frame());
    const QString filter = sFilterText.IsNull() ? QString() : QString::fromStdString(sFilterText.ToText());
    text->setText(filter);
    text->setCursorPosition(0);  // the start of the filter is what tells rows apart
    text->setToolTip(filter);
    text->setProperty("Tag", QString::number(nNiveauOfType));
    auto* button = new QPushButton(QStringLiteral("..."), &Frame());
    const int index = AddRow(QString::fromStdString(sName), {text, button});
    connect(button, &QPushButton::clicked, this, [this, index] { EditRow(index); });
}

void uFilter::EditRow(int index)
{
    QLineEdit& text = FilterText(index);
    std::string filter = text.text().toStdString();
    std::int16_t niveau = std::int16_t(text.property("Tag").toString().toInt());
    // Edit gets the text by reference and may change it; with no host listening the same text is
    // put back.
    if (Edit) Edit(std::int16_t(index), filter, niveau);
    text.setText(QString::fromStdString(filter));
    text.setCursorPosition(0);
    text.setToolTip(text.text());
}

void uFilter::RowClicked(int index)
{
    uCheckLijst::RowClicked(index);
    if (Click) Click();
}

void uFilter::resizeEvent(QResizeEvent* event)
{
    uCheckLijst::resizeEvent(event);
    const int gap = RapportTwips::ToPixelsX(20);
    // Lays out the template row, index 0. Of a width of 500 the check box takes 250, the text 200
    // and the button 50 less the gap.
    QCheckBox& chk = Check(0);
    chk.setGeometry(Frame().x(), chk.y(), width() / 2, chk.height());
    QWidget* text = Parts(0).at(0);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1.
    text->setGeometry(chk.geometry().right() + 1 + gap, text->y(), width() * 4 / 10, text->height());
    QWidget* button = Parts(0).at(1);
    button->setGeometry(text->geometry().right() + 1 + gap, button->y(), width() / 10 - gap, button->height());
}
