// The dialogs on screen, offscreen: each test acts on the dialog as soon as it
// shows, as a user would, and reads what the backend made of the answer.
#include "platform/ui/QtBackend.h"
#include "platform/ui/PageSetupDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/CupsServer.h"

#include <functional>
#include <memory>

using namespace ui;

namespace {

// Runs `act` on the modal dialog of type D as soon as it shows. A dialog that
// `act` leaves open, or a dialog of another type, is rejected, so a failing
// test cannot hang.
template <class D>
void WhenShown(std::function<void(D&)> act)
{
    // The backend call blocks in the dialog's own event loop, so the action has to be armed before
    // that call and run from a timer inside the loop. The timer has no parent and deletes itself
    // once it has fired for good.
    auto* poll = new QTimer;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // Until a modal window appears the timer keeps polling, every 5 ms. After five seconds
        // without one it goes on with a null `modal`, which the cast below turns into the reported
        // failure.
        if (!modal && waited->elapsed() < 5000)
            return;
        // Stopped before `act` runs, so that an event loop started inside `act` cannot trigger it
        // a second time. Each WhenShown therefore serves one dialog only.
        poll->stop();
        poll->deleteLater();
        auto* dialog = qobject_cast<D*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the expected dialog did not show"
                          << (modal ? std::string(", but a ") + modal->metaObject()->className() : std::string());
            // Another dialog is closed, so that the test ends with the failure.
            if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
            return;
        }
        act(*dialog);
        // With the dialog as context object, the call is dropped when the dialog is destroyed
        // first. This also catches an `act` that returned early on a failed ASSERT, because such a
        // return leaves only the lambda and not the test.
        QTimer::singleShot(3000, dialog, [dialog] {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        });
    });
    poll->start(5);
}

// The button a user presses; QFileDialog keeps its accept() to itself.
void Accept(QDialog& dialog)
{
    // QDialog declares accept() public and virtual, so the call through the base class still
    // reaches the override in QFileDialog.
    dialog.accept();
}

// Sends the key straight to the dialog and handles it before returning. The press alone is enough,
// since QDialog acts on Return and Escape when the key goes down.
void Press(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

QStringList ButtonTexts(QMessageBox& box)
{
    QStringList texts;
    for (auto* button : box.buttons())
        texts << button->text();
    // The order of buttons() is not something to rely on, so the texts are sorted and expected
    // lists must be sorted too. The ampersand sorts before letters, which puts "&Ja" and "&Nee"
    // ahead of "Annuleren".
    texts.sort();
    return texts;
}

// Leaves an empty file at the path. The ASSERT returns from this helper only, and it requires the
// helper to return void.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A request to open one existing plan from the given folder, with two filter entries. Tests that
// save or pick several files change the fields they need afterwards.
FileRequest PlanRequest(const QTemporaryDir& dir)
{
    FileRequest request;
    request.title = "Begroting openen";
    request.filter = "Tarvo4 meerjarenbegroting(*.mjp)|*.mjp|Alle bestanden|*.*";
    request.initDir = dir.path().toStdString();
    request.flags = cdlOFNHideReadOnly | cdlOFNFileMustExist;
    return request;
}

}  // namespace

TEST(QtBackend, ShowsAQuestionWithDutchButtonsAndItsDefault)
{
    QtBackend backend;
    WhenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Tarvo4");
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(ButtonTexts(box), (QStringList{"&Ja", "&Nee"}));
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        // Yes is clicked although No is the default, so the answer must come from the button
        // pressed.
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(backend.ShowMessage({"Verwijderen selectie?", "Tarvo4", 292}), vbYes);
}

TEST(QtBackend, AMessageWithoutATitleCarriesTheProgramsName)
{
    // The application name belongs to the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const QString was = QApplication::applicationName();
    QApplication::setApplicationName("Tarvo4");
    QtBackend backend;
    WhenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Tarvo4");
        Press(box, Qt::Key_Return);
    });
    backend.ShowMessage({"Er is geen geldig getal ingevoerd!", "", vbOKOnly + vbExclamation});
    QApplication::setApplicationName(was);
}

