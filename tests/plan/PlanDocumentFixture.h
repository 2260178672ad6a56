/*
 * Gives each test its own plan, settings database and host, so that opening, changing and saving
 * run on throwaway copies. The constructor chains them: the database feeds the settings store, the
 * host points to that store, and the plans from NewPlan and Open are built on the host. Text reads
 * files back for comparison.
 */
#pragma once
// The plan document over a scratch plan, with the program's temp folder in a
// scratch folder, the main settings store over a copy of the program
// database, and a fake host and window.

#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "model/clsBegrotingen.h"
#include "plan/FakePlanHost.h"
#include "plan/PlanFixture.h"
#include "plan/clsPlan.h"
#include "platform/ui/Script.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace testing_support {

class PlanDocumentTest : public ::testing::Test {
protected:
    PlanDocumentTest()
    {
        const QString main = settingsDir.filePath("Tarvo4.mjd");
        QFile::copy(TARVO4_PROGRAM_DIR "/Tarvo4.mjd", main);
        // QFile::copy takes over the source's permissions, so a read-only original would give a
        // copy that cannot be written.
        QFile::setPermissions(main, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        mainDb.SetConnectionString(main.toStdString());
        mainSettings.SetDataBase(&mainDb);
        host.mainSettings = &mainSettings;
        host.templatePath = plan.TemplatePath();
        host.programFolder = plan.Folder() + "/";
    }
    ~PlanDocumentTest() override
    {
        // This body runs before the members are destroyed, so the shared Begrotingen() is reset
        // while the host still exists.
        Begrotingen().SetActivePlan(nullptr);
        Begrotingen().Clear();
    }

    std::shared_ptr<clsPlan> NewPlan() { return std::make_shared<clsPlan>(host); }

    std::shared_ptr<clsPlan> Open(const std::string& path)
    {
        auto document = NewPlan();
        ui::Script quiet;
        std::string file = path;
        // A failed open is only recorded; the document is returned all the same.
        EXPECT_TRUE(document->OpenFile(file, true));
        return document;
    }

    std::string MainSetting(const std::string& section, const std::string& entry)
    {
        return mainSettings.Variable("Tarvo4", section, entry, "<none>").ToText();
    }

    static std::string Text(const std::string& path)
    {
        // A file that cannot be opened reads as an empty string, not as an error.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Changes one element's code through the plan's own recordset.
    static void ChangeCode(clsPlan& document, long id, const std::string& code)
    {
        auto elements = document.DataSet(0);
        ASSERT_TRUE(elements);
        clsKey key;
        key.InitKey(1, int(id), 0);
        document.SetKey(&key);
        // SetKey must have moved the recordset fetched above to the element. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_FALSE(elements->IsEOF());
        elements->Fields("sCode").SetValue(code);
        elements->Update();
    }

    // Members are destroyed in reverse order: host goes before the mainSettings it points to, and
    // that before mainDb.
    TempFolder temp;
    QTemporaryDir settingsDir;
    PlanFixture plan;
    clsDataBase mainDb;
    clsINI mainSettings;
    FakePlanHost host;
};

}  // namespace testing_support
