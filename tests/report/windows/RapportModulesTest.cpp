// The small report modules: centring a window on the screen, the folder
// dialog starting at its folder, and the common-dialog host sized per kind.
#include "report/mRapportXHook.h"
#include "report/windows/frmRapportCD.h"
#include "report/windows/mRapportRoutines.h"

#include "QebFunc/Twips.h"
#include "platform/ui/Script.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

TEST(RapportModules, CentreerFormCentresAndLetsAWideWindowStickOut)
{
    // The expected positions are worked out from the whole primary screen, with its left edge as
    // the starting point.
    const QRect scherm = QGuiApplication::primaryScreen()->geometry();
    QWidget klein;
    klein.resize(200, 100);
    mRapportRoutines::CentreerForm(klein);
    EXPECT_EQ(klein.x(), scherm.left() + (scherm.width() - klein.frameGeometry().width()) / 2);
    QWidget breed;
    breed.resize(scherm.width() + 200, 100);
    // At 200 pixels wider than the screen, half the difference is -100, so on a screen starting at
    // 0 the left edge lands at -100 or further left. Nothing pulls it back to the edge.
    mRapportRoutines::CentreerForm(breed);
    EXPECT_LT(breed.x(), 0);
}

TEST(RapportModules, BrowseForFolderStartsAtTheFolderAndGivesTheChoice)
{
    ui::Script script;
    // Answers are used up in call order: the first call gets the folder, the second is cancelled
    // and returns empty text.
    script.PickFolder("/data/plannen").Cancel();
    EXPECT_EQ(mRapportXHook::BrowseForFolder(nullptr, "Map", "/data/"), "/data/plannen");
    EXPECT_EQ(mRapportXHook::BrowseForFolder(nullptr, "Map", "/data/"), "");
    const auto& vraag = std::get<ui::FolderRequest>(script.Log().at(0));
    // The trailing slash is gone by the time the folder reaches the dialog.
    EXPECT_EQ(vraag.initDir, "/data");
}

TEST(RapportModules, TheDialogHostTakesTheSizeOfItsKind)
{
    frmRapportCD host;
    const QSize voor = host.size();
    host.ZetVenster("ShowFont");
    EXPECT_EQ(host.size(), QSize(Twips::ToPixels(6500), Twips::ToPixels(8000)));
    // An unknown kind keeps the last size.
    host.ZetVenster("iets anders");
    EXPECT_EQ(host.size(), QSize(Twips::ToPixels(6500), Twips::ToPixels(8000)));
    EXPECT_NE(voor, host.size());
}
