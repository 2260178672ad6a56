// The report helpers' conversions of texts, numbers, dates and paths, case by
// case in the Dutch notation (decimal comma), and the members around files,
// the settings store, lists, help topics and the mail program.
#include "report/clsRapportLibAlgemeen.h"
#include "report/mRapportGlobal.h"

#include "QebFunc/Twips.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Script.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Fixture for the cases below: gtest builds a new one for each test, so no test sees settings or
// state left in another's lib. The member lib is constructed before the constructor body runs, so
// the Dutch notation holds for the calls on lib, not during its construction.
class LibAlgemeenTest : public ::testing::Test {
protected:
    // QLocale's default is shared by the whole process. The destructor puts the C locale back,
    // otherwise later tests in the same program would read and write decimal commas.
    LibAlgemeenTest() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }
    ~LibAlgemeenTest() override { QLocale::setDefault(QLocale::c()); }

    clsRapportLibAlgemeen lib;
};

TEST_F(LibAlgemeenTest, NumberConversions)
{
    struct Geval { double waarde; int plaatsen; double verwacht; };
    // Halves go away from zero, also below it: -2.5 becomes -3. The values 2.675 and 1.005 are
    // stored in binary as slightly less than they look, so rounding the bare double would give
    // 2.67 and 1.00; RoundX has to give 2.68 and 1.01.
    const Geval afronden[] = {{2.675, 2, 2.68}, {1.005, 2, 1.01}, {-2.5, 0, -3}, {0.05, 1, 0.1},
                              {123.456, 0, 123}, {0, 3, 0},      {-1.235, 2, -1.24}, {99.995, 2, 100}};
    for (const Geval& g : afronden) EXPECT_DOUBLE_EQ(lib.RoundX(g.waarde, g.plaatsen), g.verwacht) << g.waarde;

    // Reading goes on as far as the text is a number and gives 0 when there is none. Blanks
    // between digits are skipped, so " 1 2,5" is 12.5. A point is not a thousands separator here:
    // in "1.234,56" it is already the decimal sign, so reading ends at the comma with 1.234.
    const std::pair<const char*, double> valx[] = {{"1,5", 1.5}, {"1.234,56", 1.234}, {"", 0}, {" 1 2,5", 12.5},
                                                    {"-3,25 m2", -3.25}, {"abc", 0}, {"7e2", 700}};
    for (const auto& [tekst, verwacht] : valx) EXPECT_DOUBLE_EQ(lib.ValX(tekst), verwacht) << tekst;

    EXPECT_EQ(lib.StrX(2.5), "2.5");  // the regional comma becomes a point
    EXPECT_EQ(lib.StrX(1234567.25), "1234567.25");
    EXPECT_EQ(lib.StrX(std::string("3,1")), "3.1");
    // The result has exactly the asked width: 42 gets three zeros in front for 5, while 123456 cut
    // to 3 keeps its last digits. For a text the decimal sign counts in the width, so "7.5" needs
    // two zeros to fill five characters.
    EXPECT_EQ(lib.VoorloopNul(42L, 5), "00042");
    EXPECT_EQ(lib.VoorloopNul(123456L, 3), "456");
    EXPECT_EQ(lib.VoorloopNul(std::string("7.5"), 5), "007,5");

    // Null and text without a number both give 0 instead of an error.
    EXPECT_FLOAT_EQ(lib.fnStr2Single(ado::Variant::Null()), 0.f);
    EXPECT_FLOAT_EQ(lib.fnStr2Single(std::string("abc")), 0.f);
    // 32768 is one more than a signed 16-bit integer can hold, so this fails if the value passes
    // through such a type on its way.
    EXPECT_FLOAT_EQ(lib.fnStr2Single(32768.0), 32768.f);
    EXPECT_FLOAT_EQ(lib.fnStr2Single(std::string("2,5")), 2.5f);
    EXPECT_EQ(lib.fnStr2Integer(std::string("2,5")), 2);  // halves to the even one
    EXPECT_TRUE(lib.fnStr2Boolean("-1"));
    EXPECT_TRUE(lib.fnJN2Bool("j"));
}

