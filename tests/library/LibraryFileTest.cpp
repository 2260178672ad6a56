/*
 * Checks how a library file is addressed and judged: the password and connection string, whether a
 * database is a library, and whether it may be written. Settings come from a store file in a
 * folder made for each test, while the databases are scratch copies that a test alters before it
 * connects to them.
 */
#include "library/LibraryFile.h"

#include "frame/Registry.h"
#include "frame/clsDataBase.h"
#include "library/LibraryFixture.h"
#include "platform/ui/Script.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::LibraryFixture;

namespace {

class LibraryFileTest : public ::testing::Test {
protected:
    // The store file does not exist yet at this point, so a test that writes none sees the
    // built-in defaults.
    void SetUp() override { Registry::SetStoreFile(dir.filePath("Tarvo4.conf").toStdString()); }
    void TearDown() override { Registry::SetStoreFile(""); }

    QTemporaryDir dir;
};

// Overwrites a page in the middle of the file.
void Spoil(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Integer division rounds down to the start of a page: a file of 11 pages gives 11 / 2 = 5, so
    // writing starts at byte 20480.
    file.seek(file.size() / 4096 / 2 * 4096);
    file.write(QByteArray(4096, char(0xA5)));
}

}  // namespace

TEST_F(LibraryFileTest, ThePasswordIsASettingWithTheBuiltInWordAsDefault)
{
    EXPECT_EQ(Registry::LibraryPassword(), "Bouwkosten");
    EXPECT_EQ(LibraryFile::ConnectionString("/data/Basis.mjb"),
              "DBQ=/data/Basis.mjb;UID=;PWD=Bouwkosten;"
              "DRIVER=Microsoft Access Driver (*.mdb);FIL=MS Access;DriverId=25");

    QFile store(dir.filePath("Tarvo4.conf"));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("[HKEY_LOCAL_MACHINE]\nSoftware\\Tarvo4\\Basisbestand\\Password=Elders\n");
    // Closing writes the text out; the next call must pick it up although the password was already
    // read once.
    store.close();
    EXPECT_EQ(Registry::LibraryPassword(), "Elders");
    EXPECT_NE(LibraryFile::ConnectionString("/data/Basis.mjb").find(";PWD=Elders;"), std::string::npos);
}

TEST_F(LibraryFileTest, KnowsALibraryFromAForeignOrDamagedFile)
{
    ui::Script quiet;
    LibraryFixture library;
    clsDataBase db;
    db.SetConnectionString(LibraryFile::ConnectionString(library.Path()));
    EXPECT_TRUE(LibraryFile::IsLibrary(db));

    LibraryFixture foreign;
    // The file stays a sound database, so only the absence of this table can give it away.
    foreign.Run("DROP TABLE Koppel");
    clsDataBase other;
    other.SetConnectionString(foreign.Path());
    EXPECT_FALSE(LibraryFile::IsLibrary(other));

    // Damaged behind its first pages, the file still opens but reads damaged.
    LibraryFixture damaged;
    Spoil(damaged.Path());
    clsDataBase broken;
    broken.SetConnectionString(damaged.Path());
    // Makes sure that the refusal below comes from reading the content and not from a file that
    // failed to open.
    ASSERT_TRUE(broken.Active());
    EXPECT_FALSE(LibraryFile::IsLibrary(broken));
}

TEST_F(LibraryFileTest, ALibraryMarkedReadOnlyIsNotWritable)
{
    LibraryFixture library;
    clsDataBase db;
    db.SetConnectionString(library.Path());
    EXPECT_TRUE(LibraryFile::Writable(db, library.Path()));

    LibraryFixture marked;
    QFile::setPermissions(QString::fromStdString(marked.Path()), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    clsDataBase readOnly;
    readOnly.SetConnectionString(marked.Path());
    EXPECT_FALSE(LibraryFile::Writable(readOnly, marked.Path()));
}
