/*
 * Checks the window helpers of Utils on real Qt widgets: locking and unlocking controls, centring
 * a form, and changing its stacking or place. The locking tests share a fixture that nests one
 * frame in another, so they can tell how deep a call reaches. Results are read back from the
 * widgets as flags, palette colours and geometry, and keys are sent to see whether a locked
 * control still reacts. A QApplication must exist before any of these tests makes a widget.
 */
#include "QebFunc/UtilsWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// sendEvent hands the event straight to the widget and returns once it is handled, so no focus or
// event loop is needed and the result can be read at once.
void PressKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Base is the palette role for the background of entry fields, so a colour set under another role
// is not seen here.
QColor Background(const QWidget& widget)
{
    return widget.palette().color(QPalette::Base);
}

// A window with a frame holding a text box, a button, a label and a frame of
// its own with a text box.
class LockControlsTest : public ::testing::Test {
protected:
    LockControlsTest()
    {
        // Parents decide both lifetime and reach: Qt deletes the controls along with window, and
        // the pointers here own nothing. innerText hangs under inner and is no direct child of
        // frame.
        frame = new QGroupBox(&window);
        text = new QLineEdit(frame);
        button = new QPushButton("OK", frame);
        label = new QLabel("Code", frame);
        inner = new QGroupBox(frame);
        innerText = new QLineEdit(inner);
        combo = new QComboBox(&window);
        // The first row becomes the current one, which leaves a second for the Down key to go to.
        combo->addItems({"een", "twee"});
        check = new QCheckBox(&window);
    }

    QDialog window;
    QGroupBox* frame;
    QLineEdit* text;
    QPushButton* button;
    QLabel* label;
    QGroupBox* inner;
    QLineEdit* innerText;
    QComboBox* combo;
    QCheckBox* check;

    const QColor windowBackground = QApplication::palette().color(QPalette::Base);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
};

TEST_F(LockControlsTest, AFrameStandsForTheControlsDirectlyInsideIt)
{
    // The frame itself stays enabled and passes the lock to its direct children. The inner frame,
    // the text box in it and the combo box next to the frame keep their state.
    Utils::LockControls({frame}, true);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(Background(*text), buttonFace);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(inner->isEnabled());
    EXPECT_FALSE(innerText->isReadOnly());
    EXPECT_TRUE(combo->isEnabled());

    Utils::LockControls({frame}, false);
    EXPECT_FALSE(text->isReadOnly());
    EXPECT_EQ(Background(*text), windowBackground);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(label->isEnabled());
}

TEST_F(LockControlsTest, MissingControlsDoNotStopTheOthers)
{
    // A null pointer comes first and another before innerText, so stopping at either would leave
    // controls after it unlocked. innerText is locked because it is named itself; the frame does
    // not reach it.
    Utils::LockControls({nullptr, frame, check, nullptr, innerText}, true);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(innerText->isReadOnly());
}

TEST_F(LockControlsTest, ColoursAreTheCallersOwn)
{
    Utils::LockControls({text}, true, 0x0000FF, 0x00FF00);  // red, green in blue-green-red
    EXPECT_EQ(Background(*text), QColor(0, 255, 0));
    // The first colour is the unlocked one. Its lowest byte, 0xFF, is red, which gives QColor(255,
    // 0, 0).
    Utils::LockControls({text}, false, 0x0000FF, 0x00FF00);
    EXPECT_EQ(Background(*text), QColor(255, 0, 0));
}

TEST_F(LockControlsTest, ALockedComboBoxStaysReadableButCannotBeChanged)
{
    Utils::LockControls({combo}, true);
    PressKey(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(Background(*combo), buttonFace);

    // Once unlocked, the same key does move the row, so the key press above did reach the box and
    // was held back by the lock.
    Utils::LockControls({combo}, false);
    PressKey(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(LockControlsTest, TheWindowStandsForItsOwnControls)
{
    // As with a frame, only direct children count: check hangs under window and text under frame.
    Utils::LockControls({&window}, true);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(text->isReadOnly());  // inside the frame
}

TEST(CenterScreenTest, CentresOnTheScreenDroppingTheHalfUnit)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget form;
    form.resize(400, 201);
    Utils::CenterScreen(form);
    // Integer division drops the half: on a screen 1080 high, (1080 - 201) / 2 gives 439. The
    // screen's own corner is added because a screen need not begin at 0, 0.
    EXPECT_EQ(form.x(), screen.x() + (screen.width() - 400) / 2);
    EXPECT_EQ(form.y(), screen.y() + (screen.height() - 201) / 2);

    form.resize(401, 200);
    Utils::CenterScreen(form);
    EXPECT_EQ(form.x(), screen.x() + (screen.width() - 401) / 2);
    EXPECT_EQ(form.size(), QSize(401, 200));
}

TEST(CenterScreenTest, CentresOnTheParent)
{
    QWidget parent;
    parent.setGeometry(50, 70, 600, 300);
    QWidget form;
    form.resize(300, 100);
    Utils::CenterScreen(form, &parent);
    // Half the room left over is 150 across, from 600 - 300, and 100 down, from 300 - 100, counted
    // from the parent's corner at 50, 70.
    EXPECT_EQ(form.pos(), QPoint(50 + 150, 70 + 100));

    form.resize(700, 100);  // larger than the parent
    Utils::CenterScreen(form, &parent);
    // 50 + (600 - 700) / 2 is 0. The form sticks out 50 on both sides and is not held at the
    // parent's left edge.
    EXPECT_EQ(form.x(), 0);
}

TEST(WindowPositionTest, BothFlagsChangeOnlyTheStacking)
{
    QWidget form;
    form.setGeometry(40, 50, 300, 200);
    // Each flag switches off one change, so with both set the last argument alone has an effect.
    EXPECT_NE(Utils::WindowPosition(form, Utils::SWP_NOSIZE + Utils::SWP_NOMOVE, true), 0);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.pos(), QPoint(40, 50));
    EXPECT_EQ(form.size(), QSize(300, 200));

    Utils::WindowPosition(form, Utils::SWP_NOSIZE + Utils::SWP_NOMOVE, false);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(WindowPositionTest, WithoutNoMoveTheWindowGoesToTheCorner)
{
    QWidget form;
    form.setGeometry(40, 50, 300, 200);
    form.show();
    // The call takes no position, so leaving out SWP_NOMOVE sends the window to 0, 0.
    Utils::WindowPosition(form, Utils::SWP_NOSIZE, true);
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_EQ(form.size(), QSize(300, 200));
    // Qt hides a shown widget when its window flags change, so it has to be shown again
    // afterwards.
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
