/*
 * Checks how a command text is sorted into documents, web addresses and programs, and what the
 * caller and the user get to see for each. Shell calls run against a recording opener and a
 * scripted user, so nothing is really started and no message box waits. Replies must be queued
 * before the call that shows the message. ExecuteCommandEx reports trouble in a message, while
 * ExecuteCommand answers with a code. The last test leaves the recorder out and tries the
 * desktop's own opener against a made-up set of file associations.
 */
#include "QebFunc/Shell.h"

#include "platform/ui/Script.h"
#include "support/RecordingOpener.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::RecordingOpener;

// The tests never hand opener_ or user_ to Shell; constructing them is what puts them in place, so
// both have to live as long as the calls under test.
class ShellTest : public ::testing::Test {
protected:
    // Closing the file on return flushes it, so the content is on disk before the caller uses the
    // path. A failed open is an EXPECT because ASSERT macros cannot be used in a function that
    // returns a value.
    std::string MakeFile(const QString& name, const QByteArray& content = "document") const
    {
        QFile file(scratch_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName().toStdString();
    }

    static std::string NotFound(const std::string& location)
    {
        // The same text serves for a missing file and for a refused program, so the message does
        // not tell the two apart.
        return "Het bestand '" + location + "' is niet op de aangegeven locatie aangetroffen!";
    }

    QTemporaryDir scratch_;
    RecordingOpener opener_;
    ui::Script user_;
};

TEST_F(ShellTest, AnEmptyCommandDoesNothing)
{
    EXPECT_TRUE(Shell::ExecuteCommandEx("").IsEmpty());
    EXPECT_TRUE(opener_.opened.empty());
    EXPECT_TRUE(user_.Log().empty());
}

TEST_F(ShellTest, AnExistingDocumentIsOpened)
{
    const std::string document = MakeFile("Rapport van 't dak.pdf");
    const ado::Variant result = Shell::ExecuteCommandEx(document);
    EXPECT_EQ(result, ado::Variant(Shell::SE_OPENED));
    ASSERT_EQ(opener_.opened.size(), 1u);
    EXPECT_EQ(opener_.opened[0], QUrl::fromLocalFile(QString::fromStdString(document)));
}

TEST_F(ShellTest, AQuotedLocationIsOpenedWithoutItsQuotes)
{
    const std::string document = MakeFile("foto 1.jpg");
    // Blanks outside the quotes go as well as the quotes, while the blank inside the name has to
    // stay.
    EXPECT_FALSE(Shell::ExecuteCommandEx("  \"" + document + "\" ").IsEmpty());
    ASSERT_EQ(opener_.opened.size(), 1u);
    EXPECT_EQ(opener_.opened[0].toLocalFile().toStdString(), document);
}

TEST_F(ShellTest, ANameWithExeInsideIsNotCutUp)
{
    // Here ".exe" is followed by "-lijst.pdf". Cutting the command after ".exe" would leave a path
    // that does not exist.
    const std::string document = MakeFile("oefening.exercise.exe-lijst.pdf");
    EXPECT_FALSE(Shell::ExecuteCommandEx(document).IsEmpty());
    ASSERT_EQ(opener_.opened.size(), 1u);
    EXPECT_EQ(opener_.opened[0].toLocalFile().toStdString(), document);
}

TEST_F(ShellTest, AProgramStoredInDataIsRefusedAndNothingStarts)
{
    // MakeFile sets no execute permission, so the refusal has to come from the name or the
    // content. "zonder-naam" and "binair" have no extension and are known by their first bytes
    // alone; "SCRIPT.BAT" shows that capitals do not matter. The ELF bytes get an explicit length
    // of 7, and their literal is split because the E would otherwise be read as a hex digit of
    // \x7f.
    const std::string programs[] = {
        MakeFile("setup.exe", "MZ\x90\x00"),
        MakeFile("opruimen.sh", "#!/bin/sh\nrm -rf ~\n"),
        MakeFile("zonder-naam", "#!/usr/bin/env python3\n"),
        MakeFile("binair", QByteArray("\x7f" "ELF\x02\x01\x01", 7)),
        MakeFile("snelkoppeling.desktop", "[Desktop Entry]\nExec=xterm\n"),
        MakeFile("SCRIPT.BAT", "del *.*"),
    };
    for (const std::string& program : programs) {
        // One reply is queued for each program, so the final check on Pending proves that each of
        // them showed its message.
        user_.Reply(ui::vbOK);
        EXPECT_TRUE(Shell::ExecuteCommandEx(program).IsEmpty()) << program;
        ASSERT_FALSE(user_.Messages().empty());
        EXPECT_EQ(user_.Messages().back().text, NotFound(program));
        EXPECT_EQ(user_.Messages().back().style, ui::vbOKOnly + ui::vbCritical);
        EXPECT_EQ(user_.Messages().back().caption, "Utils");
    }
    EXPECT_TRUE(opener_.opened.empty());
    EXPECT_EQ(user_.Pending(), 0u);
}

TEST_F(ShellTest, AProgramWithArgumentsIsRefusedAsAWhole)
{
    const std::string program = MakeFile("app.exe", "MZ");
    // Both the program and its argument are quoted. The command must not fall back to opening the
    // second path as a document.
    const std::string command = "\"" + program + "\" \"/tmp/x.doc\"";
    user_.Reply(ui::vbOK);
    EXPECT_TRUE(Shell::ExecuteCommandEx(command).IsEmpty());
    EXPECT_TRUE(opener_.opened.empty());
}

TEST_F(ShellTest, AMissingDocumentIsReportedOnlyWhenAsked)
{
    const std::string missing = scratch_.filePath("weg.pdf").toStdString();
    // The second argument turns the message off; the empty result is the same either way.
    EXPECT_TRUE(Shell::ExecuteCommandEx(missing, false).IsEmpty());
    EXPECT_TRUE(user_.Log().empty());

    user_.Reply(ui::vbOK);
    EXPECT_TRUE(Shell::ExecuteCommandEx(missing).IsEmpty());
    ASSERT_EQ(user_.Messages().size(), 1u);
    EXPECT_EQ(user_.Messages()[0].text, NotFound(missing));
    EXPECT_TRUE(opener_.opened.empty());
}

// A document that no program on this computer takes says so, instead of
// doing nothing.
TEST_F(ShellTest, ADocumentThatNoProgramOpensIsTold)
{
    const std::string document = MakeFile("rapport.pdf");
    opener_.handles = false;
    // Unlike a missing file, which gives an empty result, this failure hands its code back, with
    // or without the message.
    EXPECT_EQ(Shell::ExecuteCommandEx(document, false), ado::Variant(Shell::SE_ERR_NOASSOC));
    EXPECT_TRUE(user_.Log().empty());
    user_.Reply(ui::vbOK);
    EXPECT_EQ(Shell::ExecuteCommandEx(document), ado::Variant(Shell::SE_ERR_NOASSOC));
    ASSERT_EQ(user_.Messages().size(), 1u);
    EXPECT_EQ(user_.Messages()[0].text, "Er is geen programma gevonden waarmee '" + document + "' kan worden geopend!");
}

TEST_F(ShellTest, WebAddressesAreOpenedWithoutAnExistenceTest)
{
    // The scheme is recognised in capitals too. Neither address is looked up on disk or on the
    // network before it reaches the opener.
    EXPECT_FALSE(Shell::ExecuteCommandEx("HTTP://www.example.com/Prijzen").IsEmpty());
    EXPECT_FALSE(Shell::ExecuteCommandEx("https://example.com/a?b=c").IsEmpty());
    ASSERT_EQ(opener_.opened.size(), 2u);
    EXPECT_EQ(opener_.opened[0].host(), "www.example.com");
    EXPECT_EQ(opener_.opened[1].scheme(), "https");

    user_.Reply(ui::vbOK);
    // A file address does not get the free pass of a web address: it is refused with a message,
    // and the count of opened items stays at 2.
    EXPECT_TRUE(Shell::ExecuteCommandEx("file:///bin/sh").IsEmpty());
    EXPECT_EQ(opener_.opened.size(), 2u);
}

TEST_F(ShellTest, ExecuteCommandAnswersWithTheShellsCodes)
{
    const std::string document = MakeFile("brief.odt");
    EXPECT_EQ(Shell::ExecuteCommand(nullptr, "open", document, "", "", Shell::SW_SHOWNORMAL),
              Shell::SE_OPENED);
    // A bare file name is looked up in the directory given as the fifth argument.
    EXPECT_EQ(Shell::ExecuteCommand(nullptr, "open", "brief.odt", "", scratch_.path().toStdString(),
                                    Shell::SW_SHOWNORMAL),
              Shell::SE_OPENED);
    // The document exists and the opener would take it, so the code comes from the verb "print".
    EXPECT_EQ(Shell::ExecuteCommand(nullptr, "print", document, "", "", 1), Shell::SE_ERR_NOASSOC);
    EXPECT_EQ(Shell::ExecuteCommand(nullptr, "open", scratch_.filePath("weg").toStdString(), "", "", 1),
              Shell::SE_ERR_FNF);
    EXPECT_EQ(Shell::ExecuteCommand(nullptr, "open", MakeFile("a.sh", "#!"), "", "", 1),
              Shell::SE_ERR_ACCESSDENIED);
    // A scheme without a host counts as not found and is not handed to the opener.
    EXPECT_EQ(Shell::ExecuteCommand(nullptr, "open", "http://", "", "", 1), Shell::SE_ERR_FNF);
    opener_.handles = false;
    EXPECT_EQ(Shell::ExecuteCommand(nullptr, "open", document, "", "", 1), Shell::SE_ERR_NOASSOC);
    // Three requests reached the opener: the two that succeeded and the last one, which it
    // recorded although it declined. The print, missing, script and hostless calls stopped
    // earlier.
    EXPECT_EQ(opener_.opened.size(), 3u);
}

TEST_F(ShellTest, BrowseFolderAsksThroughTheFolderDialog)
{
    // The answers are used up in order: the first call gets the folder, the second gets the cancel
    // and so returns an empty text.
    user_.PickFolder("/home/planner/Begrotingen").Cancel();
    EXPECT_EQ(Shell::BrowseFolder(nullptr, true, "Selecteer een directorie"), "/home/planner/Begrotingen");
    EXPECT_EQ(Shell::BrowseFolder(nullptr, false, "Selecteer een directorie"), "");
    EXPECT_EQ(std::get<ui::FolderRequest>(user_.Log().at(0)).title, "Selecteer een directorie");
}

}  // namespace

