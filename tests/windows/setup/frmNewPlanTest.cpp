// The new-plan dialog as the user meets it: the initial plans of the folder,
// choosing another folder, and OK making a changed plan on a new working copy
// with the root element and the library's levels.
#include "windows/setup/frmNewPlan.h"

#include "frame/Global.h"
#include "frame/ProgramPaths.h"
#include "plan/PlanDocumentFixture.h"
#include "platform/ui/Modal.h"

#include "QebCntrl/TextCntrl.h"
#include "support/TextFit.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QPushButton>

#include <filesystem>

namespace {

using testing_support::PlanDocumentTest;

// Runs the new-plan dialog over a temporary program folder, either by itself or through the
// document's NewFile, which reaches it by the host's newPlanDialog hook. The constructor points
// the global folders, settings and template path at the fixture and the destructor undoes that, so
// each test starts from the same state. For NewFile the script's window action and replies must be
// queued beforehand, because the call returns only after the modal dialog has closed. The outcome
// is then read from the global dialog result, the document and the working database itself.
class frmNewPlanTest : public PlanDocumentTest {
protected:
    // The present folders are saved in the initialiser list, before the body replaces them. They
    // are global, so the destructor needs these copies to put them back.
    frmNewPlanTest()
        : previousProgram_(ProgramPaths::ProgramFolder()), previousData_(ProgramPaths::DataFolder())
    {
        ProgramPaths::SetFolders(programDir.path().toStdString(), programDir.path().toStdString());
        Global::SetSettings(&mainSettings);
        Global::SetTemplatePath(plan.TemplatePath());
        QDir(programDir.path()).mkdir("Init");
        // The closing slash belongs to the value, as AddEmptyInitialPlan appends the file name
        // directly to it.
        initFolder = programDir.filePath("Init").toStdString() + "/";
        mainSettings.SetVariable("Tarvo4", "Paden", "Initieel", initFolder);
        library = MakeLibrary();
        // The lambda captures this and reads `library` at the time of the call. It reports success
        // only for dialog result 1; Cancel, Escape and the close box leave -1, and then NewFile
        // makes no plan.
        host.newPlanDialog = [this](clsPlan& document) {
            frmNewPlan dialog;
            dialog.SetPlanData(&document);
            dialog.SetLibraryFile(library);
            ui::ShowModal(dialog);
            return Global::DialogResult() == 1;
        };
    }
    // Runs before the base fixture is torn down, so the global settings pointer is dropped while
    // the object it points to still exists.
    ~frmNewPlanTest() override
    {
        Global::SetSettings(nullptr);
        Global::SetTemplatePath({});
        ProgramPaths::SetFolders(previousProgram_, previousData_);
    }

    // A library holding three levels, one with an appearance.
    std::string MakeLibrary()
    {
        const std::string path = programDir.filePath("Basis.mjb").toStdString();
        ado::Connection::CreateDatabase(path);
        testing_support::Run(path, "CREATE TABLE Niveau (ID_Niveau INTEGER PRIMARY KEY, nNiveau INTEGER, "
                                   "nType INTEGER, sOmschrijving TEXT(50), mOpmaak TEXT)");
        // The numbers matter to other tests: level 20 collides with a level of the older plan, and
        // a finished plan must have a maximum ID above 20. Only level 2 has an appearance, which
        // shows whether mOpmaak is copied along.
        testing_support::Run(path, "INSERT INTO Niveau VALUES (2, 1, 1, 'Complex', '[FBD=Y]'), "
                                   "(3, 2, 1, 'Gebouw', NULL), (20, 3, 2, 'Activiteit', NULL)");
        return path;
    }

    // An initial plan in the folder: an empty plan of the current version.
    std::string AddEmptyInitialPlan(const std::string& name, const std::string& folder = {})
    {
        // `folder` must end with a slash too. An empty `folder` means the Init folder:
        // "Kantoor.mji" becomes the path of Init followed by that name.
        const std::string path = (folder.empty() ? initFolder : folder) + name;
        // QFile::copy doesn't overwrite, so using the same name twice in one folder fails here.
        EXPECT_TRUE(QFile::copy(QString::fromStdString(plan.TemplatePath()), QString::fromStdString(path)));
        // A copy takes over the permissions of its source. The INSERT below has to write, so the
        // file is made writable first.
        QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Without this entry the copy carries no version number of its own from this helper; '6'
        // is also the version to which an older initial plan is raised.
        testing_support::Run(path, "INSERT INTO INI ([User], Section, Entry, Data) "
                                   "VALUES ('Tarvo4', 'Database', 'Versie', '6')");
        return path;
    }