TEST(QtBackend, EnterPressesTheDefaultButton)
{
    QtBackend backend;
    WhenShown<QMessageBox>([](QMessageBox& box) { Press(box, Qt::Key_Return); });
    // The buttons are Yes, No and Cancel in that order, so the second one, which Enter presses, is
    // No.
    EXPECT_EQ(backend.ShowMessage({"Vraag", "Tarvo4", vbYesNoCancel + vbDefaultButton2}), vbNo);
}

TEST(QtBackend, EscapeAnswersCancelWhereOffered)
{
    QtBackend backend;
    WhenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(ButtonTexts(box), (QStringList{"&Ja", "&Nee", "Annuleren"}));
        Press(box, Qt::Key_Escape);
    });
    EXPECT_EQ(backend.ShowMessage({"De begroting is gewijzigd", "Tarvo4", vbYesNoCancel}), vbCancel);
}

TEST(QtBackend, EscapeAnswersNoToAYesNoQuestion)
{
    QtBackend backend;
    WhenShown<QMessageBox>([](QMessageBox& box) { Press(box, Qt::Key_Escape); });
    // The box has no Cancel to fall back on, so Escape has to give the same No as
    // MessageRequest::EscapeAnswer.
    EXPECT_EQ(backend.ShowMessage({"Vraag", "Tarvo4", vbYesNo + vbExclamation}), vbNo);
}

