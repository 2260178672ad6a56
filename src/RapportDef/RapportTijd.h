#pragma once
// Today's date and the time of day as report headers print them.

#include "platform/ado/Variant.h"

#include <QDateTime>

#include <optional>

#include <string>

namespace RapportTijd {

// "DD-MM-YYYY", always with hyphens.
std::string DatumTekst(const QDateTime& moment);
// "hh:mm:00": 24-hour hours and minutes with the user's time separator,
// seconds always 00.
std::string TijdTekst(const QDateTime& moment);

// The moment a value stands for: a date value, or a text written as the
// databases store dates, as "DD-MM-YYYY" or as a time of day; nothing for
// anything else.
std::optional<QDateTime> AlsMoment(const ado::Variant& value);

}  // namespace RapportTijd