    static QListWidget& List(QDialog& dialog) { return *dialog.findChild<QListWidget*>("lvNew"); }
    static std::string PathBox(QDialog& dialog)
    {
        return dialog.findChild<QebCntrl::TextCntrl*>("txtPath")->Text();
    }
    // The name must belong to a push button in the dialog. The browse button cmdPath is looked up
    // as a QAbstractButton by the tests instead.
    static void Press(QDialog& dialog, const char* name) { dialog.findChild<QPushButton*>(name)->click(); }
    static QStringList Captions(QDialog& dialog)
    {
        QStringList captions;
        for (int row = 0; row < List(dialog).count(); ++row) captions << List(dialog).item(row)->text();
        return captions;
    }
    static void Select(QDialog& dialog, const QString& caption)
    {
        const auto found = List(dialog).findItems(caption, Qt::MatchExactly);
        // Exactly one entry must carry the caption. A failing ASSERT returns from Select only, so
        // the calling test goes on without a selection.
        ASSERT_EQ(found.size(), 1);
        List(dialog).setCurrentItem(found.front());
    }

    // Despite its name this runs any query on a database file and returns its value.
    // testing_support::Setting is the one that looks up a setting by section and entry.
    std::string Setting(const std::string& file, const std::string& sql)
    {
        return testing_support::Value(file, sql);
    }

    // Holds the Init folder, the library and the initial plans, and removes them all from disk
    // when the test object is destroyed.
    QTemporaryDir programDir;
    std::string initFolder;
    std::string library;

private:
    std::string previousProgram_;
    std::string previousData_;
};

}  // namespace

TEST_F(frmNewPlanTest, ListsTheVisibleInitialPlansOfTheFolderByName)
{
    const std::string kantoor = AddEmptyInitialPlan("Kantoor.mji");
    const std::string school = AddEmptyInitialPlan("School.MJI");
    // Five files are made and three are listed: the name with a leading dot and the .mjp file stay
    // out, while an extension in capitals counts.
    AddEmptyInitialPlan(".Verborgen.mji");
    const std::string readOnly = AddEmptyInitialPlan("Archief.mji");
    // Set only after the helper has written its INSERT. A read-only plan must still be listed.
    QFile::setPermissions(QString::fromStdString(readOnly), QFileDevice::ReadOwner);
    AddEmptyInitialPlan("Kantoor.mjp");

    frmNewPlan dialog;
    EXPECT_EQ(dialog.windowTitle(), "Nieuw begroting");
    EXPECT_EQ(Captions(dialog), QStringList({"Archief", "Kantoor", "School"}));
    // "Archief" sorts first, so row 1 is "Kantoor". The caption drops the extension, while the
    // user role keeps the full path, with ".MJI" as it is spelled on disk.
    EXPECT_EQ(List(dialog).item(1)->data(Qt::UserRole).toString().toStdString(), kantoor);
    EXPECT_EQ(List(dialog).item(2)->data(Qt::UserRole).toString().toStdString(), school);
    EXPECT_EQ(PathBox(dialog), initFolder);
    EXPECT_TRUE(List(dialog).selectedItems().isEmpty());
    // The result is -1 as soon as the dialog exists, so leaving it by any way that doesn't set a
    // result counts as cancelled.
    EXPECT_EQ(Global::DialogResult(), -1);
}

