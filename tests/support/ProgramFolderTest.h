#pragma once
// A test with a program folder of its own: shipped files copied in, writable
// as a user's are, the folder made the program's and the data folder, an
// empty registry store in it and a private temp folder for working copies.
// Options() starts the program on it.

#include "frame/ProgramPaths.h"
#include "frame/Registry.h"
#include "frame/Startup.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class ProgramFolderTest : public ::testing::Test {
protected:
    // Copies the files named (relative to the shipped program folder; none
    // named: all of it) and puts the folder in force.
    void UseProgramFolder(const std::vector<const char*>& files = {})
    {
        namespace fs = std::filesystem;
        if (files.empty()) {
            fs::copy(TARVO4_PROGRAM_DIR, folder.path().toStdString(), fs::copy_options::recursive);
            for (const auto& entry : fs::recursive_directory_iterator(folder.path().toStdString()))
                fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
        }
        for (const char* file : files) {
            QDir().mkpath(QFileInfo(Program(file)).absolutePath());
            EXPECT_TRUE(QFile::copy(QString(TARVO4_PROGRAM_DIR) + "/" + file, Program(file))) << file;
            QFile::setPermissions(Program(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        ProgramPaths::SetFolders(folder.path().toStdString(), folder.path().toStdString());
        Registry::SetStoreFile(Program("Tarvo4.conf").toStdString());
        previousTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
    }

    void TearDown() override
    {
        qputenv("TMPDIR", previousTemp_);
        Registry::SetStoreFile({});
    }

    QString Program(const QString& relative) const { return folder.path() + "/" + relative; }

    StartupOptions Options(const std::string& commandLine = {}) const
    {
        StartupOptions options;
        options.findProgramFolder = false;
        options.lockFile = Program("tarvo4.lock").toStdString();
        options.splashInterval = 10;
        options.commandLine = commandLine;
        return options;
    }

    QTemporaryDir folder;
    QTemporaryDir temp;

private:
    QByteArray previousTemp_;
};

}  // namespace testing_support
