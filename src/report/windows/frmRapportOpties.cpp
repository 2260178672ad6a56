// The options window's controls and their places (twips), as the window is
// designed: the tab "&Selectie" with the texts, levels, years overview and
// filters, the tab "&Opmaak" with the layout and the page header, and the
// buttons below.
#include "report/windows/frmRapportOpties.h"

#include "QebFunc/Twips.h"
#include "RapportDef/KeyPreview.h"
#include "RapportDef/uFilter.h"
#include "RapportDef/uInteger.h"
#include "RapportDef/uJaar.h"
#include "RapportDef/uKopInfoAanUit.h"
#include "RapportDef/uNiveau.h"
#include "RapportDef/uPercentage.h"
#include "platform/WindowKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Converts the four numbers separately, so every place below can stay in the twips of the design.
QRect T(int left, int top, int width, int height)
{
    return QRect(Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width), Twips::ToPixels(height));
}

// The object name set here is the key by which Ctl finds the control, so renaming one breaks the
// lookup at run time and not the build. The pointer comes back with its own type, which lets
// creating, naming and placing fit in one expression.
template <class W>
W* Plaats(W* widget, const char* naam, const QRect& plaats)
{
    widget->setObjectName(naam);
    widget->setGeometry(plaats);
    return widget;
}

QCheckBox* Vink(QWidget& ouder, const char* naam, const char* tekst, const QRect& plaats)
{
    return Plaats(new QCheckBox(QString::fromUtf8(tekst), &ouder), naam, plaats);
}

// Labels get no object name, so Ctl cannot find them by name.
QLabel* Label(QWidget& ouder, const char* tekst, const QRect& plaats)
{
    auto* label = new QLabel(QString::fromUtf8(tekst), &ouder);
    label->setGeometry(plaats);
    return label;
}

QGroupBox* Frame(QWidget& ouder, const char* naam, const char* tekst, const QRect& plaats)
{
    return Plaats(new QGroupBox(QString::fromUtf8(tekst), &ouder), naam, plaats);
}

// Box appears only in the return type, so each call has to name it; the control needs a
// constructor that takes just its parent.
template <class Box>
Box* Vak(QWidget& ouder, const char* naam, const QRect& plaats)
{
    return Plaats(new Box(&ouder), naam, plaats);
}

// An option group: buttons by index, each at its place.
QButtonGroup* Groep(QWidget& ouder, const char* naam, const std::vector<std::pair<const char*, QRect>>& knoppen)
{
    // Radio buttons with the same parent exclude each other by default. The button group keeps
    // sets apart: "Aantallen" / "Bedragen" and the two choices below them share one frame, and
    // without groups only one of the four could be on.
    auto* groep = new QButtonGroup(&ouder);
    groep->setObjectName(naam);
    int index = 0;
    for (const auto& [tekst, plaats] : knoppen) {
        auto* knop = new QRadioButton(QString::fromUtf8(tekst), &ouder);
        knop->setObjectName(QString("%1_%2").arg(naam).arg(index));
        knop->setGeometry(plaats);
        // The id equals the position in the list and the number in the name: the third button of
        // optNulKosten is optNulKosten_2 with id 2. Putting the texts in another order therefore
        // changes what a checked id means.
        groep->addButton(knop, index++);
    }
    return groep;
}

}  // namespace

frmRapportOpties::frmRapportOpties(QWidget* owner) : QDialog(owner), SSTab1_(new QTabWidget(this))
{
    setObjectName("frmRapportOpties");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::ToPixels(12720), Twips::ToPixels(9690));
    SSTab1_->setObjectName("SSTab1");
    SSTab1_->setGeometry(T(285, 120, 12135, 9135));
    // Both pages start without a parent; addTab makes the tab widget their owner.
    auto* selectie = new QWidget;
    auto* opmaak = new QWidget;
    SSTab1_->addTab(selectie, "&Selectie");
    SSTab1_->addTab(opmaak, "&Opmaak");
    BouwSelectie(*selectie);
    BouwOpmaak(*opmaak);
    BouwKnoppen();
    KoppelRegels();
    KoppelJaren();
    KoppelKop();
    // Answers true for F1 alone, after showing the help; any other key gets false.
    new KeyPreview(*this, [this](QKeyEvent& key) {
        if (key.key() != Qt::Key_F1) return false;
        ToonHelp();
        return true;
    });
}

