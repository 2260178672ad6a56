#pragma once
// Reading and writing one row of a settings table `INI` (columns User,
// Section, Entry, Data), either through a query on a connection or through a
// recordset already open on the whole table. User, section and entry match
// without regard to case; section and entry are stored without leading and
// trailing blanks. Both routines work quietly: a failure leaves the table as
// it was and shows nothing.

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <string>

namespace IniRows {

// The row's Data, or `defaultValue` when the row is missing, its Data is Null
// or anything fails. With `add`, a missing row is inserted at once with the
// default as its Data (unless the recordset is read-only).
ado::Variant ReadIniRow(ado::Connection& connection, const std::string& user,
                        const std::string& section, const std::string& entry,
                        const ado::Variant& defaultValue, bool add);
ado::Variant ReadIniRow(ado::Recordset& table, const std::string& user, const std::string& section,
                        const std::string& entry, const ado::Variant& defaultValue, bool add);

// Writes `value` as text into the row, inserting a missing row; a value equal
// to the stored text causes no write. False when the write failed, with the
// reason in `failure` when given.
bool WriteIniRow(ado::Connection& connection, const std::string& user, const std::string& section,
                 const std::string& entry, const ado::Variant& value, std::string* failure = nullptr);
bool WriteIniRow(ado::Recordset& table, const std::string& user, const std::string& section,
                 const std::string& entry, const ado::Variant& value, std::string* failure = nullptr);

// A setting's text: whole numbers in decimal digits, Booleans as "True" or
// "False", text unchanged; nothing (Empty, Null, left out) as the empty text.
std::string ValueText(const ado::Variant& value);

}  // namespace IniRows