TEST_F(LibAlgemeenTest, TextConversions)
{
    // The century is put before the text and the rest stays as it is. The border lies between 49
    // and 50: "49-12" gets 20, "50" gets 19. A start that is no number, as in "a1", gets 19.
    const std::pair<const char*, const char*> eeuw[] = {{"04", "2004"}, {"99", "1999"}, {"50", "1950"},
                                                        {"49-12", "2049-12"}, {"a1", "19a1"}};
    for (const auto& [datum, verwacht] : eeuw) EXPECT_EQ(lib.DatumEnEeuw(datum), verwacht);

    // Points separate the pairs and a dash precedes the seventh character; an eighth is dropped.
    // With 3 or 5 characters a pair would be left half filled, and the result is empty.
    const std::pair<const char*, const char*> post[] = {{"1234567", "12.34.56-7"}, {"123456", "12.34.56"},
                                                        {"1234", "12.34"},         {"12", "12"},
                                                        {"123", ""},               {"12345", ""},
                                                        {"12345678", "12.34.56-7"}};
    for (const auto& [tekst, verwacht] : post) EXPECT_EQ(lib.MaakPostnummer(tekst), verwacht) << tekst;

    // The result is exactly as long as asked: blanks are added on the right, or the text is cut
    // off there.
    EXPECT_EQ(lib.Vulaan("abc", 5), "abc  ");
    EXPECT_EQ(lib.Vulaan("abc", 2), "ab");
    EXPECT_EQ(lib.Vulaan("abc", 0), "");

    // The number counts the commas before the item, so 1 gives "b". Zero, a negative number and
    // one past the last item give an empty text.
    const std::pair<int, const char*> items[] = {{1, "b"}, {2, "c"}, {3, ""}, {0, ""}, {-1, ""}};
    for (const auto& [nr, verwacht] : items) EXPECT_EQ(lib.GetSettingitem("a,b,c", nr), verwacht) << nr;

    // The last argument turns on case sensitivity: with false the "X" is replaced too, with true
    // it stays.
    EXPECT_EQ(lib.replaceall("aXbxc", "x", "--", false), "a--b--c");
    EXPECT_EQ(lib.replaceall("aXbxc", "x", "--", true), "aXb--c");
    EXPECT_EQ(lib.replaceall("aa", "a", "aa", true), "aaaa");  // goes on after each replacement, ends
    // The text is changed in place. An option goes together with the bar after it; the last one
    // has no such bar, so removing "C" leaves the bar before it and gives "A=1|". A name that is
    // not there changes nothing.
    std::string instelling = "A=1|B=2|C=3";
    lib.VerwijderOptie(instelling, "B");
    EXPECT_EQ(instelling, "A=1|C=3");
    lib.VerwijderOptie(instelling, "C");
    EXPECT_EQ(instelling, "A=1|");
    lib.VerwijderOptie(instelling, "Z");
    EXPECT_EQ(instelling, "A=1|");
    EXPECT_EQ(lib.LeesOptie("[FNM=Arial][FSZ=825]", "FSZ"), "825");
}

TEST_F(LibAlgemeenTest, QuickSortSortsInPlace)
{
    std::vector<ado::Variant> getallen = {3L, 1L, 2L};
    // Both bounds are inclusive indexes, so 0 and 2 cover the three entries.
    lib.QuickSort(getallen, 0, 2);
    EXPECT_EQ(getallen, (std::vector<ado::Variant>{1L, 2L, 3L}));
    std::vector<ado::Variant> teksten = {std::string("b"), std::string("B"), std::string("a")};
    lib.QuickSort(teksten, 0, 2);
    // Texts are ordered by character code, not by alphabet: "B" (66) comes before "a" (97) and "b"
    // (98).
    EXPECT_EQ(teksten, (std::vector<ado::Variant>{std::string("B"), std::string("a"), std::string("b")}));
    std::vector<ado::Variant> een = {5L, 4L};
    // A range of one entry leaves the list alone, even though 5 and 4 are out of order.
    lib.QuickSort(een, 1, 1);
    EXPECT_EQ(een, (std::vector<ado::Variant>{5L, 4L}));
}