// This body runs before the members and child controls are destroyed, so the watch cannot reach
// controls that are already gone. If no watch was ever connected, disconnect just returns false.
frmRapportOpties::~frmRapportOpties() { QObject::disconnect(focusWatch_); }

void frmRapportOpties::BouwSelectie(QWidget& tab)
{
    BouwTekst(tab);
    BouwNiveaus(tab);
    BouwJarenoverzicht(tab);
    BouwFilter(tab);
}

void frmRapportOpties::BouwTekst(QWidget& tab)
{
    // Places in a frame count from the frame's own corner, not from the tab: a box at left 240 in
    // this frame lies 120 + 240 = 360 twips into the tab.
    QGroupBox* fra = Frame(tab, "fraTekst", "&Tekst:", T(120, 60, 5640, 1000));
    Vink(*fra, "chkOmschrijving", "&Omschrijving", T(240, 300, 2400, 255));
    Vink(*fra, "chkNotitie", "&Notitie", T(240, 600, 2400, 255));
    Vink(*fra, "chkBestekstekst", "&Bestekstekst", T(2880, 300, 2600, 255));
    Vink(*fra, "chkOverzichtDocumenten", "&Overzicht documenten", T(2880, 600, 2700, 255));
}

void frmRapportOpties::BouwNiveaus(QWidget& tab)
{
    QGroupBox* fra = Frame(tab, "fraNiveaus", "&Niveaus:", T(120, 1140, 5640, 7440));
    // The level list keeps room for its two hidden sort rows at the top:
    // it starts that much higher, under the sort-view list.
    uNiveau1_ = Vak<uNiveau>(*fra, "uNiveau1", T(240, 180, 5160, 7000));
    // Made after the level list on purpose of stacking: the two overlap between 300 and 615 twips,
    // and Qt draws the later sibling on top. Made the other way round, the level list would cover
    // this one.
    lstSortWeergave_ = Vak<QComboBox>(*fra, "lstSortWeergave", T(240, 300, 5160, 315));
}

void frmRapportOpties::BouwJarenoverzicht(QWidget& tab)
{
    QGroupBox* fra = Frame(tab, "fraJarenoverzicht", "Jarenoverzicht:", T(5880, 60, 6120, 3720));
    Label(*fra, "Van:", T(120, 330, 480, 255));
    // Mind the small "o" in this name, where the next two fields have a capital: object names are
    // matched with regard to case.
    Vak<uJaar>(*fra, "uJaaroverzichtVan", T(600, 300, 840, 285));
    Label(*fra, "T/m:", T(1560, 330, 480, 255));
    Vak<uJaar>(*fra, "uJaarOverzichtTm", T(2040, 300, 840, 285));
    Vak<uInteger>(*fra, "uJaarOverzichtAantal", T(3000, 300, 600, 285))->setToolTip("Aantal jaren");
    // Id 0 is quantities and id 1 is amounts.
    optWatAfdrukken_ = Groep(*fra, "optWatAfdrukken",
                             {{"Aantallen", T(120, 720, 1400, 255)}, {"Bedragen", T(1560, 720, 1400, 255)}});
    optAfdrukken_ = Groep(*fra, "optAfdrukken", {{"in uitvoeringsjaar", T(360, 1050, 2460, 255)},
                                                  {"reserveringen vanaf", T(360, 1350, 2460, 255)}});
    // Belongs to the second option beside it. The field is 30 twips taller than the button, so it
    // starts 15 higher (1335 against 1350) to share its middle line; the rows below do the same.
    Vak<uJaar>(*fra, "uVanafReserveringen", T(2880, 1335, 780, 285));
    BouwBedragRegels(*fra);
}