// A folder that is not there (as another workstation's, stored whole by an
// older version) lists this workstation's own Init folder, and the program
// folder when that too is missing; the setting keeps its value.
TEST_F(frmNewPlanTest, AMissingFolderListsTheOwnInitFolderElseTheProgramFolderAndKeepsTheSetting)
{
    const std::string program = programDir.path().toStdString() + "/";
    // Each fallback folder gets a plan of its own, so the captions tell which of the two was
    // listed.
    AddEmptyInitialPlan("Woning.mji", program);
    AddEmptyInitialPlan("Kantoor.mji");
    const std::string removed = programDir.filePath("Weg").toStdString();
    mainSettings.SetVariable("Tarvo4", "Paden", "Initieel", removed);
    {
        frmNewPlan dialog;
        EXPECT_EQ(PathBox(dialog), initFolder);
        EXPECT_EQ(Captions(dialog), QStringList({"Kantoor"}));
    }
    // Takes "Kantoor.mji" along with the folder, which leaves the program folder as the only place
    // to list.
    ASSERT_TRUE(QDir(QString::fromStdString(initFolder)).removeRecursively());
    frmNewPlan dialog;
    EXPECT_EQ(PathBox(dialog), program);
    EXPECT_EQ(Captions(dialog), QStringList({"Woning"}));
    EXPECT_EQ(MainSetting("Paden", "Initieel"), removed);
}

// Workstations on one server share the setting, each with a program folder
// of its own: the folder is kept against the program folder, so that what
// one stores (here by merely opening and cancelling the dialog) lists the
// other's own initial plans there.
TEST_F(frmNewPlanTest, TheFolderIsKeptAgainstTheProgramFolderForEveryWorkstation)
{
    QTemporaryDir ws1, ws2;
    for (QTemporaryDir* ws : {&ws1, &ws2}) QDir(ws->path()).mkdir("Init");
    AddEmptyInitialPlan("Standaard.mji", ws1.path().toStdString() + "/Init/");
    // Every step gets a new clsINI over the same database, so a value has to travel through the
    // INI table and can't come from an object that already held it. Global keeps a pointer only,
    // so `settings` has to live as long as the dialog uses it.
    const auto freshSettings = [this](clsINI& settings) {
        settings.SetDataBase(&mainDb);
        Global::SetSettings(&settings);
    };
    // The fixture's constructor stored an absolute Init folder. Without removing it, the dialog
    // would never fall back on the folder of the workstation.
    mainDb.Execute("DELETE FROM INI WHERE Section = 'Paden' AND Entry = 'Initieel'");

    ProgramPaths::SetFolders(ws2.path().toStdString(), ws2.path().toStdString());
    {
        clsINI settings;
        freshSettings(settings);
        frmNewPlan dialog;
        EXPECT_EQ(PathBox(dialog), ws2.path().toStdString() + "/Init/");
        Press(dialog, "cmdCancel");
    }
    {
        clsINI settings;
        freshSettings(settings);
        // The program folder is stored as a token. The same text gives ws2's Init folder while
        // ws2's folders are set and ws1's once those of ws1 are.
        EXPECT_EQ(settings.Variable("Tarvo4", "Paden", "Initieel", "<none>").ToText(), "%PROGRAMMAMAP%/Init/");
    }

    ProgramPaths::SetFolders(ws1.path().toStdString(), ws1.path().toStdString());
    clsINI settings;
    freshSettings(settings);
    frmNewPlan dialog;
    // Only ws1 has an initial plan, so the caption below also proves that the list comes from
    // ws1's folder and not from the one that stored the setting.
    EXPECT_EQ(PathBox(dialog), ws1.path().toStdString() + "/Init/");
    EXPECT_EQ(Captions(dialog), QStringList({"Standaard"}));

    // A folder chosen inside the program folder is kept the same way.
    QDir(ws1.path()).mkdir("Kantoren");
    ui::Script script;
    // Picked without a closing slash; both the stored value and the path box must show one.
    script.PickFolder(ws1.path().toStdString() + "/Kantoren");
    dialog.findChild<QAbstractButton*>("cmdPath")->click();
    EXPECT_EQ(settings.Variable("Tarvo4", "Paden", "Initieel").ToText(), "%PROGRAMMAMAP%/Kantoren/");
    EXPECT_EQ(PathBox(dialog), ws1.path().toStdString() + "/Kantoren/");
    // `settings` is a local and ends with this test, so the global pointer goes back to the
    // fixture's settings first.
    Global::SetSettings(&mainSettings);
}

