#include "platform/MenuMnemonics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// A menu bar whose menus share the letter B, as the program's do. The real
// keys (Alt+B after a menu was used) are driven in the real-program tests.
TEST(MenuMnemonicsTest, TheFirstMenuOfALetterOpensAndAnOpenOneMovesOnToTheNext)
{
    QMenuBar bar;
    std::vector<QMenu*> menus;
    for (const char* caption : {"&Bestand", "&Bewerken", "&Beeld", "&Help", "Op&&slaan"})
        menus.push_back(bar.addMenu(caption));
    menus[2]->menuAction()->setVisible(false);
    bar.show();  // a menu opens below its bar
    const auto menuFor = [&](char letter) { return platform::MenuMnemonics::MenuFor(bar, QChar(letter)); };

    EXPECT_EQ(menuFor('b'), menus[0]->menuAction());
    EXPECT_EQ(menuFor('h'), menus[3]->menuAction());
    EXPECT_EQ(menuFor('s'), nullptr);  // "&&" is a plain "&"
    EXPECT_EQ(menuFor('x'), nullptr);
    bar.setActiveAction(menus[0]->menuAction());
    EXPECT_EQ(menuFor('b'), menus[1]->menuAction());
    bar.setActiveAction(menus[1]->menuAction());
    EXPECT_EQ(menuFor('b'), menus[0]->menuAction());  // round past the hidden one
}

void Key(QObject& to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::AltModifier)
{
    QKeyEvent event(type, key, modifiers, key == Qt::Key_Alt ? QString() : QString(QChar(key).toLower()));
    QCoreApplication::sendEvent(&to, &event);
}

// The keys of Alt+letter as they reach the open menu: Alt down, the letter
// (its override, then its press), Alt up.
void AltChord(QObject& to, int letter)
{
    Key(to, QEvent::KeyPress, Qt::Key_Alt);
    Key(to, QEvent::ShortcutOverride, letter);
    Key(to, QEvent::KeyPress, letter);
    Key(to, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
}

// Alt in an open menu used to close it at once, so that the letter held with
// it, when the machine was slow to take the keys, still went to the closed
// menu and was lost. Alt is held back until a letter or its release.
TEST(MenuMnemonicsTest, AltWithALetterInAnOpenMenuGoesOnAndAltAloneClosesIt)
{
    QMainWindow window;
    std::vector<QMenu*> menus;
    for (const char* caption : {"&Bestand", "&Bewerken", "&Beeld", "E&xtra"})
        menus.push_back(window.menuBar()->addMenu(caption));
    QAction* save = menus[0]->addAction("&Opslaan");
    bool saved = false;
    QObject::connect(save, &QAction::triggered, [&] { saved = true; });
    for (QMenu* menu : menus) platform::MenuMnemonics::Install(*menu);
    window.show();
    QMenuBar& bar = *window.menuBar();
    const auto open = [&] { return bar.activeAction() ? bar.activeAction()->text() : QString(); };
    const auto openMenu = [&] { return static_cast<QMenu*>(QApplication::activePopupWidget()); };

    bar.setActiveAction(menus[0]->menuAction());
    ASSERT_EQ(openMenu(), menus[0]);
    AltChord(*menus[0], Qt::Key_B);
    EXPECT_EQ(open(), "&Bewerken");
    AltChord(*openMenu(), Qt::Key_X);
    EXPECT_EQ(open(), "E&xtra");
    AltChord(*openMenu(), Qt::Key_B);
    EXPECT_EQ(open(), "&Bestand");

    // Alt let go alone closes the menu, as Qt does at once without the hold.
    Key(*openMenu(), QEvent::KeyPress, Qt::Key_Alt);
    EXPECT_EQ(openMenu(), menus[0]);
    Key(*menus[0], QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Held with a letter that no menu takes, Alt closes the menu too, and the
    // closed menu does not take the letter for its own item.
    bar.setActiveAction(menus[0]->menuAction());
    AltChord(*menus[0], Qt::Key_O);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(saved);
}

}  // namespace
