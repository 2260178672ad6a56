#pragma once
// Two open plans made from the fixture plan, a source and a target, each with
// its fake window and a copy grid over that window's rows. The source has
// more below object 11: a second action 15 with its cycle 50, and a sort link
// of that action to a code whose name and option hold a quote and a "|".
//
// The source's element grid as the amounts view shows it:
//   1 OBJ10 (top)  2 OBJ11  3 ACT12  4 GBR13  5 ACT15

#include "editing/FakeCopyGrid.h"
#include "editing/clsCopyList.h"
#include "plan/PlanDocumentFixture.h"
#include "plan/PlanUndo.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

inline const std::vector<std::string> kSecondAction = {
    "INSERT INTO Element VALUES (15, 2, 'ONT', 'Ontstoppen', 'st', 2, 20, 40, 0, NULL, NULL)",
    "INSERT INTO Koppel VALUES (11, 1, 15, 2, 2, 1, 0, 'N', NULL)",
    "INSERT INTO Cyclus VALUES (50, 15, 0, 0, 0, NULL, NULL, NULL, NULL, NULL)",
    "INSERT INTO SorteerCode VALUES (52, 'A''|B', 3, 3, 1, 4, NULL)",
    "INSERT INTO SorteerOptie VALUES (53, 52, 'x|y''z', 'Raar')",
    "INSERT INTO SorteerOptie VALUES (55, 52, 'ander', 'Ongebruikt')",
    "INSERT INTO SorteerKoppel VALUES (54, 15, 52, 53)",
};

inline clsKey Key(int kind, int id)
{
    clsKey key;
    key.InitKey(kind, id, 0);
    return key;
}

class CopyTest : public PlanDocumentTest {
protected:
    CopyTest()
    {
        targetHost.mainSettings = &mainSettings;
        targetHost.templatePath = target.TemplatePath();
        targetHost.programFolder = target.Folder() + "/";
    }

    std::shared_ptr<clsPlan> OpenSource()
    {
        for (const std::string& sql : kSecondAction) plan.Run(sql);
        auto document = Open(plan.Path());
        host.window.AddRow(1, 10);     // 1
        host.window.AddRow(1, 11, 1);  // 2
        host.window.AddRow(2, 12, 2);  // 3
        host.window.AddRow(5, 13, 2);  // 4
        host.window.AddRow(2, 15, 2);  // 5
        return document;
    }

    // The target, with its element grid as the amounts view shows it:
    //   1 OBJ10 (top)  2 OBJ11  3 ACT12  4 GBR13
    std::shared_ptr<clsPlan> OpenTarget(const std::vector<std::string>& extra = {})
    {
        for (const std::string& sql : extra) target.Run(sql);
        auto document = std::make_shared<clsPlan>(targetHost);
        ui::Script quiet;
        std::string file = target.Path();
        EXPECT_TRUE(document->OpenFile(file, true));
        targetHost.window.AddRow(1, 10);
        targetHost.window.AddRow(1, 11, 1);
        targetHost.window.AddRow(2, 12, 2);
        targetHost.window.AddRow(5, 13, 2);
        return document;
    }

    // Copies a row of the source grid as the user chooses it: made current
    // and, unless the test selected rows of its own, the one selected.
    long CopyRow(clsPlan& source, long row)
    {
        host.window.currentRow = row;
        if (host.window.selection.empty()) sourceGrid.Select({host.window.rows.at(std::size_t(row)).key});
        ui::Script script;
        return buffer.Copy(source, sourceGrid);
    }

    static std::string In(const clsPlan& document, const std::string& sql,
                          const std::vector<ado::Variant>& parameters = {})
    {
        return Value(document.WorkingDatabase(), sql, parameters);
    }
    static long Number(const clsPlan& document, const std::string& sql,
                       const std::vector<ado::Variant>& parameters = {})
    {
        return std::stol(In(document, sql, parameters));
    }

    PlanFixture target{6, "Doel.mjp"};
    FakePlanHost targetHost;
    FakeCopyGrid sourceGrid{host.window};
    FakeCopyGrid targetGrid{targetHost.window};
    clsCopyList buffer;
};

}  // namespace testing_support
