#pragma once
// Today's date and the time of day as report headers print them.

#include <QDateTime>

#include <string>

namespace RapportTijd {

// "DD-MM-YYYY", always with hyphens.
std::string DatumTekst(const QDateTime& moment);
// "hh:mm:00": 24-hour hours and minutes with the user's time separator,
// seconds always 00.
std::string TijdTekst(const QDateTime& moment);

}  // namespace RapportTijd
