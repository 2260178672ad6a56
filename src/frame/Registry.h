#pragma once
// Reading values the way the program has always read them from the system
// registry, from a small read-only store instead: the INI file "Tarvo4.conf"
// in the user's configuration folder. Its sections are the roots, its keys
// the key paths with the value name, as in
//
//     [HKEY_LOCAL_MACHINE]
//     Software\Tarvo4\Database\Main=DSN=Tarvo4
//     Software\Tarvo4\Database\Timeout=dword:0000001e
//
// A value is a string, or a 32-bit number written "dword:" + eight hex
// digits; other typed values ("hex:", "hex(2):", "hex(7):" ...) are not read.
// A string holding ";" or "," is written in double quotes (the file format
// takes ";" for a comment and "," for a list).
// Key paths and value names match without regard to case. Nothing is ever
// written to the store.

#include "platform/ado/Variant.h"

#include <cstdint>
#include <string>

namespace Registry {

enum RootKey : std::uint32_t {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
};

// "Software\" + key + "\" + section; with an empty section the key with a
// trailing backslash, without "Software\".
std::string KeyName(const std::string& key, const std::string& section);

// The value as text (a number in decimal digits), or the default when the key
// or value is absent or of another type.
std::string RegGetStr(std::uint32_t root, const std::string& key, const std::string& section,
                      const std::string& valueName, const std::string& defaultValue);

// The value (text or 32-bit number), or the default.
ado::Variant RegQueryValue(std::uint32_t root, const std::string& keyPath, const std::string& valueName,
                           const ado::Variant& defaultValue);

// The password of the program database, a setting of the store under
// "Software\Tarvo4\Database", value "Password", with the built-in default.
std::string ProgramDatabasePassword();

// The password every library file is opened with, a setting of the store
// under "Software\Tarvo4\Basisbestand", value "Password", with the built-in
// default.
std::string LibraryPassword();

// The password of the report-definition files, a setting of the store under
// "Software\Tarvo4\Rapport", value "Password", with the built-in default.
std::string ReportDefinitionPassword();

// The key of the scrambler of user names in the program database (seven
// lowercase letters), a setting of the store under "Software\Tarvo4\Database",
// value "Gebruikerssleutel", with the built-in default.
std::string UserNameKey();

// The store's file; tests point it elsewhere. Empty: the user's file.
std::string StoreFile();
void SetStoreFile(const std::string& path);

}  // namespace Registry