TEST(QtBackend, BreaksTheMessageWhereTheTextBreaksIt)
{
    QtBackend backend;
    WhenShown<QMessageBox>([](QMessageBox& box) {
        // Both kinds of break end up as one newline: the two CR LF pairs become two, and the lone
        // CR before "nog" becomes one. The tags stay visible because the box shows plain text.
        EXPECT_EQ(box.text(), "Foutcode 91\n\nTekst\nnog <b>een</b> regel");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(ButtonTexts(box), QStringList{"OK"});
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(backend.ShowMessage({"Foutcode 91\r\n\r\nTekst\rnog <b>een</b> regel", "Fout",
                                   vbCritical}),
              vbOK);
}

TEST(QtBackend, ShowsTheArrowOverTheHourglass)
{
    QtBackend backend;
    // Qt keeps override cursors on a stack. The backend has to put an arrow on top while the box
    // shows and take it off afterwards, so that the hourglass is back on top when ShowMessage
    // returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts on the hourglass, so the check fails if the action never runs.
    Qt::CursorShape shown = Qt::WaitCursor;
    WhenShown<QMessageBox>([&shown](QMessageBox& box) {
        shown = QApplication::overrideCursor()->shape();
        box.button(QMessageBox::Ok)->click();
    });
    backend.ShowMessage({"Gereed", "Tarvo4", vbInformation});
    EXPECT_EQ(shown, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    // After the test's own cursor is popped the stack must be empty, which shows that the backend
    // left nothing behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtBackend, AsksTextWithTheDefaultFilledIn)
{
    QtBackend backend;
    WhenShown<QInputDialog>([](QInputDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Jaar");
        // The lone CR of the prompt arrives as a newline, as in a message box.
        EXPECT_EQ(dialog.labelText(), "Geef een\njaartal : ");
        EXPECT_EQ(dialog.textValue(), "2030");
        EXPECT_EQ(dialog.cancelButtonText(), "Annuleren");
        dialog.setTextValue("2031");
        dialog.accept();
    });
    EXPECT_EQ(backend.AskText({"Geef een\rjaartal : ", "Jaar", "2030"}), "2031");
}

TEST(QtBackend, ACancelledInputBoxAnswersNothing)
{
    QtBackend backend;
    WhenShown<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
    // Nothing is not the same as an empty text. The default here is empty, so an answer taken from
    // the text field would be "" and not nullopt.
    EXPECT_EQ(backend.AskText({"Geef een jaartal : ", "Jaar", ""}), std::nullopt);
}

TEST(QtBackend, OpensAFileInTheStartFolderWithTheChosenFilter)
{
    QTemporaryDir dir;
    Touch(dir.filePath("Plan.mjp"));
    FileRequest request = PlanRequest(dir);
    request.fileName = "Plan.mjp";
    // Filter entries count from 1 in the request and from 0 in the dialog's combo box, so entry 2
    // shows as index 1 below.
    request.filterIndex = 2;

    QtBackend backend;
    WhenShown<QFileDialog>([&dir](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Begroting openen");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "&Openen");
        // Both sides are made canonical, since the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        // Qt takes its patterns from the last parentheses, so they are added even where the
        // description already ends in a pair. "*.*" is passed as "*", because in Qt the former
        // would leave out names without a point.
        EXPECT_EQ(dialog.nameFilters(),
                  (QStringList{"Tarvo4 meerjarenbegroting(*.mjp) (*.mjp)", "Alle bestanden (*)"}));
        // This is the object name Qt gives the combo box in its own widget dialog. A native dialog
        // has no such child.
        const auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->currentIndex(), 1);
        // The user moves from the second entry to the first, so the answer has to report 1 and not
        // the 2 it was asked with.
        dialog.selectNameFilter("Tarvo4 meerjarenbegroting(*.mjp) (*.mjp)");
        Accept(dialog);
    });
    const auto choice = backend.AskFiles(request);

    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->paths.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(choice->Path())).canonicalFilePath(),
              QFileInfo(dir.filePath("Plan.mjp")).canonicalFilePath());
    EXPECT_EQ(choice->filterIndex, 1);
}

TEST(QtBackend, ShowsFilterDescriptionsAsWritten)
{
    QTemporaryDir dir;
    QtBackend backend;
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->count(), 2);
        // The combo box shows the bare description, although nameFilters() carries the added
        // pattern. The entry's own "(*.mjp)" is part of the description and stays.
        EXPECT_EQ(types->itemText(0), "Tarvo4 meerjarenbegroting(*.mjp)");
        EXPECT_EQ(types->itemText(1), "Alle bestanden");
        dialog.reject();
    });
    EXPECT_EQ(backend.AskFiles(PlanRequest(dir)), std::nullopt);
}

TEST(QtBackend, SavesUnderTheNameAsTyped)
{
    QTemporaryDir dir;
    FileRequest request = PlanRequest(dir);
    request.save = true;
    request.fileName = "Nieuw";
    // The flags are replaced, not added to, which drops cdlOFNFileMustExist: the file to be saved
    // does not exist yet.
    request.flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly;

    QtBackend backend;
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "&Opslaan");
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        Accept(dialog);
    });
    const auto choice = backend.AskFiles(request);

    ASSERT_TRUE(choice);
    // No ".mjp" is added although that entry is selected. The backend returns the name as it
    // stands and reports the entry number beside it.
    EXPECT_EQ(QFileInfo(QString::fromStdString(choice->Path())).fileName(), "Nieuw");
    EXPECT_EQ(choice->filterIndex, 1);
}

// Quotes in a typed name are part of the name: the dialog's own reading
// would have saved `mijn plan; 2027 = "test".mjp` as "test".
TEST(QtBackend, SavesANameWithQuotesAsTyped)
{
    QTemporaryDir dir;
    FileRequest request = PlanRequest(dir);
    request.save = true;
    request.flags = cdlOFNHideReadOnly | cdlOFNPathMustExist;
    const QString typed = QStringLiteral(R"(mijn plan; 2027 = "test".mjp)");

    QtBackend backend;
    WhenShown<QFileDialog>([&typed](QFileDialog& dialog) {
        // The text goes directly into the name field of Qt's dialog, as typing would. The
        // semicolon, the spaces and the quotes then reach the backend unaltered.
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(typed);
        Accept(dialog);
    });
    const auto choice = backend.AskFiles(request);

    ASSERT_TRUE(choice);
    // The whole path is compared, so a name cut down to the quoted part or split at the semicolon
    // would fail.
    EXPECT_EQ(QString::fromStdString(choice->Path()), dir.filePath(typed));
}

