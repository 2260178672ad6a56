/*
 * Checks how FormPosition turns a window's placement into a text of numbers between bars and back.
 * The order is left, top, width, height and state, with the measures in twips. Parse yields
 * nothing for a damaged value; ApplyTo then uses as many of the numbers as the kind of window
 * allows, and Of writes the current placement. Most tests pass the same stored value to different
 * windows, so that the differences come from the window alone.
 */
#include "QebFunc/FormPosition.h"

#include "QebFunc/Twips.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

std::string Value(long left, long top, long width, long height, int state)
{
    return std::to_string(left) + "|" + std::to_string(top) + "|" + std::to_string(width) + "|" +
           std::to_string(height) + "|" + std::to_string(state);
}

// ASSERT_TRUE leaves only this helper: after a failed parse the window is untouched and the
// calling test runs on to its own checks.
void Apply(QWidget& window, const std::string& value)
{
    const auto position = FormPosition::Parse(value);
    ASSERT_TRUE(position) << value;
    position->ApplyTo(window);
}

// A placement that fits on every test screen, in twips.
const std::string kStored = Value(1500, 1200, 6000, 4500, 2);
// Expected pixels go through the same conversion as the placement itself. At 15 twips to a pixel,
// for example, this is 100, 80 with a size of 400 by 300.
const QPoint kPlace(Twips::ToPixels(1500), Twips::ToPixels(1200));
const QSize kSize(Twips::ToPixels(6000), Twips::ToPixels(4500));

}  // namespace

TEST(FormPosition, ReadsEachTextBetweenTheBarsAsTheNumberItBeginsWith)
{
    struct Case {
        std::string value;
        std::vector<long> numbers;
    };
    // Reading a number stops at the first character that does not fit, so "12abc" gives 12;
    // fractions are rounded, 100.6 to 101; a sixth number is dropped.
    const std::vector<Case> cases = {
        {"100|200", {100, 200}},
        {"1|2|3|4|2", {1, 2, 3, 4, 2}},
        {" 15|-30", {15, -30}},
        {"12abc|7", {12, 7}},
        {"100.6|2", {101, 2}},
        {"1|2|3|4|0|9", {1, 2, 3, 4, 0}},
    };
    for (const auto& c : cases) {
        const auto position = FormPosition::Parse(c.value);
        ASSERT_TRUE(position) << c.value;
        EXPECT_EQ(position->Numbers(), c.numbers) << c.value;
    }
}

TEST(FormPosition, ADamagedValueGivesNothing)
{
    // One part that does not begin with a number voids the whole value: "1|x" gives nothing,
    // although its first part is readable.
    for (const std::string value : {"", "abc|1|2", "1||3", "|", "1|x"})
        EXPECT_FALSE(FormPosition::Parse(value)) << value;
}

TEST(FormPosition, TheValueOfAWindowIsWholeTwipsWithItsState)
{
    QWidget window;
    window.move(kPlace);
    window.resize(kSize);
    // Built from the pixels and not from kStored, because converting twips to pixels and back need
    // not return the same number.
    EXPECT_EQ(FormPosition::Of(window),
              Value(Twips::FromPixels(kPlace.x()), Twips::FromPixels(kPlace.y()), Twips::FromPixels(kSize.width()),
                    Twips::FromPixels(kSize.height()), 0));
    window.setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(FormPosition::Of(window).back(), '2');
}

TEST(FormPosition, AFixedDialogTakesOnlyItsPlace)
{
    QDialog dialog;
    dialog.setFixedSize(200, 100);
    Apply(dialog, kStored);
    EXPECT_EQ(dialog.pos(), kPlace);
    EXPECT_EQ(dialog.size(), QSize(200, 100));
    EXPECT_FALSE(dialog.windowState() & Qt::WindowMaximized);
}

TEST(FormPosition, ASizableWindowWithoutAMaximizeButtonTakesPlaceAndSizeNotState)
{
    // CustomizeWindowHint switches off the default title bar hints, so that the window has exactly
    // the buttons listed here and no maximize button.
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    Apply(window, kStored);
    EXPECT_EQ(window.pos(), kPlace);
    EXPECT_EQ(window.size(), kSize);
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
}

TEST(FormPosition, ASizableWindowWithBothButtonsAndTheMainWindowTakeAllFive)
{
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowMinMaxButtonsHint);
    Apply(window, kStored);
    EXPECT_EQ(window.size(), kSize);
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);

    QMainWindow main;
    main.setCentralWidget(new QMdiArea);
    main.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no buttons: still all five
    Apply(main, kStored);
    EXPECT_EQ(main.pos(), kPlace);
    EXPECT_EQ(main.size(), kSize);
    EXPECT_TRUE(main.windowState() & Qt::WindowMaximized);
}

TEST(FormPosition, TwoNumbersSetThePlaceAndLeaveTheSize)
{
    QWidget window;
    window.resize(321, 123);
    Apply(window, "1500|1200");
    EXPECT_EQ(window.pos(), kPlace);
    EXPECT_EQ(window.size(), QSize(321, 123));
}

TEST(FormPosition, ASizeBelowOneOrAnUnknownStateIsPassedOver)
{
    QWidget window;
    window.resize(321, 123);
    // Width 0, height -15 and state 7 are each ignored on their own; the value still parses,
    // because every part is a number.
    Apply(window, "1500|1200|0|-15|7");
    EXPECT_EQ(window.size(), QSize(321, 123));
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
}

TEST(FormPosition, AWindowOffEveryScreenComesBackOnThePrimaryScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The first value lies off the screen in both directions, the second only to the right. Both
    // must come back entirely within the available area without losing their size.
    for (const std::string value : {"-48000|-48000|3000|1500|0", "9999999|1200|3000|1500|0"}) {
        QWidget window;
        Apply(window, value);
        EXPECT_TRUE(screen.contains(QRect(window.pos(), window.size()))) << value;
        EXPECT_EQ(window.size(), QSize(Twips::ToPixels(3000), Twips::ToPixels(1500)));
    }
}

TEST(FormPosition, AWindowInsideTheWorkspaceIsPlacedThroughItsFrame)
{
    QMdiArea area;
    area.resize(800, 600);
    auto* plan = new QWidget;
    plan->setObjectName("frmPlan");
    // The area wraps the widget in a subwindow. Apply and Of get the inner widget, but must move
    // and measure this frame, since the widget's own position is relative to it.
    auto* frame = area.addSubWindow(plan);
    Apply(*plan, Value(1500, 1200, 6000, 4500, 0));
    EXPECT_EQ(frame->pos(), kPlace);
    EXPECT_EQ(frame->size(), kSize);
    EXPECT_EQ(FormPosition::Of(*plan), Value(Twips::FromPixels(kPlace.x()), Twips::FromPixels(kPlace.y()),
                                             Twips::FromPixels(kSize.width()), Twips::FromPixels(kSize.height()), 0));
}
