/*
 * Checks how one message box style number is taken apart into a button set, an icon and a default
 * button, and which answers follow from them. The default answer is looked up among the buttons
 * offered, while the escape answer depends on the set alone.
 */
#include "platform/ui/MessageRequest.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {
// Text and caption play no part in these tests, so only the style varies.
MessageRequest Style(int style)
{
    return {"tekst", "Tarvo4", style};
}
}  // namespace

TEST(MessageRequest, ReadsButtonsIconAndDefaultFromOneStyleNumber)
{
    // The three parts are 4 + 32 + 256 = 292.
    const auto request = Style(292);  // vbYesNo + vbQuestion + vbDefaultButton2
    EXPECT_EQ(request.Buttons(), vbYesNo);
    EXPECT_EQ(request.Icon(), vbQuestion);
    EXPECT_EQ(request.Offered(), (std::vector<MsgBoxResult>{vbYes, vbNo}));
    EXPECT_EQ(request.DefaultAnswer(), vbNo);
}

TEST(MessageRequest, StyleZeroIsOkAloneWithoutIcon)
{
    const auto request = Style(vbOKOnly);
    EXPECT_EQ(request.Offered(), std::vector<MsgBoxResult>{vbOK});
    EXPECT_EQ(request.Icon(), 0);
    EXPECT_EQ(request.DefaultAnswer(), vbOK);
    EXPECT_EQ(request.EscapeAnswer(), vbOK);
}

TEST(MessageRequest, EachIconConstantIsRead)
{
    EXPECT_EQ(Style(vbCritical).Icon(), vbCritical);
    EXPECT_EQ(Style(vbExclamation).Icon(), vbExclamation);
    EXPECT_EQ(Style(vbInformation + vbYesNo).Icon(), vbInformation);
    // 80 is also 16 + 64, vbCritical plus vbInformation, but the icon is read as one value and not
    // as separate flags, so the sum names none.
    EXPECT_EQ(Style(80).Icon(), 0);  // no such icon
}

TEST(MessageRequest, EveryButtonSetOffersItsButtonsInOrder)
{
    EXPECT_EQ(Style(vbOKCancel).Offered(), (std::vector<MsgBoxResult>{vbOK, vbCancel}));
    EXPECT_EQ(Style(vbAbortRetryIgnore).Offered(),
              (std::vector<MsgBoxResult>{vbAbort, vbRetry, vbIgnore}));
    EXPECT_EQ(Style(vbYesNoCancel).Offered(), (std::vector<MsgBoxResult>{vbYes, vbNo, vbCancel}));
    EXPECT_EQ(Style(vbRetryCancel).Offered(), (std::vector<MsgBoxResult>{vbRetry, vbCancel}));
    EXPECT_EQ(Style(7).Offered(), std::vector<MsgBoxResult>{vbOK});  // unknown set
}

TEST(MessageRequest, ThirdButtonCanBeTheDefault)
{
    EXPECT_EQ(Style(vbYesNoCancel + vbDefaultButton3).DefaultAnswer(), vbCancel);
}

TEST(MessageRequest, ADefaultButtonBeyondTheButtonsIsTheFirst)
{
    EXPECT_EQ(Style(vbYesNo + vbDefaultButton3).DefaultAnswer(), vbYes);
    // OK stands alone here, so a second button does not exist and the default falls back to the
    // first.
    EXPECT_EQ(Style(vbOKOnly + vbDefaultButton2).DefaultAnswer(), vbOK);
}

TEST(MessageRequest, ClosingWithoutAButtonAnswersCancelWhereOffered)
{
    EXPECT_EQ(Style(vbYesNoCancel).EscapeAnswer(), vbCancel);
    EXPECT_EQ(Style(vbOKCancel).EscapeAnswer(), vbCancel);
    EXPECT_EQ(Style(vbRetryCancel).EscapeAnswer(), vbCancel);
}

TEST(MessageRequest, ClosingAQuestionWithoutCancelAnswersNo)
{
    // The default button is Yes here, so the escape answer is not simply the default.
    EXPECT_EQ(Style(vbYesNo + vbDefaultButton1).EscapeAnswer(), vbNo);
    // This set has neither Cancel nor No, and closing it answers its first button.
    EXPECT_EQ(Style(vbAbortRetryIgnore).EscapeAnswer(), vbAbort);
}

TEST(MessageRequest, AnswersKeepThePlatformNumbers)
{
    EXPECT_EQ(vbOK, 1);
    EXPECT_EQ(vbCancel, 2);
    EXPECT_EQ(vbRetry, 4);
    EXPECT_EQ(vbYes, 6);
    EXPECT_EQ(vbNo, 7);
}

TEST(MessageRequest, OffersOnlyItsOwnButtons)
{
    EXPECT_TRUE(Style(vbYesNo).Offers(vbNo));
    EXPECT_FALSE(Style(vbYesNo).Offers(vbCancel));
}
