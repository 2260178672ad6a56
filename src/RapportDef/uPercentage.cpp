#include "RapportDef/uPercentage.h"

#include "platform/ui/KeyCodes.h"
#include "platform/ui/Modal.h"

#include <QKeyEvent>
#include <QLocale>

#include <optional>

namespace {

QChar DecimalSeparator() { return QLocale().toString(1.23).contains('.') ? QChar('.') : QChar(','); }

// The number of the text in the user's notation; nothing for a text that is
// no number.
std::optional<double> ReadPercentage(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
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
    if (text.isEmpty() || ReadPercentage(text)) return true;
    Box().setText(TextOnEntry());  // the old value stays
    ui::MsgBox("Er is geen geldig getal ingevoerd!", ui::vbOKOnly + ui::vbExclamation);
    return false;
}

void uPercentage::SetValue(double value) { Box().setText(QLocale().toString(value, 'g', 15)); }

bool uPercentage::HandleKey(QKeyEvent& event)
{
    const auto typed = ui::KeyCodes::CharacterOf(event);
    if (!typed || event.modifiers() & Qt::ControlModifier) return false;
    const QChar c = *typed;
    if (c == QChar(ui::KeyCodes::vbKeyTab)) return false;
    if (c == '.' || c == ',') {
        Box().insert(QString(DecimalSeparator()));
        return true;
    }
    return !(QStringLiteral("-0123456789").contains(c) || c == QChar(ui::KeyCodes::vbKeyBack));
}
