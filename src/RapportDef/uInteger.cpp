#include "RapportDef/uInteger.h"

#include "QebCntrl/NumberText.h"

#include <cmath>
#include <limits>
#include <optional>

uInteger::uInteger(QWidget* parent) : uTextBase(parent, 975, 285)
{
    Box().setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

bool uInteger::CheckLeaving()
{
    const QString text = Box().text().trimmed();
    const std::optional<double> value = QebCntrl::NumberText::ReadDouble(text);
    if (!value) return true;
    const double whole = std::nearbyint(*value);
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return true;
    if (Change) Change(std::int16_t(whole));
    return true;
}