TEST_F(frmNewPlanTest, ChoosingAFolderStoresItWithOneSeparatorAndListsIt)
{
    AddEmptyInitialPlan("Kantoor.mji");
    QDir(programDir.path()).mkdir("Ander");
    const std::string other = programDir.filePath("Ander").toStdString();
    AddEmptyInitialPlan("School.mji", other + "/");

    frmNewPlan dialog;
    ui::Script script;
    // Answers are used in order: the first click on browse is cancelled, the second gets the
    // folder.
    script.Cancel().PickFolder(other);
    auto* browse = dialog.findChild<QAbstractButton*>("cmdPath");
    ASSERT_NE(browse, nullptr);
    browse->click();  // cancelled: nothing changes
    // Still the absolute path from the constructor: a cancelled choice doesn't rewrite the setting
    // in its token form either.
    EXPECT_EQ(MainSetting("Paden", "Initieel"), initFolder);
    EXPECT_EQ(Captions(dialog), QStringList({"Kantoor"}));
    browse->click();
    EXPECT_EQ(MainSetting("Paden", "Initieel"), "%PROGRAMMAMAP%/Ander/");
    EXPECT_EQ(PathBox(dialog), other + "/");
    EXPECT_EQ(Captions(dialog), QStringList({"School"}));
    // Entry 0 is the cancelled request. std::get throws when the log holds another kind of entry
    // there, so this also checks that a folder was asked for first.
    const auto& request = std::get<ui::FolderRequest>(script.Log().at(0));
    EXPECT_EQ(request.title, "Selecteer een directorie");
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(frmNewPlanTest, OkMakesAChangedPlanWithRootAndLibraryLevelsOnANewWorkingCopy)
{
    AddEmptyInitialPlan("Kantoor.mji");
    auto document = NewPlan();
    ui::Script script;
    // Only queued here; it runs when NewFile shows the dialog.
    script.Window([&](QDialog& dialog) {
        Select(dialog, "Kantoor");
        Press(dialog, "cmdOK");
    });
    ASSERT_TRUE(document->NewFile());
    EXPECT_EQ(Global::DialogResult(), 1);

    // A new plan has no file of its own until it is saved, so only the working copy has a path.
    EXPECT_TRUE(document->OriginalDatabase().empty());
    const std::string working = document->WorkingDatabase();
    // Exactly one temporary file may exist, and the working path must contain its name; a second
    // file would be a leftover of the copying.
    ASSERT_EQ(temp.Files().size(), 1u);
    EXPECT_NE(working.find(temp.Files().front()), std::string::npos);
    // The query joins type and quantity into one text. The cast makes a quantity stored as 1.0
    // read as 1, giving "-1/1".
    EXPECT_EQ(Setting(working, "SELECT nType || '/' || CAST(dAantal AS INTEGER) FROM Element WHERE ID_Element = 1"),
              "-1/1");
    // The inner SELECT sorts by nNiveau, so the names are joined in level order and not by ID.
    EXPECT_EQ(Setting(working, "SELECT group_concat(sOmschrijving, ',') FROM (SELECT sOmschrijving FROM Niveau "
                               "ORDER BY nNiveau)"),
              "Complex,Gebouw,Activiteit");
    EXPECT_EQ(Setting(working, "SELECT mOpmaak FROM Niveau WHERE ID_Niveau = 2"), "[FBD=Y]");

    EXPECT_TRUE(document->Loaded());
    EXPECT_TRUE(document->Visible());
    EXPECT_TRUE(document->Edited());
    EXPECT_EQ(host.window.shows, 1);
    // The caption's last two characters mark an edited plan, in step with Edited above.
    EXPECT_EQ(host.window.caption.substr(host.window.caption.size() - 2), " *");
    // The plan is registered under its working path, since it has no original path to be found by.
    EXPECT_EQ(Begrotingen().Item(working), document);
    EXPECT_GT(document->MaximumID(), 20);  // above the root and the copied levels
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(frmNewPlanTest, ADoubleClickMakesThePlanAsOkDoes)
{
    AddEmptyInitialPlan("Kantoor.mji");
    auto document = NewPlan();
    ui::Script script;
    script.Window([&](QDialog& dialog) {
        Select(dialog, "Kantoor");
        // The signal is emitted directly in place of a mouse action, so it needs the current item
        // that Select has just set.
        emit List(dialog).itemDoubleClicked(List(dialog).currentItem());
    });
    ASSERT_TRUE(document->NewFile());
    EXPECT_TRUE(document->Edited());
    EXPECT_EQ(Setting(document->WorkingDatabase(), "SELECT COUNT(*) FROM Niveau"), "3");
}

TEST_F(frmNewPlanTest, OkWithoutASelectionKeepsTheDialogOpenAndItsCloseMakesNoPlan)
{
    AddEmptyInitialPlan("Kantoor.mji");
    auto document = NewPlan();
    ui::Script script;
    script.Window([&](QDialog& dialog) {
        Press(dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        // Pressed a second time to show that the first refusal leaves the dialog working as
        // before.
        Press(dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();  // the close box
    });
    EXPECT_FALSE(document->NewFile());
    EXPECT_EQ(Global::DialogResult(), -1);
    // Neither a working copy nor a registered plan may remain, and the refusal itself is silent:
    // no message is logged.
    EXPECT_TRUE(temp.Files().empty());
    EXPECT_EQ(Begrotingen().PlanCount(), 0);
    EXPECT_TRUE(script.Messages().empty());
}

// Nothing looks chosen before the user chose: the list has no entry with the
// keyboard cursor either (the style paints that entry as if it were chosen),
// and the first arrow key chooses the first plan.
TEST_F(frmNewPlanTest, NothingShowsChosenUntilTheUserChoosesAndAnArrowKeyChooses)
{
    AddEmptyInitialPlan("Kantoor.mji");
    auto document = NewPlan();
    ui::Script script;
    script.Window([&](QDialog& dialog) {
        QListWidget& list = List(dialog);
        dialog.activateWindow();
        // Qt's item views give themselves a current item when the focus comes by keyboard. The Tab
        // reason and the processed events bring that moment about, so the checks below cover it.
        list.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list.selectedItems().isEmpty());
        EXPECT_EQ(list.currentItem(), nullptr);
        QTest::keyClick(&list, Qt::Key_Down);
        ASSERT_EQ(list.selectedItems().size(), 1);
        EXPECT_EQ(list.selectedItems().front()->text(), "Kantoor");
        EXPECT_TRUE(testing_support::ClippedTexts(dialog).isEmpty())
            << testing_support::ClippedTexts(dialog).join('\n').toStdString();
        Press(dialog, "cmdCancel");
    });
    EXPECT_FALSE(document->NewFile());
}

TEST_F(frmNewPlanTest, CancelAndEscapeMakeNoPlan)
{
    AddEmptyInitialPlan("Kantoor.mji");
    // Each pass has its own document and script, so nothing from the Cancel pass can make the
    // Escape pass succeed.
    for (const bool escape : {false, true}) {
        auto document = NewPlan();
        ui::Script script;
        script.Window([&](QDialog& dialog) {
            // A plan is chosen first, so that a valid selection is present and still must not lead
            // to a plan.
            Select(dialog, "Kantoor");
            if (escape) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(&dialog, &esc);
            } else {
                Press(dialog, "cmdCancel");
            }
            EXPECT_FALSE(dialog.isVisible()) << (escape ? "Escape" : "Annuleren");
        });
        EXPECT_FALSE(document->NewFile());
        EXPECT_EQ(Global::DialogResult(), -1);
        EXPECT_TRUE(temp.Files().empty());
        EXPECT_TRUE(document->WorkingDatabase().empty());
    }
}

// Enter in the list of plans is OK, the dialog's default button.
TEST_F(frmNewPlanTest, EnterOnAChosenPlanMakesItAsOkDoes)
{
    AddEmptyInitialPlan("Kantoor.mji");
    auto document = NewPlan();
    ui::Script script;
    script.Window([&](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdOK")->isDefault());
        Select(dialog, "Kantoor");
        List(dialog).setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Return goes to the list, which has the focus, and not to the button. It has to get from
        // there to the default button, so a list that kept the key for itself would fail this
        // test.
        QCoreApplication::sendEvent(&List(dialog), &enter);
    });
    ASSERT_TRUE(document->NewFile());
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_EQ(temp.Files().size(), 1u);
}

TEST_F(frmNewPlanTest, AnInitialPlanWithItsOwnRootAndLevelsKeepsThem)
{
    // An older plan holding the root and the levels 20 to 23; the library's
    // level 20 collides, so the library's levels stay out.
    testing_support::PlanFixture older(4);
    const std::string initial = initFolder + "Bestaand.mji";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(older.Path()), QString::fromStdString(initial)));
    auto document = NewPlan();
    ui::Script script;
    script.Window([&](QDialog& dialog) {
        Select(dialog, "Bestaand");
        Press(dialog, "cmdOK");
    });
    ASSERT_TRUE(document->NewFile());
    const std::string working = document->WorkingDatabase();
    // The plan already has element 1, so the root must not be added a second time.
    EXPECT_EQ(Setting(working, "SELECT COUNT(*) FROM Element WHERE ID_Element = 1"), "1");
    EXPECT_EQ(Setting(working, "SELECT group_concat(ID_Niveau, ',') FROM (SELECT ID_Niveau FROM Niveau "
                               "ORDER BY ID_Niveau)"),
              "20,21,22,23");
    // An element of the initial plan, to show that its contents are copied along with its levels.
    EXPECT_EQ(Setting(working, "SELECT sCode FROM Element WHERE ID_Element = 10"), "A");
    // The initial plan itself was raised to the current schema in place.
    EXPECT_EQ(testing_support::Setting(initial, "Database", "Versie"), "6");
}

