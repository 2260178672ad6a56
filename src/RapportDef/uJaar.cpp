#include "RapportDef/uJaar.h"

#include "platform/ui/KeyCodes.h"
#include "platform/ui/Modal.h"

#include <QKeyEvent>

#include <limits>
#include <optional>

namespace {

// A whole number of 16 bits written in plain digits, without sign or blanks.
std::optional<std::int16_t> Digits16(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || text.isEmpty() || !text.front().isDigit() || value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(value);
}

}  // namespace

uJaar::uJaar(QWidget* parent) : uTextBase(parent, 975, 285)
{
    Box().setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Box().setMaxLength(4);
}

ado::Variant uJaar::Text() const { return Box().text().toStdString(); }

void uJaar::SetText(const ado::Variant& value)
{
    Box().setText(value.IsNull() ? QString() : QString::fromStdString(value.ToText()));
}

bool uJaar::HandleKey(QKeyEvent& event)
{
    const auto typed = ui::KeyCodes::CharacterOf(event);
    if (!typed || event.modifiers() & Qt::ControlModifier) return false;
    const QChar c = *typed;
    // The marks of a number and of a calculation stay in the text, so that a
    // year typed as 1,250,00 or 2*3 is refused on leaving, not read as the
    // digits around them (1250, 2023).
    const bool passes = QStringLiteral("0123456789+.,-*/").contains(c) || c == QChar(ui::KeyCodes::vbKeyBack) ||
                        c == QChar(ui::KeyCodes::vbKeyTab);
    return !passes;
}

// "+N" from the base year and two digits in this century; anything else as it is.
QString uJaar::Completed(QString text) const
{
    const int thisYear = Vandaag().year();
    if (StartJaar != -1 && text.startsWith('+')) {
        if (auto n = Digits16(text.mid(1))) {
            const int year = (StartJaar == 0 ? thisYear : StartJaar) + *n;
            if (year <= std::numeric_limits<std::int16_t>::max()) text = QString::number(year);
        }
    }
    if (text.size() == 2) text = QString::number(thisYear).left(2) + text;
    return text;
}

bool uJaar::CheckLeaving()
{
    const QString year = Completed(Box().text().trimmed());
    Box().setText(year);
    const auto number = Digits16(year);
    if (year != "0" && (year.size() != 4 || !number)) {
        ui::MsgBox("Jaartal moet uit 4 posities zijn opgebouwd.", ui::vbOKOnly + ui::vbInformation);
        return false;
    }
    if (Change) Change(*number);
    return true;
}
