/*
 * Tries a value as a moment first; failing that, null empties the box and the rest shows as text.
 */
#include "RapportDef/uDatum.h"

#include "RapportDef/RapportTijd.h"

void uDatum::SetText(const ado::Variant& value)
{
    if (auto moment = RapportTijd::AlsMoment(value))
        Box().setText(moment->date().toString(QStringLiteral("dd-MM-yyyy")));
    else
        Box().setText(value.IsNull() ? QString() : QString::fromStdString(value.ToText()));
}