// Lays out surcharge, indexing, VAT and totals as rows 360 twips apart, at 2040, 2400, 2760 and
// 3120. The controls go straight into the frame passed in, so their places count from that frame's
// corner.
void frmRapportOpties::BouwBedragRegels(QWidget& fra)
{
    Label(fra, "in staartblad", T(4920, 1740, 1140, 255));
    Vink(fra, "chkMetOpslag", "met opslag", T(360, 2040, 2460, 255));
    Vak<uPercentage>(fra, "uPercOpslag", T(2880, 2025, 780, 285));
    Label(fra, "%", T(3720, 2055, 200, 255));
    // Has no text of its own: the heading "in staartblad" above the column and the tool tip say
    // what it does.
    Vink(fra, "chkInStaartOpslag", "", T(5400, 2040, 300, 255))->setToolTip("Opslagen in staartblad tonen.");
    Vink(fra, "chkMetPrijsstijging", "met indexering vanaf", T(360, 2400, 2460, 255));
    Vak<uJaar>(fra, "uVanafPrijsStijging", T(2880, 2385, 780, 285));
    Label(fra, "van", T(3720, 2415, 360, 255));
    Vak<uPercentage>(fra, "uPercPrijsStijging", T(4080, 2385, 660, 285));
    Label(fra, "%", T(4800, 2415, 200, 255));
    Vink(fra, "chkInStaartPrijsstijging", "", T(5400, 2400, 300, 255))->setToolTip("Indexering in staartblad tonen.");
    Vink(fra, "chkMetBTW", "met BTW", T(360, 2760, 2460, 255));
    Vak<uPercentage>(fra, "uPercBTW", T(2880, 2745, 780, 285));
    Label(fra, "%", T(3720, 2775, 200, 255));
    Vink(fra, "chkInStaartBTW", "", T(5400, 2760, 300, 255))->setToolTip("BTW in staartblad tonen.");
    Vink(fra, "chkTotalen", "Totalen", T(360, 3120, 2460, 255));
}

void frmRapportOpties::BouwFilter(QWidget& tab)
{
    QGroupBox* fra = Frame(tab, "fraFilter", "&Filter:", T(5880, 3840, 6120, 4740));
    Vink(*fra, "chkFilterUitvoeringsjaar", "&Uitvoeringsjaar", T(120, 300, 1800, 255));
    Label(*fra, "Van:", T(1980, 330, 480, 255));
    Vak<uJaar>(*fra, "uUitvoeringsJaarVan", T(2460, 300, 780, 285));
    Label(*fra, "T/m:", T(3300, 330, 480, 255));
    Vak<uJaar>(*fra, "uUitvoeringsJaarTm", T(3780, 300, 780, 285));
    Vak<uInteger>(*fra, "uUitvoeringsJaarAantal", T(4680, 300, 600, 285))->setToolTip("Aantal jaren");
    // Ends at 60 + 4320 = 4380 twips, which leaves the strip from 4440 on for the two sort code
    // lists.
    uFilter_ = Vak<uFilter>(*fra, "uFilter", T(60, 660, 4320, 3960));
    cboSorteerCode1_ = Vak<QComboBox>(*fra, "cboSorteerCode1", T(4440, 900, 1560, 315));
    cboSorteerCode2_ = Vak<QComboBox>(*fra, "cboSorteerCode2", T(4440, 1155, 1560, 315));
}

void frmRapportOpties::BouwOpmaak(QWidget& tab)
{
    Plaats(new QPushButton("&Opmaak", &tab), "cmdOpmaak", T(120, 120, 1500, 375));
    BouwLayout(tab);
    BouwKop(tab);
}

void frmRapportOpties::BouwLayout(QWidget& tab)
{
    QGroupBox* fra = Frame(tab, "fraLayout", "Layout:", T(120, 600, 5640, 4200));
    Vink(*fra, "chkInspringen", "&Inspringen", T(240, 300, 1440, 255));
    Vak<uInteger>(*fra, "uInspringPosities", T(1740, 285, 600, 285));
    Label(*fra, "posities", T(2400, 315, 900, 255));
    Vink(*fra, "chkLegeRegels", "&Lege regels afdrukken", T(240, 660, 4000, 255));
    Vink(*fra, "chkAfbeeldingen", "&Afbeeldingen afdrukken", T(240, 1020, 4000, 255));
    Label(*fra, "In jarenoverzicht 0 kosten afdrukken als:", T(240, 1440, 5000, 255));
    optNulKosten_ = Groep(*fra, "optNulKosten", {{"spaties (leeg)", T(480, 1740, 3000, 255)},
                                                  {"nullen (0,00)", T(480, 2040, 3000, 255)},
                                                  {"streepjes (-,--)", T(480, 2340, 3000, 255)}});
    Label(*fra, "Afdrukken bedragen:", T(240, 2760, 5000, 255));
    optAfronden_ = Groep(*fra, "optAfronden", {{"2 decimalen ", T(480, 3060, 3000, 255)},
                                                {"0 decimalen", T(480, 3360, 3000, 255)},
                                                {"1000 euro", T(480, 3660, 3000, 255)}});
}

