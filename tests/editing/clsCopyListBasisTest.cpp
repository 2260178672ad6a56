// Copying from the library into a plan: the library's elements with their
// links and cycles, a made-up link for each copied root and a made-up cycle
// for an action without one, pasted under an element of a plan.
#include "editing/CopyFixture.h"

#include "library/BasisHost.h"
#include "library/clsBasis.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The program around the library document, without a library window.
class WindowlessBasisHost : public BasisHost {
public:
    bool IsBusy() const override { return false; }
    void SetBusy(bool) override {}
    clsINI* MainSettings() override { return nullptr; }
    std::unique_ptr<LibraryWindow> CreateBasisWindow() override { return nullptr; }
    void RefreshRecentFiles(const std::string&) override {}
    void ExportReport(int, const std::string&) override {}
    void ShowProperties(clsBasis&, const clsKey&, const clsKey&) override {}
};

// The sample library in a scratch folder, opened in place. Its action 221
// ("GEV01") has the budget lines 421 and 460 below it, with three resources below those; its cycle is taken
// away, so the copy has to make one up.
class CopyBasisTest : public CopyTest {
protected:
    CopyBasisTest()
    {
        const QString file = libraryDir.filePath("Basis.mjb");
        EXPECT_TRUE(QFile::copy(TARVO4_PROGRAM_DIR "/Biblio/Basis.mjb", file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        testing_support::Run(file.toStdString(), "DELETE FROM Cyclus WHERE ID_Element = 221");
        ui::Script quiet;
        EXPECT_TRUE(library.OpenFile(file.toStdString(), false));
        libraryRows.AddRow(1, 102);          // 1
        libraryRows.AddRow(2, 221, 1);       // 2
        libraryRows.AddRow(3, 421, 2);       // 3
    }
    ~CopyBasisTest() override
    {
        ui::Script quiet;
        library.CloseFile();
    }

    QTemporaryDir libraryDir;
    WindowlessBasisHost libraryHost;
    clsBasis library{libraryHost};
    WindowRecord libraryRows;
    FakeCopyGrid libraryGrid{libraryRows};
};

TEST_F(CopyBasisTest, ALibraryActionIsCopiedWithAMadeUpLinkAndCycleAndItsChildrensOwnLinks)
{
    libraryRows.currentRow = 2;
    ui::Script script;
    EXPECT_EQ(buffer.CopyBasis(libraryGrid, library), 6);  // with the resources below
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_TRUE(buffer.FromLibrary());
    EXPECT_EQ(buffer.CopyLevel(), 0);
    EXPECT_EQ(buffer.CopyKey(), "ACT221|0");
    EXPECT_EQ(libraryRows.currentRow, 2);
    EXPECT_EQ(libraryGrid.lockDepth, 0);

    ASSERT_GE(buffer.Count(), 7);
    clsCopy& link = *buffer.Item(2);
    EXPECT_EQ(link.Table, 10);
    EXPECT_EQ(link.Count(), 8);
    EXPECT_EQ(link.Value("ID_Parent").ToLong(), 0);
    EXPECT_EQ(link.Value("nParentType").ToLong(), -1);
    EXPECT_EQ(link.Value("nChildType").ToLong(), 2);
    EXPECT_EQ(link.Value("dKosten").ToDouble(), 0.0);
    EXPECT_EQ(link.Value("mRef").ToText(), "");
    EXPECT_EQ(link.Value("sType").ToText(), "N");
    clsCopy& cycle = *buffer.Item(3);
    EXPECT_EQ(cycle.Table, 20);
    EXPECT_EQ(cycle.Count(), 4);
    EXPECT_EQ(cycle.Value("nCyclus").ToLong(), 10);
    EXPECT_EQ(cycle.Value("nType").ToLong(), 0);
    // A child keeps its own link from the library.
    EXPECT_EQ(buffer.Item(4)->ID, 421);
    EXPECT_EQ(buffer.Item(5)->Value("dKosten").ToDouble(), 49.7);
}

TEST_F(CopyBasisTest, APasteHangsTheLibraryRootUnderTheTargetWithCostZeroAndNoReference)
{
    libraryRows.currentRow = 2;
    auto target = OpenTarget();
    const long before = target->MaximumID();
    ui::Script script;
    buffer.CopyBasis(libraryGrid, library);
    EXPECT_EQ(buffer.Paste(*target, Key(1, 11), &targetGrid), 6);
    EXPECT_TRUE(script.Messages().empty());  // no sort-code question from the library

    const long action = Number(*target, "SELECT ID_Element FROM Element WHERE sCode = 'GEV01' AND ID_Element > ?",
                               {before});
    EXPECT_EQ(In(*target, "SELECT ID_Parent || '/' || nParentType || '/' || nNiveau || '/' || dKosten || '/' || "
                          "quote(mRef) FROM Koppel WHERE ID_Child = ?",
                 {action}),
              "11/1/2/0.0/''");
    EXPECT_EQ(In(*target, "SELECT nCyclus || '/' || nStartjaar FROM Cyclus WHERE ID_Element = ?", {action}),
              "10/" + std::to_string(QDate::currentDate().year()));
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Koppel WHERE ID_Parent = ? AND nNiveau = 3", {action}), 2);
    // The library's own column nNiveau of Element is not in a plan: left out.
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Element WHERE ID_Element > ?", {before}), 6);

    ASSERT_TRUE(target->Undo().CanUndo());
    target->Undo().Undo();
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Element WHERE ID_Element > ?", {before}), 0);
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Koppel WHERE ID_Child > ?", {before}), 0);
    EXPECT_EQ(Number(*target, "SELECT COUNT(*) FROM Cyclus WHERE ID_Element > ?", {before}), 0);
}

TEST_F(CopyBasisTest, NothingChosenIsRefused)
{
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_EQ(buffer.CopyBasis(libraryGrid, library), 0);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Geen selectie");
    EXPECT_FALSE(buffer.CanPaste());
}

}  // namespace
