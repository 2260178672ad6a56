/*
 * Lets the user edit one code filter: a range from one code to another, plus a list of added and a
 * list of excepted codes. Init is the whole cycle: it looks up the choice lines for the incoming
 * codes, fills the controls, shows the window modally and writes codes back into the caller's
 * strings. Regels and Codes translate in opposite directions between a text of codes and a list of
 * lines. The strings are rewritten after Annuleren too, so bOK tells whether the user confirmed
 * them.
 */
#include "report/windows/frmRapportOptiesFilter.h"

#include "QebFunc/Twips.h"
#include "RapportDef/uCode.h"
#include "RapportDef/uSortCodeRange.h"
#include "platform/WindowKeys.h"
#include "platform/ui/Modal.h"

#include <QLabel>
#include <QPushButton>

namespace {

QRect T(int left, int top, int width, int height)
{
    return QRect(Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width), Twips::ToPixels(height));
}

// The caller picks the horizontal side only; the text is centred vertically in each case.
void Label(QWidget& ouder, const char* tekst, Qt::Alignment uitlijning, const QRect& plaats)
{
    auto* label = new QLabel(QString::fromUtf8(tekst), &ouder);
    label->setAlignment(uitlijning | Qt::AlignVCenter);
    label->setGeometry(plaats);
}

}  // namespace

frmRapportOptiesFilter::frmRapportOptiesFilter(QWidget* owner)
    : QDialog(owner), uVan_(new uCode(this)), uTm_(new uCode(this)), uPlus_(new uSortCodeRange(this)),
      uMuv_(new uSortCodeRange(this))
{
    setObjectName("frmRapportOptiesFilter");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::ToPixels(13035), Twips::ToPixels(5610));
    Label(*this, "Van:", Qt::AlignRight, T(840, 120, 495, 255));
    uVan_->setObjectName("uVan");
    uVan_->setGeometry(T(1440, 120, 5000, 315));
    Label(*this, "T/m:", Qt::AlignHCenter, T(6960, 120, 495, 255));
    uTm_->setObjectName("uTm");
    uTm_->setGeometry(T(7920, 120, 5000, 315));
    Label(*this, "Plus codes:", Qt::AlignRight, T(0, 480, 1335, 255));
    uPlus_->setObjectName("uPlus");
    uPlus_->setGeometry(T(1440, 480, 11535, 2085));
    Label(*this, "M.u.v. codes:", Qt::AlignRight, T(0, 2880, 1335, 255));
    uMuv_->setObjectName("uMuv");
    uMuv_->setGeometry(T(1440, 2880, 11535, 2115));
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setGeometry(T(1440, 5160, 1200, 330));
    auto* annuleren = new QPushButton("Annuleren", this);
    annuleren->setObjectName("cmdCancel");
    annuleren->setGeometry(T(2760, 5160, 1200, 330));
    // Keeps Enter in a field from pressing either button, as QDialog would otherwise allow.
    ok->setAutoDefault(false);
    annuleren->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        bOK = true;
        accept();
    });
    connect(annuleren, &QPushButton::clicked, this, [this] {
        bOK = false;
        reject();
    });
    platform::CancelsWithoutChecks(*annuleren);
}

frmRapportOptiesFilter::~frmRapportOptiesFilter() = default;

// Leaves the cutting to uSortCodeRange, so both agree on which part of a line is the code.
std::string frmRapportOptiesFilter::fnsCode(const std::string& sRegel) { return uSortCodeRange::fnsCode(sRegel); }

std::string frmRapportOptiesFilter::fnsZoekInLijst(const std::string& sCode, const std::vector<std::string>& colLijst)
{
    for (const std::string& regel : colLijst)
        if (regel.compare(0, sCode.size(), sCode) == 0) return regel;
    return {};
}

// The choice lines of the codes in a code list; text after the last ";" and
// codes that are not in the list are dropped.
std::vector<std::string> frmRapportOptiesFilter::Regels(const std::string& codes, const std::vector<std::string>& colLijst)
{
    std::vector<std::string> regels;
    std::size_t begin = 0;
    // With "A1;B2;" the first pass takes positions 0 to 2, the second 3 to 5, and the search from
    // 6 finds nothing and ends the loop.
    for (std::size_t eind = codes.find(';'); eind != std::string::npos; eind = codes.find(';', begin)) {
        const std::string regel = fnsZoekInLijst(codes.substr(begin, eind - begin), colLijst);
        if (!regel.empty()) regels.push_back(regel);
        begin = eind + 1;
    }
    return regels;
}

std::string frmRapportOptiesFilter::Codes(const uSortCodeRange& keuze)
{
    std::vector<std::string> regels;
    keuze.GetColSelect(regels);
    std::string codes;
    // Every code gets a ";", the last one too, because Regels drops a tail without one. No chosen
    // lines give an empty text.
    for (const std::string& regel : regels) codes += fnsCode(regel) + ";";
    return codes;
}

void frmRapportOptiesFilter::Init(const std::string& sCaption, std::string& sVan, std::string& sTm, std::string& sPlus,
                                  std::string& sMuv, const std::vector<std::string>& colLijst)
{
    // Both lists are looked up before the window opens, from the strings that are overwritten at
    // the end.
    const std::vector<std::string> plus = Regels(sPlus, colLijst);
    const std::vector<std::string> muv = Regels(sMuv, colLijst);
    uVan_->SetLijst(colLijst);
    uTm_->SetLijst(colLijst);
    uVan_->SetText(sVan);
    uTm_->SetText(sTm);
    uPlus_->Init(colLijst, plus);
    uMuv_->Init(colLijst, muv);
    setWindowTitle(QString::fromStdString(sCaption));
    // Cleared before each showing, so the close box counts as not confirmed even when an earlier
    // showing ended with OK.
    bOK = false;
    ui::ShowModal(*this);
    // ShowModal returns only when the window has closed, so from here on the controls hold the
    // user's final choice.
    sVan = fnsCode(uVan_->Text());
    sTm = fnsCode(uTm_->Text());
    sPlus = Codes(*uPlus_);
    sMuv = Codes(*uMuv_);
}
