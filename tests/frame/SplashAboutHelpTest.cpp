/*
 * Drives the splash screen, the two about boxes and the help viewer as real Qt windows and checks
 * what the user sees. For the about boxes a callback is registered with ui::Script before Open is
 * called; it reads the labels into locals and closes the box, and most checks follow once Open has
 * returned. The help tests point clsHelpFile at a folder of pages, made on the spot or shipped
 * with the program, and look at the page it finds or shows. A viewer closed with HelpQuit goes by
 * deferred deletion, so the tests deliver that event themselves.
 */
#include "frame/ProgramVersion.h"
#include "frame/clsHelpFile.h"
#include "frame/frmAbout.h"
#include "frame/frmAboutBrenx8.h"
#include "frame/frmHelp.h"
#include "frame/frmIntro.h"

#include "platform/ui/Script.h"
#include "support/RecordingOpener.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

using testing_support::RecordingOpener;

}  // namespace

// Padding fills up to four digits and cuts nothing: 9 becomes 0009, while 12345 keeps all five.
// The major and minor numbers are not padded.
TEST(ProgramVersionTest, TheRevisionHasAtLeastFourDigits)
{
    EXPECT_EQ((ProgramVersion{2, 1, 9}.Text()), "2.1 (build 0009)");
    EXPECT_EQ((ProgramVersion{4, 12, 12345}.Text()), "4.12 (build 12345)");
}

TEST(frmIntroTest, ShowsTheProgramAndItsVersionAndWaitsForItsTimer)
{
    frmIntro splash;
    EXPECT_EQ(splash.findChild<QLabel*>("labProgram")->text(), "Tarvo4");
    EXPECT_EQ(splash.findChild<QLabel*>("Label1")->text(), "Versie nr.  :");
    EXPECT_EQ(splash.findChild<QLabel*>("labVersion")->text().toStdString(),
              "Tarvo4 " + ProgramVersion::Current().Text());

    // Started before the interval is set and the window shown, so the measured time holds the
    // whole wait; a clock started later could read less than 1500.
    QElapsedTimer clock;
    clock.start();
    // Long enough that a busy machine cannot let it pass before the check.
    splash.SetInterval(1500);
    splash.show();
    EXPECT_FALSE(splash.Ready());
    splash.WaitUntilReady();
    EXPECT_GE(clock.elapsed(), 1500);  // never a moment early
    EXPECT_TRUE(splash.Ready());
}

TEST(frmAboutTest, ShowsTitleAndVersionAndClosesWithEscapeOrSluiten)
{
    // The first turn closes the box with Escape, the second with the button, and both must give
    // the same texts.
    for (int opening = 0; opening < 2; ++opening) {
        ui::Script script;
        std::string caption, title, version, button;
        // Runs while Open is still busy with the box, which is why the texts are copied out: after
        // Open returns the box can no longer be relied on.
        script.Window([&](QDialog& box) {
            caption = box.windowTitle().toStdString();
            title = box.findChild<QLabel*>("lblTitle")->text().toStdString();
            version = box.findChild<QLabel*>("lblVersion")->text().toStdString();
            button = box.findChild<QPushButton*>("cmdOK")->text().toStdString();
            if (opening == 0) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&box, &escape);
            } else {
                box.findChild<QPushButton*>("cmdOK")->click();
            }
            EXPECT_FALSE(box.isVisible());
        });
        frmAbout::Open(nullptr);
        EXPECT_EQ(caption, "Over Tarvo4");
        EXPECT_EQ(title, "Tarvo4");
        EXPECT_EQ(version, "Versie " + ProgramVersion::Current().Text());
        EXPECT_EQ(button, "&Sluiten");
        // Nothing pending means that the callback was used, so the box really came up in this
        // turn.
        EXPECT_EQ(script.Pending(), 0u);
    }
}

TEST(frmAboutBrenx8Test, TheAddressOpensTheMakersWebSite)
{
    // Takes the place of the real opener while it lives, so the click is recorded in opened and
    // can be compared below.
    RecordingOpener opener;
    ui::Script script;
    std::string caption;
    script.Window([&](QDialog& box) {
        caption = box.windowTitle().toStdString();
        QLabel* address = box.findChild<QLabel*>("lblZin1");
        EXPECT_EQ(address->text().toStdString(), frmAboutBrenx8::WebSite());
        // The address is a label and has no click() of its own, so it gets the release of the left
        // button, just inside its corner.
        QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(address, &click);
        box.findChild<QPushButton*>("cmdOK")->click();
    });
    frmAboutBrenx8::Open(nullptr);
    EXPECT_EQ(caption, "Over Brenx8");
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].toString().toStdString(), frmAboutBrenx8::WebSite());
}

