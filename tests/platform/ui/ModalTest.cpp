/*
 * Checks that the free functions for modal dialogs build the right request, pass it to the backend
 * in force and hand back its answer. A Script stands in as that backend: steps are queued first,
 * each call uses up the next one, and the log then shows the requests in call order.
 */
#include "platform/ui/Modal.h"

#include "platform/ui/Script.h"

#include <QDialog>
#include <gtest/gtest.h>

using namespace ui;

TEST(Modal, MsgBoxWithoutStyleIsOkAloneWithoutCaption)
{
    Script script;
    script.Reply(vbOK);
    EXPECT_EQ(MsgBox("Gereed"), vbOK);
    const ui::MessageRequest asked = script.Messages().at(0);
    EXPECT_EQ(asked.style, vbOKOnly);
    EXPECT_EQ(asked.caption, "");
}

TEST(Modal, MsgBoxAnswersThePlatformNumberOfTheButton)
{
    Script script;
    script.Reply(vbNo);
    EXPECT_EQ(int(MsgBox("Wilt U dit bestand herstellen?", vbYesNo + vbInformation, "Tarvo4")), 7);
}

TEST(Modal, EachFunctionHandsItsRequestToTheBackendInForce)
{
    Script script;
    // The steps must stand in the order of the calls below, because a step of another kind than
    // the dialog asked for is an error.
    script.Type("x").PickFile("/p").PickFolder("/d").PickColor(1).PickFont({}).Window(3);
    QDialog window;

    InputBox("Prompt", "Titel", "standaard");
    ChooseFile({});
    ChooseFolder("Map", "/start");
    ChooseColor(0x123456);
    ChooseFont({{"Arial", 9}, cdlCFScreenFonts});
    EXPECT_EQ(ShowModal(window), 3);

    ASSERT_EQ(script.Log().size(), 6u);
    EXPECT_EQ(std::get<InputRequest>(script.Log()[0]).defaultText, "standaard");
    EXPECT_TRUE(std::holds_alternative<FileRequest>(script.Log()[1]));
    EXPECT_EQ(std::get<FolderRequest>(script.Log()[2]).title, "Map");
    EXPECT_EQ(std::get<ColorRequest>(script.Log()[3]).initial, 0x123456u);
    EXPECT_EQ(std::get<FontRequest>(script.Log()[4]).flags, cdlCFScreenFonts);
    EXPECT_TRUE(std::holds_alternative<WindowRequest>(script.Log()[5]));
}

TEST(Modal, ChoosePrintSetupAnswersTheConfirmedSetupOrNothing)
{
    Script script;
    // After the device come paper size, orientation and the left, right, top and bottom margins in
    // twips.
    PageSetup chosen{"Archief", 8, 1, 720, 720, 1000, 1000};
    script.PickPrintSetup(chosen).Cancel();

    PrintDialogRequest request;
    request.kind = pdPrinter;
    request.initial.device = "Kantoor";
    EXPECT_EQ(ChoosePrintSetup(request), chosen);
    // This call meets the Cancel step. Its request is left at the defaults, whose kind is the page
    // set-up, as the last check shows.
    EXPECT_EQ(ChoosePrintSetup({}), std::nullopt);

    ASSERT_EQ(script.Log().size(), 2u);
    EXPECT_EQ(std::get<PrintDialogRequest>(script.Log()[0]).initial.device, "Kantoor");
    EXPECT_EQ(std::get<PrintDialogRequest>(script.Log()[1]).kind, pdPageSetup);
}
