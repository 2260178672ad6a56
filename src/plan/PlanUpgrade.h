#pragma once
// The plan's schema version and its upgrade in place to the current version.
// The version is the settings row Tarvo4 / Database / Versie of the plan's
// INI table; a plan without it (or with Null) is version 1, a text that does
// not begin with a number version 0. Each version adds:
//   2: table Gebrek, and the defect level in Niveau when the plan has none;
//   3: tables SorteerBeeld and SorteerInstelling;
//   4: column SorteerCode.mOpmaak, empty appearances filled with the default;
//   5: column Gebrek.bBerekend;
//   6: column SorteerInstelling.nPositie.
// A step creates its table or column only when it is missing, so a file with
// a stale version row upgrades without harm. The version row is raised only
// as far as every table and column of that version exists afterwards.

#include <string>

namespace ado {
class Connection;
}

namespace PlanUpgrade {

inline const std::string kDefectLevelAppearance =
    "[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=986895][CBK=15724527][ALG=9]";
inline const std::string kSortCodeAppearance =
    "[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=8454143][CBK=9408399][ALG=9]";

int Version(ado::Connection& connection);

// Whether the version row holds a text that is no version the program ever
// wrote ("abc", "5abc", "-1"), so the file is damaged.
bool VersionDamaged(ado::Connection& connection);

// Raises a plan below the current version. `found` receives the version read,
// `reached` the version the plan has afterwards (equal to `found` when
// nothing could be raised, or for a plan at or above the current version,
// which is left alone). True when the version was raised.
bool ConvertBegroting(ado::Connection& connection, long& found, long& reached);

// The tables and columns of the current schema that the plan lacks, joined by
// ", "; empty when it has them all.
std::string Missing(ado::Connection& connection);

}  // namespace PlanUpgrade
