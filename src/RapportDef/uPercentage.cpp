#include "RapportDef/uPercentage.h"

#include "QebCntrl/NumberText.h"

#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>

#include <optional>

namespace {

// The number of the text in the user's notation, read as every number box
// reads it (1.250,00 in Dutch settings is 1250); nothing for a text that is
// no number.
std::optional<double> ReadPercentage(const QString& text)
{
    return QebCntrl::NumberText::ReadDouble(text);
}

}  // namespace

uPercentage::uPercentage(QWidget* parent) : uTextBase(parent, 975, 285)
{
    Box().setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double uPercentage::Value() const
{
    const QString text = Box().text().trimmed();
    if (text.isEmpty()) return 0.0;
    return ReadPercentage(text).value_or(0.0);
}

bool uPercentage::CheckLeaving()
{
    const QString text = Box().text().trimmed();
    if (text.isEmpty()) return true;
    if (const std::optional<double> number = ReadPercentage(text)) {
        // Shown in the user's own notation once taken (2.5 becomes 2,5).
        if (text != TextOnEntry()) SetValue(*number);
        return true;
    }
    return RefuseNumber();  // the old value stays
}

void uPercentage::SetValue(double value) { Box().setText(QebCntrl::NumberText::GeneralText(value)); }

bool uPercentage::HandleKey(QKeyEvent& event)
{
    const auto typed = ui::KeyCodes::CharacterOf(event);
    if (!typed || event.modifiers() & Qt::ControlModifier) return false;
    const QChar c = *typed;
    if (c == QChar(ui::KeyCodes::vbKeyTab)) return false;
    // A point and a comma stay as typed: one is the decimal character, the
    // other groups thousands; a calculation stays too, to be refused whole
    // when the box is left rather than read as its digits (2*3 as 23).
    return !(QStringLiteral("-0123456789.,*/+()").contains(c) || c == QChar(ui::KeyCodes::vbKeyBack));
}
