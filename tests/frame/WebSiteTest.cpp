/*
 * Checks which address is handed to the browser, with a recording opener in the browser's place
 * and the settings store pointed at a file in a temporary folder.
 */
#include "frame/WebSite.h"

#include "frame/Registry.h"
#include "support/RecordingOpener.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::RecordingOpener;

class OpenWebSiteTest : public ::testing::Test {
protected:
    // The file is not written here, so a test that stores nothing gets the address the program has
    // by itself.
    OpenWebSiteTest() { Registry::SetStoreFile(dir.filePath("Tarvo4.conf").toStdString()); }
    ~OpenWebSiteTest() override { Registry::SetStoreFile(""); }
    void Store(const char* text)
    {
        // The file closes when this object goes out of scope, so the text is on disk before the
        // setting is read.
        QFile file(dir.filePath("Tarvo4.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
    RecordingOpener browser;
};

}  // namespace

TEST_F(OpenWebSiteTest, OpensTheHomePageInTheBrowser)
{
    Utils::OpenWebSite(1);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0].toString().toStdString(), Utils::WebSiteAddress(1));
    EXPECT_EQ(browser.opened[0].scheme(), "https");
}

TEST_F(OpenWebSiteTest, TheHomePageIsASetting)
{
    Store("[HKEY_LOCAL_MACHINE]\nSoftware\\Tarvo4\\Algemeen\\WebSite=https://intranet.example/tarvo4\n");
    Utils::OpenWebSite(1);
    EXPECT_EQ(browser.opened, std::vector<QUrl>{QUrl("https://intranet.example/tarvo4")});
}

TEST_F(OpenWebSiteTest, OtherPagesAndUnusableAddressesOpenNothing)
{
    Utils::OpenWebSite(2);
    Utils::OpenWebSite(0);
    // A plain path has no web scheme, so the setting cannot be used to start a local program.
    Store("[HKEY_LOCAL_MACHINE]\nSoftware\\Tarvo4\\Algemeen\\WebSite=/usr/bin/xterm\n");
    Utils::OpenWebSite(1);
    EXPECT_TRUE(browser.opened.empty());
}
