#pragma once
// The report-definition file: how it is reached, how it is made from its
// template on first use and how an older file is brought to the current
// schema version.

#include "platform/ado/Connection.h"

#include <string>

namespace RapportDatabase {

constexpr int kHuidigeVersie = 1;

// Makes the file as a byte-for-byte copy of the template. False when the
// template is missing or the file is still missing afterwards; a copy the file
// system refuses (a missing folder, a full disk) raises an error with a Dutch
// text and leaves no half-made file behind.
bool MaakUitTemplate(const std::string& file, const std::string& templatePath);

// The schema version written in the file; 0 without a version table or row.
int Versie(ado::Connection& connection);

// Brings an older file to the current version in one transaction, skipping
// what an earlier, broken-off upgrade already did; true when it raised the
// version. A file that cannot be read or written raises the data layer's error
// and is left as it was.
bool fnbUpgradeDatabase(ado::Connection& connection);

}  // namespace RapportDatabase