TEST_F(frmNewPlanTest, AFailedCopyIsToldAndTheDialogStaysOpenForAnotherTry)
{
    const std::string initial = AddEmptyInitialPlan("Kantoor.mji");
    AddEmptyInitialPlan("School.mji");
    auto document = NewPlan();
    ui::Script script;
    script.Window([&](QDialog& dialog) {
        Select(dialog, "Kantoor");
        // Removed after the list was filled, so the entry can still be chosen while its file is
        // gone and the copy must fail.
        std::filesystem::remove(initial);
        Press(dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        // The failed plan stays in the list: two captions before and after.
        EXPECT_EQ(Captions(dialog).size(), 2);
        Select(dialog, "School");
        Press(dialog, "cmdOK");
    });
    // Queued after the window action but before NewFile, which is when the failure message asks
    // for it.
    script.Reply(ui::vbOK);
    ASSERT_TRUE(document->NewFile());
    ASSERT_EQ(script.Messages().size(), 1u);
    // Only the copy of "School" may be there; the failed attempt must leave no temporary file and
    // no registered plan behind.
    EXPECT_EQ(temp.Files().size(), 1u);
    EXPECT_EQ(Begrotingen().PlanCount(), 1);
}

TEST_F(frmNewPlanTest, ResizingKeepsListPathRowAndButtonsApart)
{
    frmNewPlan dialog;
    // Shown first, because Qt holds back resize events for a hidden widget and the controls would
    // not yet be placed.
    dialog.show();
    dialog.resize(600, 400);
    auto* list = &List(dialog);
    auto* pathRow = dialog.findChild<QWidget*>("fraPath");
    auto* buttons = dialog.findChild<QWidget*>("picButtons");
    auto* page = dialog.findChild<QWidget*>("fraNew0");
    // QRect::bottom is the last row inside the rectangle (top + height - 1), so parts that touch
    // without overlapping pass this check.
    EXPECT_LE(list->geometry().bottom(), pathRow->geometry().top());
    EXPECT_LE(page->geometry().bottom(), buttons->geometry().top());
    // The buttons stay against the lower edge: in a dialog 400 high their last row is 399.
    EXPECT_EQ(buttons->geometry().bottom(), dialog.height() - 1);
    EXPECT_EQ(pathRow->width(), list->width());
    dialog.resize(20, 20);  // too small for its controls: no error, nothing placed above the top
    // Keeping to the lower edge would give a negative y when the button row is higher than the
    // window, so the position stops at 0.
    EXPECT_EQ(buttons->y(), 0);
    EXPECT_GE(list->height(), 0);
}

TEST_F(frmNewPlanTest, TheWindowKeepsItsPlace)
{
    {
        frmNewPlan dialog;
        dialog.setGeometry(40, 50, 640, 330);
        ui::Script script;
        script.Window([](QDialog& d) { d.findChild<QPushButton*>("cmdCancel")->click(); });
        ui::ShowModal(dialog);
    }
    EXPECT_NE(MainSetting("Position", "frmNewPlan"), "<none>");
    frmNewPlan again;
    // Checked without showing the dialog, so the stored size must be applied during construction.
    EXPECT_EQ(again.width(), 640);
}
