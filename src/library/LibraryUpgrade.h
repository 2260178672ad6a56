#pragma once
// The library's schema version and its upgrade in place. The version is the
// settings row Tarvo4 / Database / Versie of the library's INI table; a
// library without it is version 1. Each step runs only for the versions
// before it:
//   below 2: the defect table Gebrek is created;
//   below 4: the sort codes get their appearance column mOpmaak, and every
//            sort code without an appearance the default one;
//   below 5: the defects get the column bBerekend.
// (There is no step to version 3.) A step whose statement fails because its
// table or column is there already does no harm. The version row is raised
// only when every table and column of the current version is present
// afterwards; otherwise the library keeps its old version and the upgrade
// answers false with the reason.

#include <string>

class clsDataBase;

namespace LibraryUpgrade {

constexpr int kCurrentVersion = 5;

// The appearance a sort code gets when the upgrade adds the column.
inline const std::string kDefaultSortCodeAppearance =
    "[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=8454143][CBK=9408399][ALG=9]";

// The version row's number: the number its text begins with, rounded half to
// even; 0 for a text without one; 1 when there is no row or it cannot be read.
int Version(clsDataBase& dataBase);

// Whether the version row holds a text that is no version the program ever
// wrote ("abc", "5abc", "-1"), so the library is damaged.
bool VersionDamaged(clsDataBase& dataBase);

// Raises the library to the current version. False when it could not, with
// the reason in `failure`; the file is then left as it was.
bool Run(clsDataBase& dataBase, std::string& failure);

}  // namespace LibraryUpgrade
