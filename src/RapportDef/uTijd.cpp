/*
 * Shows only a moment's hours and minutes, so Text() no longer holds its date or seconds; Null
 * empties the box.
 */
#include "RapportDef/uTijd.h"

#include "RapportDef/RapportTijd.h"

void uTijd::SetText(const ado::Variant& value)
{
    if (auto moment = RapportTijd::AlsMoment(value))
        Box().setText(moment->time().toString(QStringLiteral("HH:mm")));
    else
        Box().setText(value.IsNull() ? QString() : QString::fromStdString(value.ToText()));
}