TEST_F(LibAlgemeenTest, PathsAndHelpTopics)
{
    // The second argument keeps the extension. Only the last point of the file name starts one, so
    // "a.b.c" gives "a.b"; a point in a folder's name, as in "/data.old/Plan", does not count.
    EXPECT_EQ(lib.ExtractFile("/data/Plan 2004.mjp", false), "Plan 2004");
    EXPECT_EQ(lib.ExtractFile("/data/Plan 2004.mjp", true), "Plan 2004.mjp");
    EXPECT_EQ(lib.ExtractFile("/srv/share/a.b.c", false), "a.b");
    EXPECT_EQ(lib.ExtractFile("/data.old/Plan", false), "Plan");
    EXPECT_EQ(lib.ExtractFile("/data/", false), "");
    EXPECT_EQ(lib.ExtractFile("", false), "");
    EXPECT_EQ(lib.ExtractPath("/data/plan.xml"), "/data/");
    EXPECT_EQ(lib.ExtractPath("/plan.xml"), "/");
    // The flag says whether the result ends in a slash. A path that already has the wanted form
    // comes back unchanged, so repeated calls do not pile up slashes.
    EXPECT_EQ(lib.CheckDirName("/data", true), "/data/");
    EXPECT_EQ(lib.CheckDirName("/data/", true), "/data/");
    EXPECT_EQ(lib.CheckDirName("/data/", false), "/data");
    EXPECT_FALSE(lib.IsInIDE());
    // The number is split into pairs of digits from the right, and each pair loses its leading
    // zero: 50203 is 5, 02, 03 and becomes "5_2_3". The first part, written with two digits, is
    // the folder: "05". Zero has no topic and gives an empty text.
    EXPECT_EQ(clsRapportLibAlgemeen::HelpTopic(50203), "05/5_2_3.htm");
    EXPECT_EQ(clsRapportLibAlgemeen::HelpTopic(7), "07/7.htm");
    EXPECT_EQ(clsRapportLibAlgemeen::HelpTopic(1275), "12/12_75.htm");
    EXPECT_EQ(clsRapportLibAlgemeen::HelpTopic(203), "02/2_3.htm");
    EXPECT_EQ(clsRapportLibAlgemeen::HelpTopic(0), "");
    EXPECT_EQ(lib.ShortenPathName("/a/b", 10), "/a/b");
    EXPECT_EQ(lib.GetAppVersion(4, 1, 12), "4.1.12");
    // The function hands out one shared object, so a setting changed through one call is seen by
    // the next.
    EXPECT_EQ(&LibAlgemeen(), &LibAlgemeen());
}

