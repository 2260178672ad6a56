#include "RapportDef/uInteger.h"

#include "QebCntrl/NumberText.h"

#include <cmath>
#include <limits>
#include <optional>

uInteger::uInteger(QWidget* parent) : uTextBase(parent, 975, 285)
{
    Box().setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// An empty box is left as it is; a text that is no 16-bit whole number is
// refused with a word and the number the box held comes back, where it
// stayed on screen while the report kept that number.
bool uInteger::CheckLeaving()
{
    const QString text = Box().text().trimmed();
    if (text.isEmpty()) return true;
    const std::optional<double> value = QebCntrl::NumberText::ReadDouble(text);
    const double whole = value ? std::nearbyint(*value) : 0.0;
    if (!value || whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max())
        return RefuseNumber();
    if (Change) Change(std::int16_t(whole));
    return true;
}
