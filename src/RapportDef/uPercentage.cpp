#include "RapportDef/uPercentage.h"

#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>
#include <QLocale>

namespace {

QChar DecimalSeparator() { return QLocale().toString(1.23).contains('.') ? QChar('.') : QChar(','); }

}  // namespace

uPercentage::uPercentage(QWidget* parent) : uTextBase(parent, 975, 285)
{
    Box().setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double uPercentage::Value() const
{
    const QString text = Box().text().trimmed();
    if (text.isEmpty()) return 0.0;
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    return ok ? value : 0.0;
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
