// Test entry point: a QApplication exists for every test program, so widget
// tests and plain tests share one main. Tests run offscreen.
#include "platform/DesignFont.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Windows are freed after the event that closes them, as in the program; a
// test has no event loop of its own to come round, so the windows it closed
// are freed when it ends, as the program frees them once its loop is left.
class FreeClosedWindows : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The tests see the printers of the print server that the test run names in
// TARVO4_TEST_CUPS_SERVER (scripts/test's server with a default printer), or
// none: never the machine's own print system, whatever it has. A socket
// under /dev/null can never exist, so the CUPS library answers at once that
// there is no server. Set before anything asks for printers: the library
// keeps the server it first used. A test with a private server of its own
// (support/CupsServer.h) sets CUPS_SERVER to that server before it asks.
void SeeOnlyTheTestRunsPrinters()
{
    const QByteArray server = qgetenv("TARVO4_TEST_CUPS_SERVER");
    qputenv("CUPS_SERVER", server.isEmpty() ? QByteArray("/dev/null/cups.sock") : server);
}

}  // namespace

int main(int argc, char** argv)
{
    SeeOnlyTheTestRunsPrinters();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    platform::KeepNumberTextsNeutral();
    platform::ApplyDesignFont(app);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreeClosedWindows);
    return RUN_ALL_TESTS();
}
