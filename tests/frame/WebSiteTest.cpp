#include "frame/WebSite.h"

#include "QebFunc/DocumentOpener.h"
#include "frame/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingOpener : public Shell::DocumentOpener {
public:
    RecordingOpener() : previous_(Install(this)) {}
    ~RecordingOpener() override { Install(previous_); }
    bool Open(const QUrl& address) override
    {
        opened.push_back(address.toString().toStdString());
        return true;
    }
    std::vector<std::string> opened;

private:
    DocumentOpener* previous_;
};

class OpenWebSiteTest : public ::testing::Test {
protected:
    OpenWebSiteTest() { Registry::SetStoreFile(dir.filePath("Tarvo4.conf").toStdString()); }
    ~OpenWebSiteTest() override { Registry::SetStoreFile(""); }
    void Store(const char* text)
    {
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
    EXPECT_EQ(browser.opened[0], Utils::WebSiteAddress(1));
    EXPECT_EQ(browser.opened[0].rfind("https://", 0), 0u);
}

TEST_F(OpenWebSiteTest, TheHomePageIsASetting)
{
    Store("[HKEY_LOCAL_MACHINE]\nSoftware\\Tarvo4\\Algemeen\\WebSite=https://intranet.example/tarvo4\n");
    Utils::OpenWebSite(1);
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://intranet.example/tarvo4"});
}

TEST_F(OpenWebSiteTest, OtherPagesAndUnusableAddressesOpenNothing)
{
    Utils::OpenWebSite(2);
    Utils::OpenWebSite(0);
    Store("[HKEY_LOCAL_MACHINE]\nSoftware\\Tarvo4\\Algemeen\\WebSite=/usr/bin/xterm\n");
    Utils::OpenWebSite(1);
    EXPECT_TRUE(browser.opened.empty());
}
