#include "platform/MenuMnemonics.h"

#include <QApplication>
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
    bar.setActiveAction(nullptr);
    // A menu that Alt closed on its way to the letter counts as the open one.
    EXPECT_EQ(platform::MenuMnemonics::MenuFor(bar, QChar('b'), menus[0]->menuAction()), menus[1]->menuAction());
    EXPECT_EQ(platform::MenuMnemonics::MenuFor(bar, QChar('b'), menus[3]->menuAction()), menus[0]->menuAction());
}

}  // namespace