void frmRapportOpties::BouwKop(QWidget& tab)
{
    QGroupBox* fra = Frame(tab, "fraKop", "Kop:", T(5880, 120, 6120, 8460));
    // The order here is the order on the screen and also the index in kop_, so moving a name
    // shifts both.
    const char* namen[] = {"uKopDatum",   "uKopTijd",       "uKopProjectNaam", "uKopProjectNr",
                           "uKopValuta",  "uKopBedrag1000", "uKopIndexering",  "uKopOpslag",
                           "uKopBTW",     "uKopReservering", "uKopPaginaNummering"};
    // Eleven rows at steps of 405 put the last one at 300 + 10 * 405 = 4350, ending at 4695. The
    // page numbering options start at a fixed 4860, so a twelfth row would run into them.
    int top = 300;
    for (const char* naam : namen) {
        kop_.push_back(Vak<uKopInfoAanUit>(*fra, naam, T(120, top, 5880, 345)));
        top += 405;
    }
    BouwKopOnderaan(*fra);
}

void frmRapportOpties::BouwKopOnderaan(QWidget& fra)
{
    optPaginaNummering_ = Groep(fra, "optPaginaNummering", {{"1,2,3", T(360, 4860, 1500, 255)},
                                                             {"1 van ... waarbij eerste pagina is:", T(360, 5160, 3480, 255)}});
    // Completes the sentence of the second option, whose button ends at 360 + 3480 = 3840 twips.
    Vak<uInteger>(fra, "uEerstePag", T(3900, 5145, 600, 285));
    Vink(fra, "chkLogo", "&Logo", T(120, 5640, 900, 255));
    auto* txtLogo = Plaats(new QLineEdit(&fra), "txtLogo", T(1080, 5625, 4200, 285));
    // The name cannot be typed here, and the button colour below makes that visible.
    txtLogo->setReadOnly(true);
    txtLogo->setStyleSheet("QLineEdit { background: palette(button); }");
    Plaats(new QPushButton("...", &fra), "cmdLogo", T(5340, 5625, 540, 285));
    Vink(fra, "chkWatermerk", "Watermerk", T(120, 6060, 1300, 255));
    Plaats(new QLineEdit(&fra), "txtWatermerk", T(1440, 6045, 3000, 285));
    picLogo_ = Plaats(new QLabel(&fra), "picLogo", T(4560, 6480, 1320, 1320));
    picLogo_->setFrameShape(QFrame::Box);
    // A picture smaller than the square stands in its middle.
    picLogo_->setAlignment(Qt::AlignCenter);
}

// The buttons are children of the window and not of a tab, so they stay in sight on both pages.
// The tabs end at 120 + 9135 = 9255 twips, just above the buttons at 9300.
void frmRapportOpties::BouwKnoppen()
{
    auto* ok = Plaats(new QPushButton("OK", this), "cmdOK", T(285, 9300, 1200, 330));
    auto* annuleren = Plaats(new QPushButton("Annuleren", this), "cmdAnnuleren", T(1605, 9300, 1200, 330));
    auto* help = Plaats(new QPushButton("&Help", this), "cmdHelp", T(2925, 9300, 1200, 330));
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one; this rules
    // it out for these three.
    ok->setAutoDefault(false);
    annuleren->setAutoDefault(false);
    help->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Saving comes first, so bOK is true only once SaveOpties has returned. accept does not
        // pass through reject, so the written values stay.
        SaveOpties();
        bOK = true;
        accept();
    });
    connect(annuleren, &QPushButton::clicked, this, [this] {
        bOK = false;
        reject();
    });
    connect(help, &QPushButton::clicked, this, [this] { ToonHelp(); });
    platform::CancelsWithoutChecks(*annuleren);
}

// Esc is Annuleren, from whichever control has the keyboard.
void frmRapportOpties::keyPressEvent(QKeyEvent* event)
{
    // QDialog would also answer Esc with reject, but would leave bOK as it was.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        bOK = false;
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Annuleren, Esc and the close box: every value the window wrote goes back,
// and a box left with a value it cannot take does not hold the window open.
void frmRapportOpties::reject()
{
    // The mark has to cover both steps below: hiding the window can take the focus from a control,
    // and leaving a control is normally the moment its value is written.
    platform::SetCancelling(*this, true);
    // Goes before QDialog::reject, so the old values are back by the time the caller's modal call
    // returns.
    moment_.Terug();
    QDialog::reject();
    platform::SetCancelling(*this, false);
}
