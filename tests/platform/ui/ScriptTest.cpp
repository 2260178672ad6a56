/*
 * Checks the scripted backend that lets tests run dialogs without a user. Steps are queued on a
 * Script, and each modal call records its request in the log and then takes the next step as its
 * answer. A missing step, a step of another kind or an answer the dialog could not give throws
 * Script::Error. Windows are really shown: a step either gives their result or works their
 * controls.
 */
#include "platform/ui/Script.h"

#include "platform/ui/Modal.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ui;

namespace {

FileRequest OpenPlan()
{
    FileRequest request;
    request.title = "Openen";
    request.filter = "Begroting|*.mjp|Initieel|*.mji";
    // Starts on the second entry, so that a filter kept from the request can be told from the
    // first entry and from one named by the step.
    request.filterIndex = 2;
    request.flags = cdlOFNFileMustExist;
    return request;
}

// A window of the program's own as tests meet them: a text box, OK and Cancel.
class NameWindow : public QDialog {
public:
    NameWindow()
    {
        setObjectName("frmNaam");
        setWindowTitle("Naam");
        // The controls are members and also children of the window. Members are destroyed before
        // the QDialog base and then leave their parent's list, so the base does not delete them
        // again.
        name.setParent(this);
        ok.setParent(this);
        // OK closes the window only once a name is filled in. The test of a window left open
        // relies on this refusal.
        QObject::connect(&ok, &QPushButton::clicked, this, [this] {
            if (!name.text().isEmpty())
                accept();
        });
    }
    QLineEdit name;
    QPushButton ok;
};

}  // namespace

TEST(Script, AnswersMessageBoxesInOrderAndRecordsThem)
{
    Script script;
    script.Reply(vbYes).Reply(vbCancel);

    EXPECT_EQ(MsgBox("Eerste", vbYesNo + vbQuestion, "Tarvo4"), vbYes);
    EXPECT_EQ(MsgBox("Tweede\r\rregel", vbYesNoCancel + vbInformation, "Tarvo4"), vbCancel);

    EXPECT_EQ(script.Pending(), 0u);
    const auto messages = script.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Eerste");
    EXPECT_EQ(messages[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(messages[1].text, "Tweede\r\rregel");  // line breaks kept as written
    EXPECT_EQ(messages[1].caption, "Tarvo4");
}

TEST(Script, AMessageWithoutAStepIsRecordedAndThrown)
{
    Script script;
    EXPECT_THROW(MsgBox("Kan de Tarvo4 database niet vinden!", vbCritical, "Tarvo4"), Script::Error);
    // The request is logged before the missing step is noticed, so a failing test can still see
    // what was asked.
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Kan de Tarvo4 database niet vinden!");
}

TEST(Script, TheErrorNamesTheUnansweredInteraction)
{
    Script script;
    try {
        MsgBox("Geen geldige gegevens!", vbExclamation, "Tarvo4");
        // Reached only if nothing was thrown; without it the test would pass in silence.
        FAIL() << "no error thrown";
    } catch (const Script::Error& error) {
        EXPECT_NE(std::string(error.what()).find("Geen geldige gegevens!"), std::string::npos);
    }
}

TEST(Script, AReplyTheBoxDoesNotOfferIsAnError)
{
    Script script;
    script.Reply(vbCancel);
    EXPECT_THROW(MsgBox("Verwijderen selectie?", vbYesNo, "Tarvo4"), Script::Error);
}

TEST(Script, AStepOfAnotherKindIsAnErrorAndStaysPending)
{
    Script script;
    script.PickFolder("/tmp");
    EXPECT_THROW(MsgBox("Vraag", vbYesNo), Script::Error);
    // The folder step is not used up by the message box, and the ChooseFolder call after it still
    // gets its answer.
    EXPECT_EQ(script.Pending(), 1u);
    EXPECT_EQ(ChooseFolder("Selecteer een directorie"), "/tmp");
}

TEST(Script, CancelDoesNotAnswerAMessageBox)
{
    Script script;
    script.Cancel();
    // Even a box that offers Cancel needs an explicit Reply(vbCancel). The Cancel step is for
    // dialogs that can answer nothing.
    EXPECT_THROW(MsgBox("Vraag", vbYesNoCancel), Script::Error);
}

TEST(Script, TypesIntoAnInputBox)
{
    Script script;
    script.Type("2031").Cancel();

    EXPECT_EQ(InputBox("Geef een jaartal : ", "Jaar"), "2031");
    // A cancelled box gives nothing, not the default text "2030".
    EXPECT_EQ(InputBox("Geef een jaartal : ", "Jaar", "2030"), std::nullopt);

    ASSERT_EQ(script.Log().size(), 2u);
    const auto& asked = std::get<InputRequest>(script.Log()[1]);
    EXPECT_EQ(asked.prompt, "Geef een jaartal : ");
    EXPECT_EQ(asked.title, "Jaar");
    EXPECT_EQ(asked.defaultText, "2030");
}

TEST(Script, PicksAFileAndKeepsTheStartingFilter)
{
    Script script;
    script.PickFile("/data/Plan.mjp");

    const auto choice = ChooseFile(OpenPlan());

    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->Path(), "/data/Plan.mjp");
    // The step names no filter, so the answer repeats the request's entry 2.
    EXPECT_EQ(choice->filterIndex, 2);
    const auto& asked = std::get<FileRequest>(script.Log().at(0));
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.title, "Openen");
    EXPECT_EQ(asked.filter, "Begroting|*.mjp|Initieel|*.mji");
}