// The desktop's own opener looks the file type's default program up first:
// a type without one, or with one that is not installed, is not handed on
// (the desktop's opener would fail where no one sees it).
TEST(DesktopOpener, ADocumentWithoutAnInstalledProgramIsNotHandedOn)
{
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty()) GTEST_SKIP() << "xdg-mime ontbreekt (pakket xdg-utils)";
    QTemporaryDir scratch;
    const QString root = scratch.path();
    QDir().mkpath(root + "/config");
    QDir().mkpath(root + "/data/applications");
    QDir().mkpath(root + "/system");
    // A failed ASSERT leaves just this lambda, not the test.
    auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // Plain text is tied to kijker.desktop, whose Exec line names a program that is not installed.
    // The extension of the second document has no association at all.
    write(root + "/data/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=kijker.desktop;\n");
    write(root + "/data/applications/kijker.desktop",
          "[Desktop Entry]\nType=Application\nName=Kijker\nExec=tarvo4-geen-kijker %f\n");
    write(root + "/brief.txt", "brief");
    write(root + "/plaat.tarvo4onbekend", "\x01\x02");
    const char* names[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"};
    // The environment belongs to the whole process, so the old values are kept for the tests that
    // run after this one.
    std::vector<QByteArray> saved;
    for (const char* name : names) saved.push_back(qgetenv(name));
    // Pointing all these directories into the scratch folder keeps the associations of the
    // computer itself out of the lookup.
    qputenv("XDG_CONFIG_HOME", (root + "/config").toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", (root + "/system").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + "/data").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (root + "/system").toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
    auto& desktop = Shell::DocumentOpener::Current();
    // EXPECT rather than ASSERT, since a failure must not skip the restoring below.
    EXPECT_FALSE(desktop.Open(QUrl::fromLocalFile(root + "/brief.txt")));
    EXPECT_FALSE(desktop.Open(QUrl::fromLocalFile(root + "/plaat.tarvo4onbekend")));
    // qgetenv gives a null array for a variable that was not set, which differs from one set to an
    // empty text; the first is unset again, the second is put back.
    for (std::size_t i = 0; i < saved.size(); ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}
