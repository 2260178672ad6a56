#pragma once
// The element window over the fixture plan, opened through the plan's own
// commands (Properties, Insert) as the plan window's rows lay them out, with
// the user's hands: typing into a box, clicking a button or a tool, picking
// from a list; and a screenshot of the window as a test artefact.
//
// The fake plan window's rows: 1 object A (ID 10), 2 object A.1 (11) under
// it, 3 the action SCH (12) and 4 the defect G1 (13) under A.1.

#include "QebCntrl/TextCntrlBase.h"
#include "frame/Global.h"
#include "grid/Grid.h"
#include "windows/element/frmObject.h"
#include "windows/setup/SetupWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>

namespace element_test {

using setup_test::Cell;
using setup_test::DataRows;

class ElementWindowTest : public setup_test::SetupWindowTest {
protected:
    static constexpr long kRowAction = 3;
    static constexpr long kRowDefect = 4;

    void SetUp() override
    {
        SetupWindowTest::SetUp();
        // Numbers are shown and typed the Dutch way.
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        host.elementWindowMaker = [] { return std::make_unique<frmObject>(); };
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        SetupWindowTest::TearDown();
    }

    // The fixture plan as the active plan, its window's rows laid out, the
    // current row `row`.
    clsPlan& OpenPlan(long row, const std::vector<std::string>& extra = {})
    {
        clsPlan& opened = OpenActive(extra);
        host.window.AddRow(1, 10);
        host.window.AddRow(1, 11, 1);
        host.window.AddRow(2, 12, 2);
        host.window.AddRow(5, 13, 2);
        host.window.currentRow = row;
        return opened;
    }

    // Opens the window on the current row through the plan's Properties
    // command and lets `act` work it.
    void Properties(const std::function<void(frmObject&)>& act, const std::function<void(ui::Script&)>& answers = {})
    {
        ui::Script script;
        script.Window([&](QDialog& dialog) { act(Shown(dialog)); });
        if (answers) answers(script);
        document->Properties();
        EXPECT_EQ(script.Pending(), 0u);
    }

    static frmObject& Shown(QDialog& dialog)
    {
        QApplication::setActiveWindow(&dialog);
        return dynamic_cast<frmObject&>(dialog);
    }

    template <class T>
    static T& Child(QWidget& window, const char* name)
    {
        T* child = window.findChild<T*>(name);
        if (!child) throw std::runtime_error(std::string("no control ") + name);
        return *child;
    }

    static QebCntrl::TextCntrlBase& Box(QWidget& window, const char* name)
    {
        return Child<QebCntrl::TextCntrlBase>(window, name);
    }
    static std::string Text(QWidget& window, const char* name) { return Box(window, name).Text(); }

    // Enters a box, replaces its text by typing, and stays in it.
    static void TypeInto(QWidget& window, const char* name, const std::string& text)
    {
        QebCntrl::TextCntrlBase& box = Box(window, name);
        box.SetFocussed(true);
        if (auto* line = box.findChild<QLineEdit*>()) line->selectAll();
        if (auto* memo = box.findChild<QPlainTextEdit*>()) memo->selectAll();
        if (text.empty()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(text));
    }

    // A mouse click, which takes the focus to the button first.
    static void Click(QWidget& window, const char* button)
    {
        QTest::mouseClick(&Child<QPushButton>(window, button), Qt::LeftButton);
    }

    static void Pick(QWidget& window, const char* list, const char* text)
    {
        QComboBox& box = Child<QComboBox>(window, list);
        box.setCurrentIndex(box.findText(QString::fromUtf8(text)));
    }

    static void ShowTab(QWidget& window, const char* caption)
    {
        QTabBar& tabs = Child<QTabBar>(window, "tabExtra");
        for (int index = 0; index < tabs.count(); ++index)
            if (tabs.tabText(index) == QString::fromUtf8(caption)) tabs.setCurrentIndex(index);
    }

    static Grid& GridOf(QWidget& window, const char* name) { return Child<Grid>(window, name); }

    // The window as the user sees it, under build/artefacts.
    static void Screenshot(QWidget& window, const std::string& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + "/../artefacts";
        QDir().mkpath(folder);
        EXPECT_TRUE(window.grab().save(folder + "/" + QString::fromStdString(name) + ".png"));
    }

    // A JPEG picture of w x h made on the spot.
    std::string Picture(const std::string& name, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        for (int y = 0; y < h / 3; ++y)
            for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(200, 40, 40));
        const QString path = files.filePath(QString::fromStdString(name));
        EXPECT_TRUE(image.save(path, "JPG"));
        return path.toStdString();
    }
    std::string File(const std::string& name)
    {
        const QString path = files.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("inhoud");
        return path.toStdString();
    }

    QTemporaryDir files;
};

}  // namespace element_test
