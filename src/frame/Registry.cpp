/*
 * Answers registry-style lookups from an INI file. RegGetStr builds the key path with KeyName and
 * asks RegQueryValue, which forms the store's key, finds the matching entry and decodes its text;
 * an absent entry or a type that is not read ends in the caller's default. The password and user
 * name key functions are fixed lookups through RegGetStr. The shared state is the chosen store
 * file, which StoredText asks for anew at each read, so SetStoreFile affects the lookups that
 * follow it.
 */
#include "frame/Registry.h"

#include "frame/Guard.h"
#include "platform/ado/TextCompare.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace Registry {

namespace {

const char* const kDefaultPassword = "Begrotingen";
const char* const kDefaultLibraryPassword = "Bouwkosten";
const char* const kDefaultReportPassword = "Zuiderdijk";
const char* const kDefaultUserNameKey = "kwartel";

// Empty means no file was chosen. Callers get a reference, so SetStoreFile changes the same string
// that StoreFile reads.
std::string& ChosenStoreFile()
{
    static std::string path;
    return path;
}

// An unknown root gives an empty name, on which RegQueryValue returns the default without opening
// the store.
QString RootName(std::uint32_t root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    default: return {};
    }
}

// The store's key of a value: root, key path and value name joined by "/",
// the path's backslashes as separators; "@" names a key's default value.
QString StoreKey(std::uint32_t root, const std::string& keyPath, const std::string& valueName)
{
    QStringList parts{RootName(root)};
    // Skipping empty parts drops the closing backslash that KeyName leaves for an empty section:
    // "Tarvo4\" with value "Main" under HKEY_LOCAL_MACHINE becomes
    // "HKEY_LOCAL_MACHINE/Tarvo4/Main".
    for (const QString& part : QString::fromStdString(keyPath).split('\\', Qt::SkipEmptyParts))
        parts << part;
    parts << (valueName.empty() ? QStringLiteral("@") : QString::fromStdString(valueName));
    return parts.join('/');
}

// The stored text of a key, its case aside.
std::optional<QString> StoredText(const QString& wanted)
{
    QSettings store(QString::fromStdString(StoreFile()), QSettings::IniFormat);
    const std::string folded = ado::FoldCase(wanted.toStdString());
    // Keys are compared folded, one by one, because a direct lookup could depend on case. The
    // first match wins, and its value is fetched under the spelling the store uses.
    for (const QString& key : store.allKeys()) {
        if (ado::FoldCase(key.toStdString()) != folded) continue;
        const QVariant value = store.value(key);
        // An unquoted comma makes the store read a list; the value is the whole line.
        if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
        return value.toString();
    }
    return std::nullopt;
}

// A stored text as a value: a string, a 32-bit number, or none for a type
// that is not read.
std::optional<ado::Variant> Decode(const QString& text)
{
    static const QRegularExpression dword("^dword:([0-9a-fA-F]{1,8})$", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression typed("^hex(\\([0-9a-fA-F]+\\))?:", QRegularExpression::CaseInsensitiveOption);
    // The digits are read unsigned, then taken as signed 32 bits: dword:0000001e gives 30,
    // dword:ffffffff gives -1. Text that misses the pattern, such as one with nine digits, stays a
    // string.
    if (const auto match = dword.match(text); match.hasMatch())
        return ado::Variant(long(std::int32_t(match.captured(1).toUInt(nullptr, 16))));
    if (typed.match(text).hasMatch()) return std::nullopt;
    return ado::Variant(text.toStdString());
}

}  // namespace

std::string KeyName(const std::string& key, const std::string& section)
{
    std::string path;
    Guard guard("Registry.KeyName");
    guard.Run([&] {
        path = key;
        if (!path.empty() && path.back() != '\\') path += '\\';
        if (!section.empty()) path = "Software\\" + path + section;
    });
    return path;
}

std::string RegGetStr(std::uint32_t root, const std::string& key, const std::string& section,
                      const std::string& valueName, const std::string& defaultValue)
{
    std::string value;
    Guard guard("Registry.RegGetStr");
    guard.Run([&] {
        value = RegQueryValue(root, KeyName(key, section), valueName, defaultValue).ToText();
        // A string read from the registry ended with its terminating NUL.
        const auto nul = value.rfind('\0');
        // Cuts at the last NUL, so "abc" plus a NUL gives "abc". Position 0 is excluded here; the
        // next branch empties a value that is just one NUL.
        if (nul != std::string::npos && nul >= 1) value = value.substr(0, nul);
        else if (value == std::string(1, '\0')) value.clear();
    });
    return value;
}

ado::Variant RegQueryValue(std::uint32_t root, const std::string& keyPath, const std::string& valueName,
                           const ado::Variant& defaultValue)
{
    if (RootName(root).isEmpty()) return defaultValue;
    const auto text = StoredText(StoreKey(root, keyPath, valueName));
    if (!text) return defaultValue;
    // An entry of a type that Decode does not read gives the default, as an absent one does; an
    // entry that is present but blank counts as a value.
    return Decode(*text).value_or(defaultValue);
}

std::string ProgramDatabasePassword()
{
    return RegGetStr(HKEY_LOCAL_MACHINE, "Tarvo4", "Database", "Password", kDefaultPassword);
}

std::string LibraryPassword()
{
    return RegGetStr(HKEY_LOCAL_MACHINE, "Tarvo4", "Basisbestand", "Password", kDefaultLibraryPassword);
}

std::string ReportDefinitionPassword()
{
    return RegGetStr(HKEY_LOCAL_MACHINE, "Tarvo4", "Rapport", "Password", kDefaultReportPassword);
}

std::string UserNameKey()
{
    return RegGetStr(HKEY_LOCAL_MACHINE, "Tarvo4", "Database", "Gebruikerssleutel", kDefaultUserNameKey);
}

std::string StoreFile()
{
    if (!ChosenStoreFile().empty()) return ChosenStoreFile();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath("Tarvo4.conf")
        .toStdString();
}

void SetStoreFile(const std::string& path)
{
    ChosenStoreFile() = path;
}

}  // namespace Registry
