// The progress window as the user sees it during a run: the step's text, the
// bar clamped to 0..100, the cancel button only when printing, and a press
// on it noticed by the run.
#include "report/windows/frmRapportVoortgang.h"

#include "QebFunc/Twips.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

TEST(frmRapportVoortgangTest, ShowsTheStepAndClampsTheBar)
{
    frmRapportVoortgang venster;
    venster.Init(1);
    EXPECT_TRUE(venster.isVisible());
    EXPECT_TRUE(venster.LblTekst().text().isEmpty());
    venster.Tekst("Voorbereiden van de afdruk");
    EXPECT_EQ(venster.LblTekst().text(), "Voorbereiden van de afdruk");

    const std::pair<int, int> gevallen[] = {{-5, 0}, {250, 100}, {100, 100}, {42, 42}};
    for (const auto& [gegeven, getoond] : gevallen) {
        venster.Zetten(gegeven);
        EXPECT_EQ(venster.PgbVoortgang().value(), getoond) << gegeven;
    }
}

TEST(frmRapportVoortgangTest, TheCancelButtonShowsOnlyWhenPrinting)
{
    frmRapportVoortgang afdrukken;
    afdrukken.Init(1);
    EXPECT_TRUE(afdrukken.CmdAnnuleren().isVisible());
    EXPECT_EQ(afdrukken.height(), Twips::ToPixels(1230));

    frmRapportVoortgang voorbeeld;
    voorbeeld.Init(2);
    EXPECT_FALSE(voorbeeld.CmdAnnuleren().isVisible());
    EXPECT_EQ(voorbeeld.height(), Twips::ToPixels(900));
}

TEST(frmRapportVoortgangTest, PressingCancelIsNoticedByTheRun)
{
    frmRapportVoortgang venster;
    venster.Init(1);
    EXPECT_FALSE(venster.Geannuleerd());
    venster.CmdAnnuleren().click();
    EXPECT_TRUE(venster.Geannuleerd());
    // Esc is no way out of a run's window.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&venster, &esc);
    EXPECT_TRUE(venster.isVisible());
}

}  // namespace
