/*
 * Checks how three wrapper controls store their design in a PropertyBag and read it back, and how
 * focus, clicks and size pass between a control and the Qt widget inside it. The frame and label
 * tests work on bare controls. The command test shows and activates a window first, because focus
 * moves between widgets only there.
 */
#include "QebCntrl/CommandCntrl.h"
#include "QebCntrl/FrameCntrl.h"
#include "QebCntrl/LabelCntrl.h"

#include "UserAtMouse.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace QebCntrl;

namespace {

TEST(FrameCntrlTest, TheCaptionIsAlwaysStoredSoAnEmptyOneStaysEmpty)
{
    FrameCntrl frame;
    frame.SetCaption("");
    PropertyBag saved;
    frame.WriteProperties(saved);
    EXPECT_TRUE(saved.Contains("Caption"));
    FrameCntrl loaded;
    loaded.ReadProperties(saved);
    EXPECT_EQ(loaded.Caption(), "");
    FrameCntrl fresh;
    // A bag without a caption gives the default "Frame", so an empty caption must be written out
    // to survive loading.
    fresh.ReadProperties(PropertyBag{});
    EXPECT_EQ(fresh.Caption(), "Frame");
    EXPECT_FALSE(fresh.Focussed());
}

TEST(LabelCntrlTest, TheDesignRoundTripsAndTheLabelTakesNoFocus)
{
    LabelCntrl label;
    EXPECT_EQ(label.Caption(), "Label");
    // Alignment 1 must come out as right-aligned, and BackStyle 0 as a label that does not fill
    // its background.
    label.ReadProperties(PropertyBag{{"Caption", "Naam :"}, {"Alignment", 1}, {"BackStyle", 0}});
    EXPECT_EQ(label.Caption(), "Naam :");
    EXPECT_TRUE(label.Label().alignment() & Qt::AlignRight);
    EXPECT_FALSE(label.Label().autoFillBackground());
    PropertyBag saved;
    label.WriteProperties(saved);
    EXPECT_EQ(saved.Count(), 3u);
    EXPECT_FALSE(label.Focussed());
}

TEST(CommandCntrlTest, FocusClicksAndTheInnerButtonFillingTheControl)
{
    QWidget window;
    auto* command = new CommandCntrl(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 300);
    window.resize(400, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus starts elsewhere, so SetFocussed has to move it for the next checks to hold.
    other->setFocus();

    command->SetFocussed(true);
    EXPECT_TRUE(command->Focussed());
    EXPECT_EQ(QApplication::focusWidget(), &command->Button());
    other->setFocus();
    EXPECT_FALSE(command->Focussed());

    int clicks = 0;
    std::int16_t pressed = 0;
    QObject::connect(command, &CommandCntrl::Click, [&] { ++clicks; });
    QObject::connect(command, &CommandCntrl::MouseDown,
                     [&](std::int16_t& button, std::int16_t&, float&, float&) { pressed = button; });
    qebcntrl_test::MouseClick(&command->Button(), Qt::LeftButton, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pressed, 1);

    command->resize(200, 50);
    EXPECT_EQ(command->Button().geometry(), QRect(0, 0, 200, 50));
    PropertyBag saved;
    // No design property was changed, and the resize leaves nothing in the bag either.
    command->WriteProperties(saved);
    EXPECT_EQ(saved.Count(), 0u);
}

}  // namespace
