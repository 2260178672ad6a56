/*
 * Lets the user edit the columns of one report definition in a grid: which are printed, their
 * description, width, alignment and order. Init loads the definition's records into the grid, and
 * edits stay there until cmdOK_Click writes them back and calls SaveDef. Widths are stored in
 * twips but shown in the chosen unit, so each load, save and change of unit passes through
 * fn2Twips or fn2Eenheid, which depend on unit_. The boxes below the grid compare the width of the
 * ticked columns with the page width between the margins. Init must come first, because it sets
 * store_.
 */
#include "RapportDef/uColDef.h"

#include "RapportDef/KeyPreview.h"
#include "RapportDef/RapportTwips.h"
#include "RapportDef/cAfdrDef.h"
#include "RapportDef/cLibrary.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace {

constexpr long kCols = 6;
constexpr long kGridWidth = 7335;
constexpr long kJarenOverzicht = 7;  // the column of the years overview

enum Col : long { colID = 0, colAan = 1, colWaarde = 2, colOmschrijving = 3, colBreedte = 4, colUitlijnen = 5 };

QRect Twips(int left, int top, int width, int height)
{
    return QRect(RapportTwips::ToPixelsX(left), RapportTwips::ToPixelsY(top), RapportTwips::ToPixelsX(width),
                 RapportTwips::ToPixelsY(height));
}

// A width as the user reads it: at most two decimals, the user's notation.
std::string NumberText(float value)
{
    return QLocale().toString(std::round(double(value) * 100.0) / 100.0, 'g', 15).toStdString();
}

std::string Criterion(const std::string& field, long value) { return field + "=" + std::to_string(value); }

}  // namespace