TEST(QtBackend, AsksBeforeOverwritingOnlyWhenTold)
{
    QTemporaryDir dir;
    FileRequest request = PlanRequest(dir);
    request.save = true;
    // Without cdlOFNOverwritePrompt the dialog must be told not to confirm. Qt asks by default, so
    // a missing flag needs an option set.
    request.flags = 0;

    QtBackend backend;
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        dialog.reject();
    });
    EXPECT_EQ(backend.AskFiles(request), std::nullopt);
}

TEST(QtBackend, OpensSeveralFilesWhenAllowed)
{
    QTemporaryDir dir;
    Touch(dir.filePath("a.mjp"));
    Touch(dir.filePath("b.mjp"));
    FileRequest request = PlanRequest(dir);
    request.flags |= cdlOFNAllowMultiselect;

    QtBackend backend;
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        // Several names in one field are written each in quotes with a space between them, the
        // form QFileDialog itself uses. Here quotes do separate names, unlike in the save dialog
        // above.
        dialog.selectFile("\"a.mjp\" \"b.mjp\"");
        Accept(dialog);
    });
    const auto choice = backend.AskFiles(request);

    ASSERT_TRUE(choice);
    QStringList names;
    for (const auto& path : choice->paths)
        names << QFileInfo(QString::fromStdString(path)).fileName();
    // The order in which the files come back is not part of the check.
    names.sort();
    EXPECT_EQ(names, (QStringList{"a.mjp", "b.mjp"}));
}

TEST(QtBackend, BrowsesForAFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Plannen");
    QtBackend backend;
    WhenShown<QFileDialog>([&dir](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Selecteer een directorie");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        // The folder picked lies inside the start folder, so an answer that merely repeated the
        // start folder would fail.
        dialog.selectFile(dir.filePath("Plannen"));
        Accept(dialog);
    });
    const auto folder = backend.AskFolder({"Selecteer een directorie", dir.path().toStdString()});

    ASSERT_TRUE(folder);
    EXPECT_EQ(QFileInfo(QString::fromStdString(*folder)).canonicalFilePath(),
              QFileInfo(dir.filePath("Plannen")).canonicalFilePath());
}

TEST(QtBackend, ChoosesAColourAsTheStoredNumber)
{
    QtBackend backend;
    WhenShown<QColorDialog>([](QColorDialog& dialog) {
        EXPECT_EQ(dialog.currentColor(), QColor(255, 0, 0));  // red is the low byte
        dialog.setCurrentColor(QColor(0x11, 0x22, 0x33));
        dialog.accept();
    });
    // The stored number is red + 256 * green + 65536 * blue. Red 0x11, green 0x22 and blue 0x33
    // thus give 0x332211, with the bytes in the reverse order of a web colour.
    EXPECT_EQ(backend.AskColor({0x0000FF}), 0x332211u);
}

