// The whole program, offscreen: start-up with a plan on the command line, the
// plan window in the main window's document area, the view selector and the
// year boxes, folding and moving with the keyboard, and closing. Each view
// is saved as a picture under the build folder's artefacts.
#include "frame/Global.h"
#include "frame/ProgramPaths.h"
#include "frame/Registry.h"
#include "frame/Startup.h"
#include "frame/frmMain.h"
#include "grid/Grid.h"
#include "model/clsBegrotingen.h"
#include "plan/FakePlanHost.h"
#include "plan/PlanFixture.h"
#include "plan/clsPlan.h"
#include "platform/ui/Script.h"
#include "support/ProgramFolderTest.h"
#include "support/ScopedLocale.h"
#include "QebCntrl/TextCntrl.h"
#include "windows/plan/ProgramWindows.h"
#include "windows/plan/frmPlan.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class ProgramEndToEndTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override
    {
        UseProgramFolder({"Tarvo4.mjd", "Template.mjd", "Biblio/Basis.mjb"});
        QDir().mkpath(Artefacts());
    }
    static QString Artefacts() { return QString(TARVO4_PROGRAM_DIR) + "/../artefacts"; }

    // The example plan that ships with the program, copied to a folder of
    // the user's.
    std::string ExamplePlan()
    {
        const QString example = QString(TARVO4_PROGRAM_DIR) + "/Voorbeelden/Voorbeeld.mjp";
        const QString copy = Program("Voorbeeld.mjp");
        if (QFile::exists(example)) {
            EXPECT_TRUE(QFile::copy(example, copy));
        } else {
            EXPECT_TRUE(QFile::copy(QString::fromStdString(fixture.Path()), copy));
        }
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return copy.toStdString();
    }

    static void Picture(QWidget& widget, const QString& name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(Artefacts() + "/" + name + ".png")) << name.toStdString();
    }

    static void ChooseView(frmMain& main, const QString& text)
    {
        QComboBox& views = *main.lstWeergave();
        const int index = views.findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text.toStdString();
        views.setCurrentIndex(index);
        emit views.activated(index);
        QApplication::processEvents();
    }

    testing_support::ScopedLocale dutch_{QLocale(QLocale::Dutch, QLocale::Netherlands)};
    testing_support::PlanFixture fixture;
};

}  // namespace