TEST_F(LibAlgemeenTest, FilesFoldersAndFieldBytes)
{
    QTemporaryDir map;
    const std::string pad = map.path().toStdString();
    EXPECT_TRUE(lib.TestWritable(pad));
    EXPECT_TRUE(lib.TestWritable(pad + "/"));
    // The writability test must not leave its probe file behind in the folder.
    EXPECT_FALSE(QFile::exists(map.filePath("TSTWRTBL.___")));
    EXPECT_FALSE(lib.TestWritable(pad + "/bestaat-niet"));
    // -1 means the folder was made, 0 that it was not. The slash at the end is accepted and names
    // the same folder as the path without it.
    EXPECT_EQ(lib.MaakDirectory(pad + "/nieuw/"), -1);
    EXPECT_EQ(lib.MaakDirectory(pad + "/nieuw"), 0);  // already there
    EXPECT_GT(lib.GetDiskRoom(pad), 0);

    std::string gemaakt, geschreven, gelezen;
    lib.GetFileDate(pad + "/nergens", gemaakt, geschreven, gelezen);
    // A missing file raises no error: its dates come out as the zero point of Windows file times,
    // in the year 1601.
    EXPECT_NE(geschreven.find("1601"), std::string::npos);
    // "00:00:00" is eight characters long with its first colon at the third, which is six places
    // before the end of the text.
    EXPECT_EQ(geschreven.find(':'), geschreven.size() - 6);  // "... 00:00:00"
    EXPECT_EQ(gelezen.find(':'), std::string::npos);         // a date without time

    const std::string bron = pad + "/bron.bin";
    // 40,003 bytes, more than a signed 16-bit length can count, with an ending unlike the rest, so
    // that a lost tail shows up in the comparison at the end.
    const std::string inhoud = std::string(40000, 'x') + "end";
    { std::ofstream(bron, std::ios::binary) << inhoud; }
    { std::ofstream(pad + "/leeg.bin"); }
    testing_support::TestDatabase db({"CREATE TABLE Doc (ID INTEGER PRIMARY KEY, oDoc BLOB)",
                                      "INSERT INTO Doc VALUES (1, NULL)"});
    ado::Recordset rs;
    rs.Open("SELECT * FROM Doc", db.Connection(), ado::adOpenDynamic, ado::adLockOptimistic);
    // Result 1 means nothing was copied: a missing file and an empty one both leave the field
    // Null, and a Null field in turn writes no document. Result 0 means success.
    EXPECT_EQ(lib.Blob_DocToDbField(pad + "/weg.bin", rs.Fields("oDoc")), 1);
    EXPECT_EQ(lib.Blob_DocToDbField(pad + "/leeg.bin", rs.Fields("oDoc")), 1);
    EXPECT_TRUE(rs.Fields("oDoc").Value().IsNull());
    EXPECT_EQ(lib.Blob_DbFieldToDoc(rs.Fields("oDoc"), pad + "/uit.bin"), 1);
    EXPECT_EQ(lib.Blob_DocToDbField(bron, rs.Fields("oDoc")), 0);
    rs.Update();
    EXPECT_EQ(lib.Blob_DbFieldToDoc(rs.Fields("oDoc"), pad + "/uit.bin"), 0);
    std::ifstream terug(pad + "/uit.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(terug), {}), inhoud);
}

TEST_F(LibAlgemeenTest, SettingsStoreKeepsTextsNumbersAndDecimals)
{
    QTemporaryDir thuis;
    // Sends the user's ini files to the temporary folder, so the test does not write in the real
    // settings. It comes before the first store call because QSettings objects that already exist
    // keep their old path.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, thuis.path());
    lib.RegSetRoot("Software\\Tarvo4");
    lib.RegSetStr(1, "Data", "Naam", "abc");
    lib.RegSetLng(1, "Data", "Aantal", 12);
    lib.RegSetDbl(1, "Data", "Factor", 2.5);
    EXPECT_EQ(lib.RegGetStr(1, "Data", "Naam", "x"), "abc");
    EXPECT_EQ(lib.RegGetStr(1, "Data", "Aantal", "x"), "12");
    // The default serves only for a value that is missing. "Naam" exists but holds "abc", which
    // reads as 0 and not as 5.
    EXPECT_EQ(lib.RegGetLng(1, "Data", "Naam", 5), 0);
    EXPECT_EQ(lib.RegGetLng(1, "Data", "Ontbreekt", 5), 5);
    EXPECT_EQ(lib.RegGetStr(1, "Data", "Factor", ""), "2.5");  // a point whatever the notation
    EXPECT_DOUBLE_EQ(lib.RegGetDbl(1, "Data", "Factor", 0), 2.5);
    // Both comma and point are read as the decimal sign, and blanks around the number are ignored.
    // Digits are needed on both sides of the sign: ".5" and "5." give 0, not the default 9,
    // because the value does exist.
    const std::pair<const char*, double> decimalen[] = {{" 2,5 ", 2.5}, {"-1.5", -1.5}, {"-0.25", -0.25},
                                                        {".5", 0}, {"5.", 0}};
    for (const auto& [tekst, verwacht] : decimalen) {
        lib.RegSetStr(1, "Data", "D", tekst);
        EXPECT_DOUBLE_EQ(lib.RegGetDbl(1, "Data", "D", 9), verwacht) << tekst;
    }
    EXPECT_DOUBLE_EQ(lib.RegGetDbl(1, "Data", "Geen", 1.25), 1.25);
    EXPECT_EQ(lib.RegSetValueEx(clsRapportLibAlgemeen::HKEY_CURRENT_USER, "X", "Y", 2, 1L), 0);
    EXPECT_EQ(lib.RegGetStr(1, "..\\X", "Y", "niets"), "niets");

    const auto waarden = lib.RegGetAllValues(1, "Software\\Tarvo4\\Data");
    ASSERT_EQ(waarden.size(), 2u);
    // The four are Naam, Aantal, Factor and D. D was written five times but counts once, and
    // asking for the missing "Geen" did not create it.
    EXPECT_EQ(waarden[0].size(), 5u);  // entry 0 empty, then the four values
    EXPECT_EQ(waarden[1][0], "");
    // The list of subkeys also starts with an empty entry, so the real names count from 1.
    EXPECT_EQ(lib.RegGetSubKeys(1, "Software\\Tarvo4"), (std::vector<std::string>{"", "Data"}));
}

TEST_F(LibAlgemeenTest, ListsTabsAndTheTabStrip)
{
    QComboBox lijst;
    lijst.addItem("a", 3);
    lijst.addItem("b", 7);
    EXPECT_EQ(lib.ListIndexByItemData(lijst, 7L), 1);
    // An unknown value gives 0, the same as a match on the first entry; the result alone does not
    // tell them apart.
    EXPECT_EQ(lib.ListIndexByItemData(lijst, 9L), 0);
    QListWidget lb;
    EXPECT_EQ(lib.SetListBoxTabs(lb, {1440, 1440, 720}).size(), 2u);

    QTabWidget tabs;
    for (const char* naam : {"1", "2", "3"}) tabs.addTab(new QWidget, naam);
    tabs.setCurrentIndex(2);
    // The arguments are a key code and a set of shift bits: 2 is Ctrl, and 3 adds Shift to go
    // backwards. The strip wraps at both ends, from 2 on to 0 and from 0 back to 2. A handled key
    // is set to 0, so the caller can see it has been used.
    int toets = 9, shift = 2;
    lib.NextTab(tabs, toets, shift);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(toets, 0);
    toets = 9, shift = 3;
    lib.NextTab(tabs, toets, shift);
    EXPECT_EQ(tabs.currentIndex(), 2);
    toets = 9, shift = 6;  // Ctrl+Alt+Tab does nothing
    lib.NextTab(tabs, toets, shift);
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(toets, 9);

    QComboBox namen, maten;
    lib.VulFont(namen, maten);
    EXPECT_EQ(maten.count(), 6);
    EXPECT_EQ(maten.itemText(0), "7");
}

TEST_F(LibAlgemeenTest, WindowsButtonsAndThePointer)
{
    QWidget form;
    form.resize(Twips::ToPixels(6000), Twips::ToPixels(3000));
    // Declared after form on purpose: it is destroyed first and takes itself off its parent. The
    // other way round, form would delete a child that lives on the stack.
    QPushButton knop(&form);
    lib.SetButton(form, knop, 3, 1, 1200);
    // The expected places are in twips and go through the same conversion as the form's size, so
    // they do not depend on the screen's resolution.
    EXPECT_EQ(knop.y(), Twips::ToPixels(915));
    lib.SetButton(form, knop, 2, 0, 1200);
    EXPECT_EQ(knop.x(), Twips::ToPixels(3420));
    EXPECT_EQ(knop.height(), Twips::ToPixels(330));

    QWidget eigenaar, groot;
    eigenaar.setGeometry(100, 100, 300, 200);
    // Twice the screen's size: centred on the owner, the window would start left of and above the
    // screen. The position has to be held at 0, 0.
    groot.resize(QGuiApplication::primaryScreen()->geometry().size() * 2);
    lib.CenterForm(eigenaar, groot);
    EXPECT_EQ(groot.pos(), QPoint(0, 0));

    QLineEdit tekst("abc   ");
    // The trailing blanks are removed from the box itself before the selection is made, so both
    // the text and the selection are "abc".
    lib.SetTextBoxHiLite(tekst);
    EXPECT_EQ(tekst.text(), "abc");
    EXPECT_EQ(tekst.selectedText(), "abc");
    lib.SetTextBoxReadOnly(tekst);
    EXPECT_TRUE(tekst.isReadOnly());

    lib.Hourglass();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    lib.HourglassOff();
    // Qt keeps override cursors on a stack, so a null pointer here shows that one HourglassOff
    // undid the one Hourglass completely.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    ui::Script script;
    // The answer is set before the call, as SelectMap takes it from the script instead of waiting
    // for a user.
    script.PickFolder("/data/keuze");
    EXPECT_EQ(lib.SelectMap(nullptr, "Kies", "/data/"), "/data/keuze");
    EXPECT_FALSE(lib.GetUser().empty());
    // The length is a goal, not a limit: the drive, the last folder and the file name stay, which
    // makes 22 characters here instead of 12.
    EXPECT_EQ(lib.ShortenPathName("C:/Data/Plannen/Gebouw/plan.mjp", 12), "C:/.../Gebouw/plan.mjp");
}

// The mail program is a stand-in that writes down what it was given.
TEST_F(LibAlgemeenTest, SendMailHandsSubjectBodyAndAttachmentToTheMailProgram)
{
    QTemporaryDir map;
    const QString uitvoer = map.filePath("args.txt");
    const QString stand = map.filePath("mailer.sh");
    {
        QFile script(stand);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Writes each argument on its own line, then the contents of the sixth, the attachment.
        // The work is done under a temporary name and renamed at the end, so once the output file
        // exists it is complete and the loop below can wait for its name.
        script.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                             "cat \"$6\" >> '%1.tmp'\nmv '%1.tmp' '%1'\n").arg(uitvoer).toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const std::string echt = map.filePath("tijdelijk.bin").toStdString();
    { std::ofstream(echt) << "PDFDATA\n"; }
    lib.MailProgramma = stand.toStdString();
    ui::Script script;
    // The reply must be ready before SendMail shows its message.
    script.Reply(ui::vbOK);

    lib.SendMail("/tmp/Plan.pdf", echt);

    // The mail program may still be running when SendMail returns, so its output is awaited for at
    // most 100 times 50 ms, five seconds.
    for (int i = 0; i < 100 && !QFile::exists(uitvoer); ++i) QThread::msleep(50);
    QFile gegeven(uitvoer);
    ASSERT_TRUE(gegeven.open(QIODevice::ReadOnly));
    const QStringList regels = QString::fromUtf8(gegeven.readAll()).split('\n');
    ASSERT_GE(regels.size(), 7);
    EXPECT_EQ(regels[0], "--subject");
    EXPECT_EQ(regels[1], "Begroting Plan");
    EXPECT_EQ(regels[2], "--body");
    EXPECT_EQ(regels[3], " ");
    EXPECT_EQ(regels[4], "--attach");
    // The attachment takes its name from the first path and its contents from the second, the
    // temporary file.
    EXPECT_TRUE(regels[5].endsWith("/Plan.pdf"));
    EXPECT_EQ(regels[6], "PDFDATA");  // the attachment holds the real file's contents
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "status !!!");
}

TEST_F(LibAlgemeenTest, SyncShellWaitsForTheProgram)
{
    // 0 means the program could not be started, -1 that it ran.
    EXPECT_EQ(lib.SyncShell("/bestaat/niet", 1), 0);
    QTemporaryDir map;
    const QString spoor = map.filePath("klaar");
    EXPECT_EQ(lib.SyncShell("touch " + spoor.toStdString(), 1), -1);
    // Looked for at once, without a waiting loop: the file is only sure to be there if SyncShell
    // returned after the program had ended.
    EXPECT_TRUE(QFile::exists(spoor));
}

}  // namespace
