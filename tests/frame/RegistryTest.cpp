#include "frame/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Registry;

namespace {

// A store file written as an administrator would write it.
class RegistryTest : public ::testing::Test {
protected:
    // Truncating lets a test call this twice, the second text replacing the first. The file is
    // closed before the store is set, so the complete text is on disk by then.
    void Write(const char* text)
    {
        const QString path = dir.filePath("Tarvo4.conf");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        SetStoreFile(path.toStdString());
    }
    // The store file is a setting of the whole process, so it is reset before the temporary folder
    // disappears.
    void TearDown() override { SetStoreFile(""); }

    QTemporaryDir dir;
};

}  // namespace

TEST(RegistryKeyName, BuildsThePathUnderSoftware)
{
    struct Case {
        std::string key, section, path;
    };
    // A trailing backslash on the key isn't doubled, and an empty key leaves no gap after
    // Software. With an empty section the prefix is dropped as well: "Tarvo4" gives "Tarvo4\".
    const std::vector<Case> cases = {
        {"Tarvo4", "Database", "Software\\Tarvo4\\Database"},
        {"Tarvo4\\", "Database", "Software\\Tarvo4\\Database"},
        {"", "Control Panel\\International", "Software\\Control Panel\\International"},
        {"Tarvo4", "", "Tarvo4\\"},
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyName(c.key, c.section), c.path) << c.key << " / " << c.section;
}

TEST_F(RegistryTest, ReadsStringsAndNumbersAndGivesTheDefaultOtherwise)
{
    // The dword digits are hexadecimal and signed: 00000019 is 16 + 9 = 25 and ffffffff is -1. The
    // hex(2) and hex(7) entries are present but read as the default.
    Write("[HKEY_LOCAL_MACHINE]\n"
          "Software\\Tarvo4\\Database\\Main=\"DSN=Tarvo4;UID=beheer\"\n"
          "Software\\Tarvo4\\Database\\Leeg=\n"
          "Software\\Tarvo4\\Database\\Aantal=dword:00000019\n"
          "Software\\Tarvo4\\Database\\Negatief=dword:ffffffff\n"
          "Software\\Tarvo4\\Database\\Pad=hex(2):25,00\n"
          "Software\\Tarvo4\\Database\\Lijst=hex(7):41,00,00,00\n");
    struct Case {
        std::string value, expected;
    };
    const std::vector<Case> cases = {
        {"Main", "DSN=Tarvo4;UID=beheer"},
        {"main", "DSN=Tarvo4;UID=beheer"},
        {"Leeg", ""},
        {"Aantal", "25"},
        {"Negatief", "-1"},
        {"Pad", "standaard"},
        {"Lijst", "standaard"},
        {"Ontbreekt", "standaard"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegGetStr(HKEY_LOCAL_MACHINE, "Tarvo4", "Database", c.value, "standaard"), c.expected) << c.value;
    // Main exists under the other hive only, so the lookup doesn't cross over.
    EXPECT_EQ(RegGetStr(HKEY_CURRENT_USER, "Tarvo4", "Database", "Main", "Tarvo4"), "Tarvo4");
    EXPECT_EQ(RegQueryValue(HKEY_LOCAL_MACHINE, "Software\\Tarvo4\\Database", "Aantal", 0).Type(), ado::VarType::Long);
}

TEST_F(RegistryTest, AnAbsentStoreGivesTheDefault)
{
    SetStoreFile(dir.filePath("bestaat-niet.conf").toStdString());
    EXPECT_EQ(RegGetStr(HKEY_LOCAL_MACHINE, "Tarvo4", "Database", "Main", "Tarvo4"), "Tarvo4");
}

TEST_F(RegistryTest, TheProgramDatabasePasswordIsASettingWithABuiltInDefault)
{
    Write("[HKEY_LOCAL_MACHINE]\n");
    const std::string builtIn = ProgramDatabasePassword();
    EXPECT_EQ(builtIn.size(), 11u);
    // The second store replaces the first within one test, so the password must be read again on
    // each call rather than kept from the first.
    Write("[HKEY_LOCAL_MACHINE]\nSoftware\\Tarvo4\\Database\\Password=Anderwoord\n");
    EXPECT_EQ(ProgramDatabasePassword(), "Anderwoord");
}

TEST_F(RegistryTest, TheReportDefinitionPasswordIsASettingWithABuiltInDefault)
{
    // A store with only the hive header is present but lacks the entry, which is a different route
    // to the default than a missing file.
    Write("[HKEY_LOCAL_MACHINE]\n");
    EXPECT_EQ(ReportDefinitionPassword(), "Zuiderdijk");
    Write("[HKEY_LOCAL_MACHINE]\nSoftware\\Tarvo4\\Rapport\\Password=Anderwoord\n");
    EXPECT_EQ(ReportDefinitionPassword(), "Anderwoord");
}