TEST(QtBackend, ACancelledColourDialogAnswersNothing)
{
    QtBackend backend;
    WhenShown<QColorDialog>([](QColorDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(backend.AskColor({0xE0E0E0}), std::nullopt);
}

// A stored name is shown as the family that serves it ("MS Sans Serif" as
// DejaVu Sans, say); confirmed, the answer names what the dialog showed, so
// that the font's label names it too, whether the user chose another family
// or took the one shown.
TEST(QtBackend, AConfirmedFontIsTheFamilyTheDialogShowed)
{
    struct Case {
        const char* stored;
        const char* chosen;  // nullptr: the family shown is taken as it is
    };
    // `chosen` only marks that another family is picked; the family itself is `other`. It is
    // DejaVu Serif, unless Arial is already served by that one, and then DejaVu Sans.
    const QString other = QFontInfo(QFont("Arial")).family() == "DejaVu Serif" ? "DejaVu Sans" : "DejaVu Serif";
    for (const Case& c : {Case{"MS Sans Serif", nullptr}, Case{"Arial", nullptr}, Case{"MS Sans Serif", "other"}}) {
        QtBackend backend;
        // Shared, because the action is copied into a std::function and the timer's lambda, and
        // each copy must write to the string that the test reads afterwards.
        auto shown = std::make_shared<QString>();
        WhenShown<QFontDialog>([shown, chosen = c.chosen, other](QFontDialog& dialog) {
            QFont font = dialog.currentFont();
            if (chosen) font.setFamily(other);
            // The family is read back from the dialog after it is set, since the expected answer
            // is what the dialog shows and not what was asked of it.
            dialog.setCurrentFont(font);
            *shown = dialog.currentFont().family();
            dialog.accept();
        });
        const auto font = backend.AskFont({{c.stored, 10, true, false, false, false}, cdlCFBoth});

        ASSERT_TRUE(font) << c.stored;
        EXPECT_EQ(font->name, shown->toStdString()) << c.stored << (c.chosen ? " with another family" : "");
        EXPECT_FALSE(shown->isEmpty());
        EXPECT_DOUBLE_EQ(font->size, 10);
        EXPECT_TRUE(font->bold);
        EXPECT_FALSE(font->italic);
    }
}

// The dialog starts on the style of the stored look, also where the family
// names its styles otherwise ("Book", "Oblique" rather than "Normal",
// "Italic"): confirmed unchanged, the look comes back as it was.
TEST(QtBackend, AFontConfirmedUnchangedKeepsItsLook)
{
    for (const char* name : {"MS Sans Serif", "Arial", "DejaVu Sans", "DejaVu Serif"})
        for (bool bold : {false, true})
            for (bool italic : {false, true}) {
                // Four families, each in four looks, make sixteen dialogs. Every round needs its
                // own WhenShown.
                QtBackend backend;
                WhenShown<QFontDialog>([](QFontDialog& dialog) { dialog.accept(); });
                const auto font = backend.AskFont({{name, 9, bold, italic, false, false}, cdlCFScreenFonts});

                ASSERT_TRUE(font) << name;
                EXPECT_EQ(font->bold, bold) << name << " bold " << bold << " italic " << italic;
                EXPECT_EQ(font->italic, italic) << name << " bold " << bold << " italic " << italic;
                EXPECT_DOUBLE_EQ(font->size, 9) << name;
            }
}

TEST(QtBackend, ACancelledFontDialogAnswersNothing)
{
    QtBackend backend;
    WhenShown<QFontDialog>([](QFontDialog& dialog) {
        QFont font = dialog.currentFont();
        // The font is changed before the dialog is rejected, so the test also shows that a change
        // does not leak out of a cancelled dialog.
        font.setFamily("DejaVu Serif");
        dialog.setCurrentFont(font);
        dialog.reject();
    });
    EXPECT_EQ(backend.AskFont({{"MS Sans Serif", 8.25, false, false, false, false}, cdlCFScreenFonts}), std::nullopt);
}

TEST(QtBackend, ChoosesFontEffectsOnlyWhenOffered)
{
    // The same action serves both dialogs, so any difference between the two answers comes from
    // the flags alone.
    const auto underline = [](QFontDialog& dialog) {
        QFont font = dialog.currentFont();
        font.setStyleName({});  // else the named style wins over italic
        font.setUnderline(true);
        font.setItalic(true);
        dialog.setCurrentFont(font);
        dialog.accept();
    };
    QtBackend backend;
    // The last four fields are bold, italic, underline and strikethru, so the font starts out
    // struck through.
    const Font start{"Arial", 9, false, false, false, true};

    WhenShown<QFontDialog>(underline);
    const auto plain = backend.AskFont({start, cdlCFScreenFonts});
    WhenShown<QFontDialog>(underline);
    const auto effects = backend.AskFont({start, cdlCFScreenFonts | cdlCFEffects});

    ASSERT_TRUE(plain && effects);
    EXPECT_TRUE(plain->italic);
    // Without cdlCFEffects the underline set in the dialog is ignored and the strikethru of the
    // starting font is kept. Italic belongs to the style and is taken either way.
    EXPECT_FALSE(plain->underline);
    EXPECT_TRUE(plain->strikethru);
    EXPECT_TRUE(effects->underline);
}

TEST(QtBackend, ShowsAWindowModallyAndAnswersItsResult)
{
    QtBackend backend;
    QDialog window;
    WhenShown<QDialog>([&window](QDialog& shown) {
        // WhenShown<QDialog> would accept any dialog, so the address shows that it is the given
        // window itself and not a wrapper around it.
        EXPECT_EQ(&shown, &window);
        EXPECT_TRUE(shown.isModal());
        shown.done(5);
    });
    EXPECT_EQ(backend.ShowModal(window), 5);
}

// Without a printer of the system (printing to PDF) the page set-up is the
// program's own, and nothing is written to the console.
TEST(QtBackend, APageSetUpConfirmedAsItStoodAnswersTheSetUpItStartedFrom)
{
    QtBackend backend;
    WhenShown<PageSetupDialog>([](PageSetupDialog& dialog) { dialog.accept(); });
    PrintDialogRequest request;
    // The margins are left 720, right 1440, top 1080 and bottom 1440 twips, with 1440 twips to the
    // inch. The checks allow one twip for the conversion to the dialog's units and back.
    request.initial = {"", 8, 1, 720, 1440, 1080, 1440};  // A3 landscape
    const auto setup = backend.AskPrintSetup(request);

    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->paperSize, 8);
    EXPECT_EQ(setup->orientation, 1);
    EXPECT_NEAR(setup->marginLeft, 720, 1);
    EXPECT_NEAR(setup->marginTop, 1080, 1);
}

// A machine with a default printer, a cups-pdf queue (A4 by default, A3 and
// A5 among its papers): the page set-up starts from that printer's own paper
// and printable margins, yet confirmed as it stood it answers the paper,
// orientation and margins it was given.
TEST(QtBackendWithPrinter, APageSetUpConfirmedAsItStoodKeepsItsPaperOrientationAndMargins)
{
    SKIP_WITHOUT_CUPS();
    const char* ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
    if (!QFileInfo::exists(ppd)) GTEST_SKIP() << ppd << " ontbreekt (pakket printer-driver-cups-pdf)";
    auto& cups = testing_support::CupsServer::Shared();
    ASSERT_TRUE(cups.MaakWachtrij());
    const auto lpadmin = [&cups](const QStringList& arguments) { return cups.Beheer("lpadmin", arguments); };
    // "-E" after the queue name enables the queue and lets it accept jobs, "-v" gives the device
    // and "-P" the printer description file.
    ASSERT_TRUE(lpadmin({"-p", "Tarvo4CupsPdf", "-E", "-v", "tarvo4pdf:" + cups.Uitvoer(), "-P", ppd}));
    // Makes the queue the default printer. The set-ups below name no device, so the default is the
    // one that counts.
    ASSERT_TRUE(lpadmin({"-d", "Tarvo4CupsPdf"}));
    // The first two have margins that differ from left to right and from top to bottom, so a swap
    // of sides or a turn with the paper would show.
    const PageSetup setups[] = {{"", 8, 1, 720, 1440, 1080, 1440},   // A3 landscape
                                {"", 11, 0, 1134, 567, 850, 1701},  // A5 portrait
                                {"", 9, 1, 1000, 1000, 1000, 1000}};  // A4 landscape
    QtBackend backend;
    for (const PageSetup& initial : setups) {
        // With a printer present the dialog is Qt's own QPageSetupDialog, whereas the tests
        // without one wait for the program's PageSetupDialog.
        WhenShown<QPageSetupDialog>([](QPageSetupDialog& dialog) { dialog.accept(); });
        PrintDialogRequest request;
        request.initial = initial;
        const auto setup = backend.AskPrintSetup(request);

        ASSERT_TRUE(setup);
        EXPECT_EQ(setup->paperSize, initial.paperSize);
        EXPECT_EQ(setup->orientation, initial.orientation) << initial.paperSize;
        EXPECT_NEAR(setup->marginLeft, initial.marginLeft, 1) << initial.paperSize;
        EXPECT_NEAR(setup->marginRight, initial.marginRight, 1) << initial.paperSize;
        EXPECT_NEAR(setup->marginTop, initial.marginTop, 1) << initial.paperSize;
        EXPECT_NEAR(setup->marginBottom, initial.marginBottom, 1) << initial.paperSize;
    }
    // "-x" deletes the queue again. The tests that wait for PageSetupDialog count on a system
    // without a printer.
    lpadmin({"-x", "Tarvo4CupsPdf"});
    cups.VerwijderWachtrijen();
}

TEST(QtBackend, ACancelledPageSetUpAnswersNothing)
{
    QtBackend backend;
    WhenShown<PageSetupDialog>([](PageSetupDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(backend.AskPrintSetup({}), std::nullopt);
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture anything, so the lines it
// collects have to live outside the test.
QStringList consoleLines;
void KeepConsoleLine(QtMsgType, const QMessageLogContext&, const QString& text) { consoleLines << text; }
}  // namespace

// Without a printer of the system: the paper, the orientation and a margin
// changed in the page set-up come back (the untouched margins exactly), and
// the console stays quiet.
TEST(QtBackend, APageSetUpWithoutAPrinterTakesThePapersChangesQuietly)
{
    QtBackend backend;
    consoleLines.clear();
    // From here until the previous handler is put back, Qt's messages are collected and no longer
    // printed.
    const QtMessageHandler previous = qInstallMessageHandler(KeepConsoleLine);
    WhenShown<PageSetupDialog>([](PageSetupDialog& dialog) {
        auto* paper = dialog.findChild<QComboBox*>("pageSizeCombo");
        ASSERT_NE(paper, nullptr);
        // The paper is chosen by its label. Orientation and top margin follow, and the other three
        // margins are not touched, so they have to come back without any rounding.
        paper->setCurrentIndex(paper->findText("A5"));
        dialog.findChild<QRadioButton*>("landscape")->click();
        dialog.findChild<QDoubleSpinBox*>("topMargin")->setValue(30);
        dialog.accept();
    });
    PrintDialogRequest request;
    request.initial = {"", 9, 0, 1134, 567, 850, 1701};  // A4 portrait
    const auto setup = backend.AskPrintSetup(request);
    // Put back before the first ASSERT, which could leave the test early with the collecting
    // handler still installed.
    qInstallMessageHandler(previous);

    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->paperSize, 11);
    EXPECT_EQ(setup->orientation, 1);
    EXPECT_EQ(setup->marginLeft, 1134);
    EXPECT_EQ(setup->marginRight, 567);
    // The field is in millimetres: 30 * 1440 / 25.4 is about 1700.8 twips, so a whole number of
    // 1701 passes.
    EXPECT_NEAR(setup->marginTop, 30 * 1440 / 25.4, 0.5);
    EXPECT_EQ(setup->marginBottom, 1701);
    // Only lines that mention QPageSetupDialog count, so other messages of Qt do not fail the
    // test.
    EXPECT_TRUE(consoleLines.filter("QPageSetupDialog").isEmpty()) << consoleLines.join('\n').toStdString();
}
