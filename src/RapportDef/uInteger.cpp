#include "RapportDef/uInteger.h"

#include <QLocale>

#include <cmath>
#include <limits>

uInteger::uInteger(QWidget* parent) : uTextBase(parent, 975, 285)
{
    Box().setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

bool uInteger::CheckLeaving()
{
    const QString text = Box().text().trimmed();
    bool ok = false;
    double value = QLocale().toDouble(text, &ok);
    if (!ok) value = QLocale::c().toDouble(text, &ok);
    if (!ok) return true;
    const double whole = std::nearbyint(value);
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return true;
    if (Change) Change(std::int16_t(whole));
    return true;
}