uColDef::uColDef(QWidget* parent)
    : QWidget(parent), library_(std::make_unique<cLibrary>()), vsgrdColumns_(new flex::FlexGrid(this))
{
    resize(RapportTwips::ToPixelsX(14385), RapportTwips::ToPixelsY(5235));
    vsgrdColumns_->setGeometry(Twips(0, 0, kGridWidth, 4455));
    cmdOK_ = MakeButton("OK", 120, 4560);
    cmdCancel_ = MakeButton("Annuleren", 1440, 4560);
    cmdHelp_ = MakeButton("&Help", 3000, 4560);
    cmdUp_ = MakeButton("&Omhoog", 7440, 120);
    cmdDown_ = MakeButton("Om&laag", 7440, 600);
    txtGebruikt_ = MakeWidthBox("Gebruikte breedte:", 4560);
    txtBeschikbaar_ = MakeWidthBox("Beschikbare breedte:", 4920);
    cboEenheid_ = new QComboBox(this);
    cboEenheid_->setGeometry(Twips(7440, 4560, 1215, 315));
    cboEenheid_->addItems({QStringLiteral("cm"), QStringLiteral("mm"), QStringLiteral("Twips"), QStringLiteral("Pixels")});
    cboEenheid_->setCurrentIndex(-1);
    // activated fires only for a choice by the user, so Init has to call UnitChosen itself. The
    // list position plus one is the unit code that Factor expects, so the order of the items
    // matters.
    connect(cboEenheid_, &QComboBox::activated, this, [this](int index) { UnitChosen(index + 1); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { if (CancelDef) CancelDef(); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { if (Help) Help(); });
    connect(cmdUp_, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(cmdDown_, &QPushButton::clicked, this, [this] { MoveRow(1); });
    // The grid's handlers reach cmdUp_, cmdDown_ and the width boxes, so these are made before the
    // handlers are attached.
    SetUpGrid();
    new KeyPreview(*this, [this](QKeyEvent& event) { return PreviewKey(event); });
}

// Destroying library_ needs the complete type cLibrary, which is included here.
uColDef::~uColDef() = default;

QPushButton* uColDef::MakeButton(const char* caption, int left, int top)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setGeometry(Twips(left, top, 1200, 330));
    return button;
}

QLineEdit* uColDef::MakeWidthBox(const char* label, int top)
{
    auto* caption = new QLabel(QString::fromUtf8(label), this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setGeometry(Twips(4800, top, 1575, 255));
    auto* box = new QLineEdit(this);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setBackgroundRole(QPalette::Button);
    box->setGeometry(Twips(6480, top, 855, 285));
    return box;
}

void uColDef::SetUpGrid()
{
    flex::FlexGrid& g = *vsgrdColumns_;
    g.SetFixedCols(0);
    g.SetCols(kCols);
    g.SetRows(1);
    g.SetFixedRows(1);
    g.SetEditable(flex::editKeyboardMouse);
    const char* headers[kCols] = {"ID", "Aan", "Waarde", "Omschrijving", "Breedte", "Uitlijnen"};
    // "Uitlijnen" is as wide as its longest choice, "Gecentreerd", with the list's
    // arrow; the columns leave room for the vertical scroll bar, so that the
    // last heading is not cut by the grid's edge.
    const long shares[kCols] = {0, 9, 25, 24, 13, 25};
    // The shares add up to 96, so about 290 of these 7255 twips stay free for the scroll bar;
    // "Breedte" gets 7255 * 13 / 100 = 943.
    const double room = kGridWidth - 80;
    for (long c = 0; c < kCols; ++c) {
        g.SetTextMatrix(0, c, headers[c]);
        g.SetColWidth(c, std::lround(room * shares[c] / 100.0));
    }
    // The hidden ID is still needed: cmdOK_Click finds each record by it and AfterEdit recognises
    // the years overview by it.
    g.SetColHidden(colID, true);
    g.SetColAlignment(colBreedte, flex::alignRightCenter);
    // "Aan" is a yes/no column: its cells show their check box, not "-1" or "0".
    g.SetColDataType(colAan, flex::dataTypeBoolean);
    // The cell holds the number before the semicolon, not the caption, and that number is what is
    // loaded and saved.
    g.SetColComboList(colUitlijnen, "#1;Links|#3;Rechts|#2;Gecentreerd");
    g.On.BeforeEdit = [this](long row, long col, bool& cancel) { BeforeEdit(row, col, cancel); };
    g.On.AfterEdit = [this](long row, long col) { AfterEdit(row, col); };
    g.On.RowColChange = [this] { CurrentCellChanged(); };
}

// Escape ends a running cell edit and calls CancelDef in the same stroke, so one press is enough
// to leave the editor. The result is true for the two keys acted on here.
bool uColDef::PreviewKey(QKeyEvent& event)
{
    if (ui::KeyCodes::KeyCodeOf(event) == ui::KeyCodes::vbKeyEscape) {
        if (vsgrdColumns_->IsEditing()) vsgrdColumns_->FinishEditing(true);
        if (CancelDef) CancelDef();
        return true;
    }
    if (event.key() == Qt::Key_F1) {
        if (Help) Help();
        return true;
    }
    return false;
}

// Gives the twips in one unit: 1 centimetre, 2 millimetre, 3 twip, 4 pixel, the last at a fixed 20
// twips whatever the screen. Any other code gives 0, which fn2Eenheid tests before dividing.
float uColDef::Factor(float unit)
{
    switch (int(unit)) {
    case 1: return 566.92914f;
    case 2: return 56.692913f;
    case 3: return 1.0f;
    case 4: return 20.0f;
    default: return 0.0f;
    }
}

// Reads the width in the current unit_ and rounds to whole twips: 2.5 cm is 2.5 * 566.92914 =
// 1417.3, so 1417.
long uColDef::fn2Twips(float fEenheid) const { return std::lround(fEenheid * Factor(float(unit_))); }

// A unit without a factor converts to 0 rather than dividing by it.
float uColDef::fn2Eenheid(float fTwips, float fNieuweInvoerEenheid) const
{
    // -1 stands for the current unit. The result has two decimals, which hides the rounding to
    // whole twips: 1417 twips is 2.4994 cm and comes back as 2.5.
    const float factor = Factor(fNieuweInvoerEenheid == -1 ? float(unit_) : fNieuweInvoerEenheid);
    return factor == 0.0f ? 0.0f : fnRound(fTwips / factor);
}

float uColDef::fnRound(float fBreedte) { return float(std::round(double(fBreedte) * 100.0) / 100.0); }

// Loads the definition in a fixed order: first the unit, since the rows' widths are converted with
// it, then the rows, and last the page settings, which complete the available width. Rows are
// appended to those the grid already holds.
void uColDef::Init(cAfdrDef& AfdrDef)
{
    store_ = &AfdrDef;
    auto def = store_->RsDef();
    reportNr_ = std::int16_t(def->Fields(store_->FLD_DEF_ID).Value().ToLong());
    const ado::Variant stored = def->Fields(store_->FLD_DEF_INVOER_EENHEID).Value();
    // A unit this editor does not know is shown in centimetres.
    const int unit = stored.IsNull() || stored.IsEmpty() ? 1 : int(stored.ToLong());
    cboEenheid_->setCurrentIndex(unit >= 1 && unit <= 4 ? unit - 1 : 0);
    // setCurrentIndex does not fire activated, so the unit is put in force here, before any stored
    // width is converted.
    UnitChosen(cboEenheid_->currentIndex() + 1);

    auto rows = store_->RsDefKolommen();
    flex::FlexGrid& g = *vsgrdColumns_;
    if (!(rows->IsBOF() && rows->IsEOF())) {
        // Grid order is print order, and cmdOK_Click numbers the rows again from their place in
        // the grid.
        rows->SetSort(store_->FLD_KOLOM_VOLGORDE);
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
            const std::string kolId = rows->Fields(store_->FLD_KOLOM_KOL_ID).Value().ToText();
            const ado::Variant selected = rows->Fields(store_->FLD_KOLOM_SELECTED).Value();
            const ado::Variant naam = rows->Fields(store_->FLD_KOLOM_NAAM).Value();
            const ado::Variant breedte = rows->Fields(store_->FLD_KOLOM_BREEDTE).Value();
            const ado::Variant uitlijnen = rows->Fields(store_->FLD_KOLOM_UITLIJNEN).Value();
            // The tab-separated parts must follow the order of the Col values. A Null selection
            // counts as off, and a Null width shows as 0.
            g.AddItem(kolId + "\t" + (!selected.IsNull() && selected.ToBool() ? "-1" : "0") + "\t" +
                      fnsOrgKolomNaam(kolId) + "\t" + (naam.IsNull() ? "" : naam.ToText()) + "\t" +
                      NumberText(fn2Eenheid(library_->fnStr2Single(breedte))) + "\t" +
                      (uitlijnen.IsNull() ? "" : uitlijnen.ToText()));
        }
        g.Select(1, colAan);
        CurrentCellChanged();
    } else {
        ui::MsgBox("Interne fout: Geen kolommen gedefinieerd", ui::vbOKOnly);
    }
    InitRapport(reportNr_);
}

// Looks up the column's own name in the general column list, as opposed to the description the
// user can change. Without a list, or with an unknown ID, the name stays empty.
std::string uColDef::fnsOrgKolomNaam(const std::string& nKolID)
{
    auto seed = store_->rsKolommen();
    if (!seed || (seed->IsBOF() && seed->IsEOF())) return "";
    // Find searches onward from the current record, so the search has to start at the first.
    seed->MoveFirst();
    seed->Find("ID=" + std::to_string(library_->fnStr2Integer(nKolID)));
    return seed->IsEOF() ? "" : seed->Fields("Naam").Value().ToText();
}

// Reads the definition and gives the printer object its paper, orientation and margins, from which
// fnfBeschikbaar derives the available width. Null fields become 0 through fnStr2Single.
void uColDef::InitRapport(std::int16_t nRapportNr)
{
    store_->LeesDef(nRapportNr);
    auto def = store_->RsDef();
    auto number = [&](const std::string& field) { return library_->fnStr2Single(def->Fields(field).Value()); };
    VSPrinter1_.SetPaperSize(int(number(store_->FLD_DEF_PAPIERFORMAAT)));
    VSPrinter1_.SetOrientation(int(number(store_->FLD_DEF_ORIENTATIE)));
    VSPrinter1_.SetMarginLeft(number(store_->FLD_DEF_MARGE_LINKS));
    VSPrinter1_.SetMarginRight(number(store_->FLD_DEF_MARGE_RECHTS));
    VSPrinter1_.SetMarginTop(number(store_->FLD_DEF_MARGE_BOVEN));
    VSPrinter1_.SetMarginBottom(number(store_->FLD_DEF_MARGE_ONDER));
    GebruiktBeschikbaar();
}

// The printer object measures in twips. A page of 11906 with margins of 1134 on both sides leaves
// 9638 twips, shown as 17 cm.
float uColDef::fnfBeschikbaar()
{
    return fn2Eenheid(float(VSPrinter1_.PageWidth() - VSPrinter1_.MarginLeft() - VSPrinter1_.MarginRight()));
}

// Adds up the ticked rows only. The cells already hold widths in the current unit, so nothing is
// converted.
float uColDef::fnfGebruikt()
{
    const flex::FlexGrid& g = *vsgrdColumns_;
    float used = 0.0f;
    for (long r = g.FixedRows(); r < g.Rows(); ++r)
        if (library_->fnStr2Boolean(g.TextMatrix(r, colAan))) used += library_->fnStr2Single(g.TextMatrix(r, colBreedte));
    return used;
}

// Needed when the page or the unit changes; where only a tick or a width changes, RefreshUsed is
// enough.
void uColDef::GebruiktBeschikbaar()
{
    RefreshUsed();
    txtBeschikbaar_->setText(QString::fromStdString(NumberText(fnRound(fnfBeschikbaar()))));
}

void uColDef::RefreshUsed() { txtGebruikt_->setText(QString::fromStdString(NumberText(fnRound(fnfGebruikt())))); }

// Rewrites each width from the current unit_ to the new unit by way of whole twips: 2 cm becomes
// 1134 twips and then 20 mm. unit_ must still be the old unit here.
void uColDef::KolomBreedtes(float nInvoerEenheid)
{
    flex::FlexGrid& g = *vsgrdColumns_;
    for (long r = g.FixedRows(); r < g.Rows(); ++r) {
        const long twips = fn2Twips(library_->fnStr2Single(g.TextMatrix(r, colBreedte)));
        g.SetTextMatrix(r, colBreedte, NumberText(fn2Eenheid(float(twips), nInvoerEenheid)));
    }
}

void uColDef::UnitChosen(int code)
{
    // The cells are converted before unit_ changes. The other way round, fn2Twips would read 2 cm
    // as 2 mm.
    KolomBreedtes(float(code));
    unit_ = code;
    GebruiktBeschikbaar();
}

// Gives the number of years from the options row, or 0 when the options are not open or stand on
// no record.
std::int16_t uColDef::AantalKolommen() const
{
    auto options = store_->RsDefOpties();
    if (!options || options->State() != ado::adStateOpen || options->IsBOF() || options->IsEOF()) return 0;
    return library_->fnStr2Integer(options->Fields(store_->FLD_OPTIE_N_AANTAL_JAAR).Value());
}

// Writes to the options record at once, without waiting for OK; the options must be open and stand
// on a record.
void uColDef::SetAantalKolommen(std::int16_t value)
{
    auto options = store_->RsDefOpties();
    options->Fields(store_->FLD_OPTIE_N_AANTAL_JAAR).SetValue(int(value));
    options->Update();
}

bool uColDef::fnbBreedtePerKolom()
{
    const std::string text = "Het aantal af te drukken jaren ingesteld in de opties is " +
                             std::to_string(AantalKolommen()) + ".\rGeldt de zojuist ingestelde breedte voor 1 "
                             "jaar/kolom?\rKies 'Ja' voor kolombreedte of kies 'Nee' voor totale breedte";
    // "Nee" is the default button, so pressing Enter keeps the typed width as the total.
    return ui::MsgBox(text, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                      "Instellen breedte van jarenoverzicht") == ui::vbYes;
}

// The check box of "Aan" switches as the user clicks or types in it; it
// never opens a text editor. The box shows the cell's text ("-1" or "0"),
// so that the grid takes a single click on it for a tick.
void uColDef::BeforeEdit(long row, long col, bool& cancel)
{
    flex::FlexGrid& g = *vsgrdColumns_;
    // Kept so that AfterEdit can put the old width back when the new one is unusable.
    valueBeforeEdit_ = g.TextMatrix(row, col);
    if (col == colWaarde) cancel = true;
    if (col == colAan) {
        // The edit is cancelled and the tick is switched here instead, so the used width has to be
        // refreshed here too.
        cancel = true;
        g.SetTextMatrix(row, col, library_->fnStr2Boolean(valueBeforeEdit_) ? "0" : "-1");
        RefreshUsed();
    }
}

// Only a change of width needs work after the edit: it is checked, written in the user's notation
// and counted. For the years overview the user may then have it multiplied by the number of years.
void uColDef::AfterEdit(long row, long col)
{
    flex::FlexGrid& g = *vsgrdColumns_;
    if (col == colAan) RefreshUsed();
    if (col != colBreedte) return;
    const float width = library_->fnStr2Single(g.TextMatrix(row, col));
    // Zero, a negative number or text that is no number brings back the old value.
    g.SetTextMatrix(row, col, width > 0 ? NumberText(width) : valueBeforeEdit_);
    RefreshUsed();
    if (library_->fnStr2Integer(g.TextMatrix(row, colID)) == kJarenOverzicht && fnbBreedtePerKolom()) {
        // A width of 2.5 for one year with 4 years in the options becomes 10 for the whole column.
        g.SetTextMatrix(row, col, NumberText(library_->fnStr2Single(g.TextMatrix(row, col)) * AantalKolommen()));
        GebruiktBeschikbaar();
    }
}

// Keeps the move buttons and the pick list in step with the current cell: no moving up from the
// first row or down from the last.
void uColDef::CurrentCellChanged()
{
    flex::FlexGrid& g = *vsgrdColumns_;
    cmdUp_->setEnabled(g.Row() != g.FixedRows());
    cmdDown_->setEnabled(g.Row() != g.Rows() - 1);
    std::string list;
    // The handler is attached before Init has run, hence the test of store_. The pick list serves
    // only descriptions of rows whose "Waarde" begins with "sorteercode #"; other cells get the
    // empty list, which drops that of the previous cell.
    if (g.Col() == colOmschrijving && store_) {
        std::string waarde = g.TextMatrix(g.Row(), colWaarde);
        waarde.resize(std::max<std::size_t>(waarde.size(), 13), ' ');
        if (waarde.compare(0, 13, "sorteercode #") == 0) list = store_->PickListSorteringen;
    }
    g.SetComboList(list);
}

void uColDef::SwapRow(long fRow1, long fRow2)
{
    flex::FlexGrid& g = *vsgrdColumns_;
    // The loop includes the hidden ID, so a moved row keeps its link to its record.
    for (long c = 0; c < g.Cols(); ++c) {
        std::string first = g.TextMatrix(fRow1, c);
        std::string second = g.TextMatrix(fRow2, c);
        std::swap(first, second);
        g.SetTextMatrix(fRow1, c, first);
        g.SetTextMatrix(fRow2, c, second);
    }
}

void uColDef::MoveRow(int step)
{
    flex::FlexGrid& g = *vsgrdColumns_;
    const long row = g.Row();
    const long other = row + step;
    // Refuses a move onto the heading or past the last row.
    if (row < g.FixedRows() || other < g.FixedRows() || other >= g.Rows()) return;
    SwapRow(row, other);
    // The selection follows the moved row, so repeated clicks carry the same column further.
    g.Select(other, g.Col());
}

void uColDef::cmdOK_Click()
{
    flex::FlexGrid& g = *vsgrdColumns_;
    // Closing the open cell first brings a width still being typed into the grid, where the loop
    // reads it.
    if (g.IsEditing()) g.FinishEditing();
    auto rows = store_->RsDefKolommen();
    for (long i = g.FixedRows(); i < g.Rows(); ++i) {
        if (rows->IsBOF() && rows->IsEOF()) break;
        const std::int16_t id = library_->fnStr2Integer(g.TextMatrix(i, colID));
        // The records are sorted on the order field that this loop rewrites, so each is looked up
        // by ID from the start instead of stepping along with the grid.
        rows->MoveFirst();
        rows->Find(Criterion(store_->FLD_KOLOM_KOL_ID, id));
        if (rows->IsEOF()) continue;
        rows->Fields(store_->FLD_KOLOM_KOL_ID).SetValue(int(id));
        rows->Fields(store_->FLD_KOLOM_SELECTED).SetValue(library_->fnStr2Boolean(g.TextMatrix(i, colAan)));
        rows->Fields(store_->FLD_KOLOM_NAAM).SetValue(g.TextMatrix(i, colOmschrijving));
        // Widths go back to twips using unit_, the unit in which the cells are shown.
        rows->Fields(store_->FLD_KOLOM_BREEDTE).SetValue(double(fn2Twips(library_->fnStr2Single(g.TextMatrix(i, colBreedte)))));
        rows->Fields(store_->FLD_KOLOM_UITLIJNEN).SetValue(int(library_->fnStr2Integer(g.TextMatrix(i, colUitlijnen))));
        // The heading is row 0, so the order numbers start at 1.
        rows->Fields(store_->FLD_KOLOM_VOLGORDE).SetValue(int(i));
        rows->Update();
    }
    auto def = store_->RsDef();
    def->Fields(store_->FLD_DEF_INVOER_EENHEID).SetValue(unit_);
    def->Update();
    // Called last, when both the column records and the unit have been updated.
    if (SaveDef) SaveDef();
}

void uColDef::PaginaBreedte(long& fBreedte) { fBreedte = std::lround(fnRound(fnfBeschikbaar())); }