TEST(clsHelpFileTest, OpensATopicsPageAndQuitClosesTheWindow)
{
    QTemporaryDir folder;
    // A topic is the file name without .htm, so these two files make the topics Intro and 4.1
    // Niveaus.
    for (const char* page : {"Intro.htm", "4.1 Niveaus.htm"}) {
        QFile file(folder.filePath(page));
        file.open(QIODevice::WriteOnly);
        file.write("<html><body><h1>Help</h1></body></html>");
    }
    clsHelpFile help;
    help.SetHelpFileName(folder.path().toStdString());

    help.Help(nullptr, "Bestaat niet");
    EXPECT_EQ(help.Viewer(), nullptr) << "a missing page shows nothing";
    help.Help(nullptr, "../Intro");
    EXPECT_EQ(help.Viewer(), nullptr) << "a topic never leaves the help folder";

    help.Help(nullptr, "4.1 Niveaus");
    ASSERT_NE(help.Viewer(), nullptr);
    EXPECT_TRUE(help.Viewer()->isVisible());
    EXPECT_EQ(help.Viewer()->Page(), folder.filePath("4.1 Niveaus.htm").toStdString());

    help.Help(nullptr, "");
    EXPECT_EQ(help.Viewer()->Page(), folder.filePath("Intro.htm").toStdString());

    help.HelpQuit(nullptr);
    // HelpQuit leaves the viewer to be deleted later. No event loop runs here, so the deletion is
    // delivered by hand before Viewer() is asked again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(help.Viewer(), nullptr);
}

// Every topic a window opens has a Dutch page in the shipped help folder, and
// every link between the pages leads to a page that exists.
TEST(clsHelpFileTest, EveryTopicOfTheProgramHasAPageAndEveryLinkLeadsToOne)
{
    clsHelpFile help;
    help.SetHelpFileName(std::string(TARVO4_PROGRAM_DIR) + "/help");
    const char* const topics[] = {
        "Intro", "2.1 Begrotingen openen en opslaan", "2.2 Initiële begrotingen", "2.3 Bibliotheek",
        "3.3.1 Wijzigen in het overzicht", "3.3.2 Wijzigen in het Eigenschappenvenster",
        "3.3.3 Groepsgewijs wijzigen", "3.3.4 Documenten en beeldmateriaal", "3.3.5 Gebreken",
        "3.4 Zoeken en selecteren", "4.1 Niveaus", "4.2 Sorteercodes", "4.3 Eenheden",
        "4.4 Actualiseren prijzen", "5.2 Printrapporten", "5.2.2 Kolomindeling", "5.2.3 Opties"};
    // Captures the page name up to .htm and leaves an anchor off: href="Intro.htm#top" gives
    // Intro.htm, while href="#top", a link within the page, does not match.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]+\\.htm)"));
    for (const char* topic : topics) {
        const std::string page = help.TopicPage(topic);
        ASSERT_FALSE(page.empty()) << topic;
        QFile file(QString::fromStdString(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains("<html lang=\"nl\">")) << topic;
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            // Takes the four characters of .htm off, since TopicPage wants a topic: 4.1
            // Niveaus.htm is looked up as 4.1 Niveaus. An empty answer means that there is no such
            // page.
            EXPECT_FALSE(help.TopicPage(target.chopped(4).toStdString()).empty()) << topic << " -> " << target.toStdString();
        }
    }
}

// Help asked while a modal dialog is up stands in front of that dialog and
// is not blocked by it: the user can read, scroll and close it.
TEST(clsHelpFileTest, HelpFromAModalDialogIsInFrontOfItAndUsable)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("Intro.htm"));
    file.open(QIODevice::WriteOnly);
    file.write("<html><body><h1>Help</h1></body></html>");
    // Puts the buffered text on disk before the viewer reads the page.
    file.close();
    clsHelpFile help;
    help.SetHelpFileName(folder.path().toStdString());

    QWidget main;
    main.show();
    QDialog dialog(&main);
    bool checked = false;
    // The timer cannot fire before exec() runs the event loop, so Help is asked while the dialog
    // is up and modal.
    QTimer::singleShot(0, &dialog, [&] {
        help.Help(&main, "Intro");
        // Lets the viewer be shown and made active before its window and state are read.
        QApplication::processEvents();
        ASSERT_NE(help.Viewer(), nullptr);
        QWindow* viewer = help.Viewer()->windowHandle();
        ASSERT_NE(viewer, nullptr);
        // Help was given the main window, yet the viewer must belong to the dialog: a window hung
        // under main would be blocked by the modal dialog.
        EXPECT_EQ(viewer->transientParent(), dialog.windowHandle());
        EXPECT_TRUE(help.Viewer()->isVisible());
        EXPECT_TRUE(help.Viewer()->isActiveWindow());
        // A failed ASSERT leaves just the lambda, so this flag tells the test that the checks were
        // reached and passed.
        checked = true;
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(checked);
    help.HelpQuit(nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
