/*
 * Runs the document procedures against a plan opened from the fixture and checks what they leave
 * behind in it. The answers to the file dialog are queued in a ui::Script before each call,
 * because the call itself raises the dialog. The results are then read through Table, a filtered
 * clone, so that looking at the rows does not move or refilter the recordset under test.
 */
#include "windows/element/Document.h"
#include "windows/element/ElementFilesFixture.h"

#include "editing/clsUndoList.h"
#include "platform/ui/Script.h"

#include <QFile>

#include <gtest/gtest.h>

using testing_support::ElementFilesTest;

namespace {

// Opening for writing is enough to create the file, which stays empty: linking stores a path and a
// code.
std::string Touch(const QTemporaryDir& dir, const char* name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path.toStdString();
}

}  // namespace

TEST_F(ElementFilesTest, LinkingADocumentWritesItsRowThroughThePlan)
{
    const std::string bestek = Touch(pictures, "bestek.doc");
    const long undoBefore = document->Undo().Count();
    document->BeginUndoGroup("Wijzigen object");
    ui::Script script;
    script.PickFile(bestek);
    EXPECT_EQ(Document::Document_Add(*files, nullptr, kElement), 1);
    document->EndUndoGroup();

    const auto& request = std::get<ui::FileRequest>(script.Log().at(0));
    EXPECT_EQ(request.title, "Selecteer een bestand");
    EXPECT_EQ(request.filter,
              "Alle bestanden|*.*|Office bestanden|*.doc;*.xls;*.ppt;*.mdb|Grafische bestanden|*.jpg;*.gif;*.bmp");

    auto rows = Table(50, kElement);
    rows->Find("(sCode = 'bestek')");
    ASSERT_FALSE(rows->IsEOF());
    EXPECT_EQ(rows->Fields("sLocatie").Value().ToText(), bestek);
    EXPECT_EQ(rows->Fields("sOmschrijving").Value().ToText(), "");
    // The code is the file name without its extension, the location the full path, and the
    // description starts empty.
    EXPECT_GT(rows->Fields("ID_Document").Value().ToLong(), 35);
    EXPECT_EQ(MainSetting("Paden", "Documenten"), pictures.path().toStdString());
    EXPECT_EQ(document->Undo().Count(), undoBefore + 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(bestek)));
}

TEST_F(ElementFilesTest, SeveralDocumentsGetConsecutiveIdsInTheDialogsOrder)
{
    // The names are deliberately not in alphabetical order, so sorting would show up as wrong ids.
    // The last has no extension and must keep its whole name as code.
    const std::vector<std::string> chosen = {Touch(pictures, "c.xls"), Touch(pictures, "a.pdf"),
                                             Touch(pictures, "b.dwg"), Touch(pictures, "tekening")};
    // The lent filter selects another element than the one being added to, and must still come
    // back unchanged.
    auto lent = document->DataSet(50);
    lent->SetFilter("(ID_Element = 10)");
    ui::Script script;
    script.PickFiles(chosen);
    EXPECT_EQ(Document::Document_Add(*files, lent.get(), kElement), 4);
    EXPECT_EQ(lent->Filter(), "(ID_Element = 10)");

    auto rows = Table(50, kElement);
    rows->SetSort("ID_Document");
    // One row of the fixture plus the four added; the fixture's has the lowest id and is skipped.
    ASSERT_EQ(rows->RecordCount(), 5);
    rows->MoveNext();
    const char* codes[] = {"c", "a", "b", "tekening"};
    long previous = 0;
    for (const char* code : codes) {
        EXPECT_EQ(rows->Fields("sCode").Value().ToText(), code);
        const long id = long(rows->Fields("ID_Document").Value().ToLong());
        if (previous) {
            EXPECT_EQ(id, previous + 1);
        }
        previous = id;
        rows->MoveNext();
    }
}

TEST_F(ElementFilesTest, DeletingDocumentsRemovesRowsOnlyAndKeepsTheLentFilter)
{
    auto lent = document->DataSet(50);
    lent->SetFilter("(ID_Element = 11)");
    // With neither a document nor an element given, the call succeeds and deletes nothing.
    EXPECT_TRUE(Document::Document_Delete(*files, nullptr, 0, 0));
    EXPECT_EQ(Table(50, kElement)->RecordCount(), 1);
    // The fixture's document names a file that is not there.
    EXPECT_TRUE(Document::Document_Delete(*files, lent.get(), 0, kElement));
    EXPECT_EQ(lent->Filter(), "(ID_Element = 11)");
    EXPECT_EQ(Table(50, kElement)->RecordCount(), 0);

    ui::Script script;
    script.Cancel();
    EXPECT_EQ(Document::Document_Add(*files, nullptr, kElement), 0);
    EXPECT_EQ(Table(50, kElement)->RecordCount(), 0);
}