TEST_F(ProgramEndToEndTest, APlanOpensInItsWindowAndIsWorkedWithTheKeyboard)
{
    ui::Script script;
    ProgramWindows program;
    const std::string file = ExamplePlan();
    Startup startup(program.Parts(), Options(file));
    ASSERT_TRUE(startup.Main());
    frmMain& main = *startup.MainWindow();
    main.resize(1400, 860);

    // The plan stands in its window, which is the active one.
    ASSERT_EQ(main.MdiArea()->subWindowList().size(), 1);
    auto plan = std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan());
    ASSERT_TRUE(plan);
    auto* window = dynamic_cast<frmPlan*>(plan->PlanWindow());
    ASSERT_NE(window, nullptr);
    QMdiSubWindow* child = main.MdiArea()->subWindowList().front();
    child->showMaximized();
    EXPECT_EQ(main.MdiArea()->activeSubWindow(), child);
    EXPECT_EQ(window->Caption().rfind("Begroting Voorbeeld", 0), 0u) << window->Caption();
    EXPECT_TRUE(main.Button("Save")->isEnabled());
    EXPECT_TRUE(main.lstWeergave()->isVisible());

    Grid& elements = *window->PlanGrid();
    Grid& years = *window->TakenGrid();
    ASSERT_GT(elements.Rows(), 2);
    EXPECT_EQ(years.Rows(), elements.Rows());
    EXPECT_EQ(years.Cols(), plan->EindJaar() - plan->StartJaar() + 1);
    Picture(*child, "plan-bedragen");

    // Views from the selector; the years follow each.
    ChooseView(main, "Aantallen");
    EXPECT_EQ(plan->ViewMode(), -1);
    Picture(*child, "plan-aantallen");
    const int sortViews = main.lstWeergave()->count() - 2;
    if (sortViews > 0) {
        ChooseView(main, "Gesorteerd - ");
        EXPECT_GT(plan->ViewMode(), 0);
        EXPECT_GT(elements.vsGrid().Data().FindRow("SRO", 1, -1, false, false), 0);
        Picture(*child, "plan-gesorteerd");
    }
    // The defects view is the one a plan opens in when it was left there.
    Global::Parts().plans->ActivePlan()->SetViewMode(-3);
    Global::Parts().plans->ActivePlan()->ResizeForm(false);
    EXPECT_GE(elements.ColIndex("nConditie"), 0);
    EXPECT_FALSE(years.isVisibleTo(child));
    Picture(*child, "plan-gebreken");
    ChooseView(main, "Bedragen");
    EXPECT_EQ(plan->ViewMode(), -2);
    EXPECT_TRUE(years.isVisibleTo(child));

    // A shorter year range from the year box.
    QebCntrl::TextCntrl& last = *main.txtJaar(1);
    const long newLast = plan->StartJaar() + 9;
    last.SetText(std::to_string(newLast));
    EXPECT_TRUE(main.txtJaar_Validate(1));
    EXPECT_EQ(plan->EindJaar(), newLast);
    EXPECT_EQ(years.Cols(), 10);

    // Unfold the first object with Ctrl+Right, walk down with the arrow key.
    elements.setFocus();
    elements.SetRow(1);
    EXPECT_EQ(elements.IsCollapsed(1), 0);
    const long child1 = elements.vsGrid().GetNodeRow(1, flex::nodeFirstChild);
    ASSERT_GT(child1, 1);
    QTest::keyClick(&elements.vsGrid(), Qt::Key_Down);
    EXPECT_EQ(elements.Row(), child1);
    EXPECT_EQ(years.Row(), child1);
    if (elements.vsGrid().Data().HasChildren(child1)) {
        EXPECT_EQ(elements.IsCollapsed(child1), 2);
        QTest::keyClick(&elements.vsGrid(), Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(elements.IsCollapsed(child1), 0);
        EXPECT_FALSE(years.RowHidden(child1 + 1));
        QTest::keyClick(&elements.vsGrid(), Qt::Key_Down);
        EXPECT_EQ(years.Row(), child1 + 1);
        Picture(*child, "plan-uitgeklapt");
        QTest::keyClick(&elements.vsGrid(), Qt::Key_Up);
        QTest::keyClick(&elements.vsGrid(), Qt::Key_Left, Qt::ControlModifier);
        EXPECT_EQ(elements.IsCollapsed(child1), 2);
        EXPECT_TRUE(years.RowHidden(child1 + 1));
    }
    Picture(*child, "plan-na-toetsen");

    // Closing asks whether to save the plan whose views and years were set;
    // No leaves its file.
    script.Reply(ui::vbNo);
    main.close();
    EXPECT_TRUE(startup.Terminated());
    ASSERT_FALSE(script.Messages().empty());
    EXPECT_EQ(script.Messages().back().text, "De begroting 'Voorbeeld' is gewijzigd, wilt U deze opslaan?");
    EXPECT_EQ(Begrotingen().PlanCount(), 0);
}

namespace {

// Keeps an object from its deferred deletion while held, as a busy event
// loop would keep it a while.
class HoldDeletion : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return held && event->type() == QEvent::DeferredDelete; }
    bool held = true;
};

// Whether any receiver is connected to an object's signal (Qt asks this of
// the object itself only).
struct SignalCheck : QObject {
    static bool Connected(const QObject& sender, const QMetaMethod& signal)
    {
        bool (QObject::*connected)(const QMetaMethod&) const = &SignalCheck::isSignalConnected;
        return (sender.*connected)(signal);
    }
};

}  // namespace

// A closed plan's window is freed after the event that closed it, and its
// sub-window of the document area only after that: the document area may
// announce an activation in between (a focus change as the window goes).
// Nothing of the freed window may then still be connected to the area.
TEST_F(ProgramEndToEndTest, AClosedPlanWindowHearsNoActivationAfterItWent)
{
    ui::Script script;
    ProgramWindows program;
    Startup startup(program.Parts(), Options(ExamplePlan()));
    ASSERT_TRUE(startup.Main());
    frmMain& main = *startup.MainWindow();
    QMdiArea& area = *main.MdiArea();
    const QMetaMethod activated = QMetaMethod::fromSignal(&QMdiArea::subWindowActivated);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QPointer<QMdiSubWindow> child = area.subWindowList().front();
    EXPECT_TRUE(SignalCheck::Connected(area, activated));

    HoldDeletion hold;
    child->installEventFilter(&hold);
    auto plan = std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan());
    ASSERT_TRUE(plan);
    script.Reply(ui::vbNo);
    plan->CloseFile();
    plan.reset();
    for (int pass = 0; pass < 4; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(child) << "the sub-window went before the window that owns it";
    EXPECT_FALSE(SignalCheck::Connected(area, activated)) << "the freed plan window is still told of activations";
    emit area.subWindowActivated(child);

    hold.held = false;
    delete child.data();
    script.Reply(ui::vbNo);
    main.close();
    EXPECT_TRUE(startup.Terminated());
}