TEST(Script, PicksTheFilterItIsTold)
{
    Script script;
    script.PickFile("/data/Plan", 1);
    EXPECT_EQ(ChooseFile(OpenPlan())->filterIndex, 1);
}

TEST(Script, PicksSeveralFilesOnlyWhereTheDialogTakesThem)
{
    Script script;
    // The same step is queued twice, so only the flag in the request decides that the first is
    // taken and the second refused.
    script.PickFiles({"/f/a.jpg", "/f/b.jpg"}).PickFiles({"/f/a.jpg", "/f/b.jpg"});

    FileRequest request = OpenPlan();
    request.flags |= cdlOFNAllowMultiselect;
    EXPECT_EQ(ChooseFile(request)->paths, (std::vector<std::string>{"/f/a.jpg", "/f/b.jpg"}));
    EXPECT_THROW(ChooseFile(OpenPlan()), Script::Error);
}

TEST(Script, CancelsAFileDialog)
{
    Script script;
    script.Cancel();
    EXPECT_EQ(ChooseFile(OpenPlan()), std::nullopt);
    EXPECT_EQ(script.Pending(), 0u);
}

TEST(Script, PicksAFolderAColourAndAFont)
{
    Script script;
    const Font arial{"Arial", 10, true, false, false, false};
    script.PickFolder("/plannen").PickColor(0xE0E0E0).PickFont(arial);

    EXPECT_EQ(ChooseFolder("Selecteer een directorie", "/home"), "/plannen");
    EXPECT_EQ(ChooseColor(0xFF), 0xE0E0E0u);
    // The answer is the step's font as a whole; nothing of the starting font is mixed in.
    EXPECT_EQ(ChooseFont({{"Times New Roman", 12}, cdlCFBoth | cdlCFEffects}), arial);

    ASSERT_EQ(script.Log().size(), 3u);
    EXPECT_EQ(std::get<FolderRequest>(script.Log()[0]).initDir, "/home");
    EXPECT_EQ(std::get<ColorRequest>(script.Log()[1]).initial, 0xFFu);
    EXPECT_EQ(std::get<FontRequest>(script.Log()[2]).initial.name, "Times New Roman");
}

TEST(Script, ClosesAWindowWithTheResultItIsGiven)
{
    Script script;
    script.Window(QDialog::Accepted);
    NameWindow window;

    EXPECT_EQ(ShowModal(window), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    const auto& asked = std::get<WindowRequest>(script.Log().at(0));
    EXPECT_EQ(asked.name, "frmNaam");
    EXPECT_EQ(asked.title, "Naam");
}

TEST(Script, WorksTheControlsOfAShownWindow)
{
    Script script;
    // Visibility is noted inside the step, because the window is closed again by the time
    // ShowModal returns.
    bool wasShown = false;
    script.Window([&](QDialog& dialog) {
        // The cast holds because the only window shown in this test is a NameWindow.
        auto& window = static_cast<NameWindow&>(dialog);
        wasShown = window.isVisible();
        window.name.setText("Kantoor");
        window.ok.click();
    });
    NameWindow window;

    EXPECT_EQ(ShowModal(window), QDialog::Accepted);
    EXPECT_TRUE(wasShown);
    EXPECT_EQ(window.name.text(), "Kantoor");
}

TEST(Script, AWindowLeftOpenIsRejected)
{
    Script script;
    // The click runs with an empty name and closes nothing. When the step ends with the window
    // still open, the Script rejects it, so ShowModal returns and does not wait for a user.
    script.Window([](QDialog& dialog) { static_cast<NameWindow&>(dialog).ok.click(); });
    NameWindow window;  // OK refuses an empty name, so the window stays open

    EXPECT_EQ(ShowModal(window), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
}

TEST(Script, CancelsAWindow)
{
    Script script;
    script.Cancel();
    NameWindow window;
    EXPECT_EQ(ShowModal(window), QDialog::Rejected);
}

TEST(Script, AWindowWithoutAStepIsAnError)
{
    Script script;
    NameWindow window;
    EXPECT_THROW(ShowModal(window), Script::Error);
    // The error must not leave the window standing on the screen.
    EXPECT_FALSE(window.isVisible());
}
