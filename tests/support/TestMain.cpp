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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    platform::KeepNumberTextsNeutral();
    platform::ApplyDesignFont(app);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreeClosedWindows);
    return RUN_ALL_TESTS();
}
