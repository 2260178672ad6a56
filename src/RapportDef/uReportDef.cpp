/*
 * Shows the report definitions of a store as grid rows and lets the user rename, copy, add, delete
 * and set them up. Init fills the grid from RsDef; from then on edits live in the grid, and
 * Grid2Recordset carries them back before OK saves or the column and option screens open. The ID
 * in hidden column 0 ties a grid row to its record, and the current row decides which definition a
 * button works on. What happens outside the control is left to the host's callbacks, each of which
 * may be unset.
 */
#include "RapportDef/uReportDef.h"

#include "RapportDef/KeyPreview.h"
#include "RapportDef/PaperNames.h"
#include "RapportDef/RapportTwips.h"
#include "RapportDef/cAfdrDef.h"
#include "RapportDef/cLibrary.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <cmath>

namespace {

constexpr long kCols = 9;
constexpr long kGridWidth = 6135;

QRect Twips(int left, int top, int width, int height)
{
    return QRect(RapportTwips::ToPixelsX(left), RapportTwips::ToPixelsY(top), RapportTwips::ToPixelsX(width),
                 RapportTwips::ToPixelsY(height));
}

std::string CellText(const ado::Variant& value)
{
    return value.IsNull() || value.IsEmpty() ? std::string() : value.ToText();
}

// BOF and EOF hold together when the recordset shows no row at all, be it empty or filtered down
// to nothing.
bool IsEmptyView(ado::Recordset& rs) { return rs.IsBOF() && rs.IsEOF(); }

std::string Criterion(const std::string& field, long value) { return field + " = " + std::to_string(value); }

}  // namespace

uReportDef::uReportDef(QWidget* parent)
    : QWidget(parent), library_(std::make_unique<cLibrary>()), vsgrdColumns_(new flex::FlexGrid(this))
{
    resize(RapportTwips::ToPixelsX(8505), RapportTwips::ToPixelsY(6135));
    InitPrinters();
    vsgrdColumns_->setGeometry(Twips(0, 0, kGridWidth, 4215));
    cmdCopy_ = MakeButton("&Kopieer", 6240, 120);
    cmdAdd_ = MakeButton("&Toevoegen", 6240, 480);
    cmdDelete_ = MakeButton("&Wissen", 6240, 840);
    cmdPaginaSetup_ = MakeButton("&Instellingen", 6240, 3120);
    cmdColDef_ = MakeButton("&Kolomindeling", 6240, 3480);
    cmdOptions_ = MakeButton("Opties", 6240, 3840);
    cmdOK_ = MakeButton("OK", 120, 4320);
    cmdOK_->setDefault(true);
    cmdCancel_ = MakeButton("Annuleren", 1440, 4320);
    cmdHelp_ = MakeButton("&Help", 2880, 4320);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { if (CancelDef) CancelDef(); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { if (Help) Help(); });
    connect(cmdCopy_, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdAdd_, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdColDef_, &QPushButton::clicked, this, [this] { cmdColDef_Click(); });
    connect(cmdOptions_, &QPushButton::clicked, this, [this] { cmdOptions_Click(); });
    connect(cmdPaginaSetup_, &QPushButton::clicked, this, [this] { cmdPaginaSetup_Click(); });
    SetUpGrid();
    new KeyPreview(*this, [this](QKeyEvent& event) { return PreviewKey(event); });
}

// Destroying the unique_ptr needs the complete cLibrary, which is included here.
uReportDef::~uReportDef() = default;

QPushButton* uReportDef::MakeButton(const char* caption, int left, int top)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setGeometry(Twips(left, top, 1200, 330));
    return button;
}

void uReportDef::InitPrinters()
{
    // The array is indexed by the paper code itself, so entry 0 is not filled.
    for (int code = 1; code <= 41; ++code) paperNames_[code] = PaperNames::Name(code);
}

const std::string& uReportDef::PaperName(int code) const
{
    // Static, so that the reference returned for a code outside 1 to 41 stays valid after the
    // call.
    static const std::string none;
    return code >= 1 && code <= 41 ? paperNames_[code] : none;
}

void uReportDef::SetUpGrid()
{
    flex::FlexGrid& g = *vsgrdColumns_;
    g.SetFixedCols(0);
    g.SetCols(kCols);
    g.SetRows(1);
    g.SetFixedRows(1);
    g.SetEditable(flex::editKeyboardMouse);
    // This column order is shared: Record2Grid, Grid2Recordset and RowIntoPrinter address the
    // cells by these positions, so a column moved here has to move there too.
    const char* headers[kCols] = {"ID", "Omschrijving", "Papierformaat", "Orientatie", "Bovenmarge",
                                  "Ondermarge", "Linkermarge", "Rechtermarge", "Opmaak"};
    for (long c = 0; c < kCols; ++c) g.SetTextMatrix(0, c, headers[c]);
    g.SetColComboList(2, PaperNames::ComboList(VSPrinter1_));
    // Columns 2 and 3 hold number codes, not words; Grid2Recordset and RowIntoPrinter read them
    // back as integers.
    g.SetColComboList(3, "#0;Staand|#1;Liggend");
    for (long c : {0L, 2L, 3L}) g.SetColAlignment(c, flex::alignRightCenter);
    const double room = kGridWidth - 80;
    // Percentages of the 6055 twips left after the 80 taken off: 60 gives 3633, 25 gives 1514 and
    // 15 gives 908. A share of 0 hides the column, whose cells still carry the ID, the margins and
    // the layout of the row.
    const long shares[kCols] = {0, 60, 25, 15, 0, 0, 0, 0, 0};
    for (long c = 0; c < kCols; ++c) {
        g.SetColWidth(c, std::lround(room * shares[c] / 100.0));
        if (shares[c] == 0) g.SetColHidden(c, true);
    }
    g.On.RowColChange = [this] { CurrentCellChanged(); };
}

// Escape anywhere in the control cancels, F1 asks for help.
bool uReportDef::PreviewKey(QKeyEvent& event)
{
    const int code = ui::KeyCodes::KeyCodeOf(event);
    if (code == ui::KeyCodes::vbKeyEscape) {
        // An open cell editor is closed first, so that the host is not told to cancel in the
        // middle of an edit.
        if (vsgrdColumns_->IsEditing()) vsgrdColumns_->FinishEditing(true);
        if (CancelDef) CancelDef();
        return true;
    }
    if (event.key() == Qt::Key_F1) {
        if (Help) Help();
        return true;
    }
    // Enter on the list of reports is the confirm button (Voorbeeld, Afdrukken
    // or OK), the window's default; typing or F2 still renames.
    const bool onList = vsgrdColumns_->isAncestorOf(QApplication::focusWidget()) ||
                        QApplication::focusWidget() == vsgrdColumns_;
    // Enter in an open cell editor, or with the confirm button disabled, is returned as unhandled.
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && onList && !vsgrdColumns_->IsEditing() &&
        cmdOK_->isEnabled()) {
        cmdOK_->click();
        return true;
    }
    return false;
}

void uReportDef::SetFocus() { vsgrdColumns_->setFocus(); }

// Reads RsDef from where it stands to its end, so the store has to hand it over on the first row.
// Rows are added below what the grid already holds; a second call would list the definitions
// twice.
void uReportDef::Init(cAfdrDef& AfdrDef, std::int16_t nMaxNiveaus, bool bNoModify)
{
    store_ = &AfdrDef;
    nMaxNiveaus_ = nMaxNiveaus;
    auto rs = store_->RsDef();
    long count = 0, defaultId = 0, defaultRow = 0;
    while (!rs->IsEOF()) {
        ++count;
        Record2Grid();
        const ado::Variant isDefault = rs->Fields(store_->FLD_DEF_DEFAULT).Value();
        if (!isDefault.IsNull() && !isDefault.IsEmpty() && isDefault.ToBool()) {
            defaultId = long(rs->Fields(store_->FLD_DEF_ID).Value().ToLong());
            // The count equals the grid row because row 0 is the header. With several definitions
            // marked as default the last one wins.
            defaultRow = count;
        }
        rs->MoveNext();
    }
    vsgrdColumns_->SetCol(1);
    const bool useDefault = defaultRow > 0 && defaultId != 0 && defaultRow <= rs->RecordCount();
    vsgrdColumns_->SetRow(useDefault ? defaultRow : 1);

    switch (store_->eActie) {
    case AfdrukPlan_Afdrukken: cmdOK_->setText(QStringLiteral("&Afdrukken")); break;
    case AfdrukPlan_Voorbeeld: cmdOK_->setText(QStringLiteral("&Voorbeeld")); break;
    default: cmdOK_->setText(QStringLiteral("OK")); break;
    }
    if (bNoModify)
        for (QPushButton* button : {cmdAdd_, cmdCopy_, cmdDelete_, cmdColDef_}) button->hide();
    UpdateDeleteButton();
}

// Adds the record RsDef stands on as one tab-separated grid row. filling_ is up meanwhile, because
// making the new row current would otherwise have CurrentCellChanged call the host's ReadOptions
// for each row loaded.
void uReportDef::Record2Grid()
{
    filling_ = true;
    auto rs = store_->RsDef();
    const std::string* fields[kCols] = {&store_->FLD_DEF_ID,         &store_->FLD_DEF_NAAM,
                                        &store_->FLD_DEF_PAPIERFORMAAT, &store_->FLD_DEF_ORIENTATIE,
                                        &store_->FLD_DEF_MARGE_BOVEN, &store_->FLD_DEF_MARGE_ONDER,
                                        &store_->FLD_DEF_MARGE_LINKS, &store_->FLD_DEF_MARGE_RECHTS,
                                        &store_->FLD_DEF_OPMAAK};
    std::string line;
    for (long c = 0; c < kCols; ++c) {
        std::string text = CellText(rs->Fields(*fields[c]).Value());
        // A tab or line break would split the row's cells.
        for (char& ch : text)
            if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
        line += (c ? "\t" : "") + text;
    }
    const long row = vsgrdColumns_->AddItem(line);
    vsgrdColumns_->SetRow(row);
    filling_ = false;
}

std::int16_t uReportDef::RowID(long row) const
{
    // The header and positions outside the grid give 0, which the callers can look up without
    // finding a cell to read.
    if (row < vsgrdColumns_->FixedRows() || row >= vsgrdColumns_->Rows()) return 0;
    return library_->fnStr2Integer(vsgrdColumns_->TextMatrix(row, 0));
}

// Positions RsDef, unfiltered, on the definition; false when it has none.
bool uReportDef::FindDefinition(long id)
{
    auto rs = store_->RsDef();
    // The filter goes first, since a definition it hides could not be found. Find searches onward
    // from the current row, hence MoveFirst, and ends at EOF when nothing matches.
    rs->SetFilter("");
    if (IsEmptyView(*rs)) return false;
    rs->MoveFirst();
    rs->Find(Criterion(store_->FLD_DEF_ID, id));
    return !rs->IsEOF();
}

// Writes each grid row into the record with its ID and passes over rows without one. RsDef ends up
// wherever the last lookup led, not on the current grid row, so code that needs the current
// definition must position it again.
void uReportDef::Grid2Recordset()
{
    flex::FlexGrid& g = *vsgrdColumns_;
    auto rs = store_->RsDef();
    for (long r = g.FixedRows(); r < g.Rows(); ++r) {
        if (!FindDefinition(RowID(r))) continue;
        rs->Fields(store_->FLD_DEF_NAAM).SetValue(g.TextMatrix(r, 1));
        const std::string* numbers[] = {&store_->FLD_DEF_PAPIERFORMAAT, &store_->FLD_DEF_ORIENTATIE,
                                        &store_->FLD_DEF_MARGE_BOVEN,   &store_->FLD_DEF_MARGE_ONDER,
                                        &store_->FLD_DEF_MARGE_LINKS,   &store_->FLD_DEF_MARGE_RECHTS};
        // Column c goes with numbers[c - 2]: column 2 is the paper size, column 7 the right
        // margin. Both lists must keep the same order.
        for (long c = 2; c <= 7; ++c)
            rs->Fields(*numbers[c - 2]).SetValue(int(library_->fnStr2Integer(g.TextMatrix(r, c))));
        rs->Fields(store_->FLD_DEF_OPMAAK).SetValue(g.TextMatrix(r, 8));
        rs->Update();
    }
    rs->SetFilter("");
}

// The last definition can never be deleted: Delete needs a second one.
void uReportDef::UpdateDeleteButton()
{
    flex::FlexGrid& g = *vsgrdColumns_;
    const bool dataRow = g.Row() >= g.FixedRows() && g.Row() < g.Rows();
    // The header does not count: with one definition the grid has 2 rows, 2 - 1 = 1, and the
    // button is off.
    cmdDelete_->setEnabled(dataRow && g.Rows() - g.FixedRows() > 1);
}

void uReportDef::CurrentCellChanged()
{
    UpdateDeleteButton();
    // The button is brought up to date even while rows are loading; the host is asked for options
    // once loading is over and a store is set.
    if (filling_ || !store_) return;
    std::int16_t id = CurrentID();
    if (ReadOptions) ReadOptions(id);
}

void uReportDef::cmdOK_Click()
{
    MaakRapportDefault();
    // The grid must reach the recordset before SaveDefinitie is called, or the names and page
    // settings edited there would not be in it. The host hears of it last.
    Grid2Recordset();
    std::int16_t n = CurrentID();
    store_->SaveDefinitie(n);
    if (SaveDef) SaveDef(n);
}

void uReportDef::cmdAdd_Click()
{
    // A new definition starts as a copy of the one fnDefaultRapport returns; 0 means there is none
    // to copy and a fresh one is added.
    const long n = fnDefaultRapport();
    if (n != 0)
        CopyRapport1(std::int16_t(n), "<nieuwe definitie>");
    else
        AddRapport("<nieuwe definitie>");
}

void uReportDef::cmdCopy_Click()
{
    const std::int16_t n = CurrentID();
    const std::string d = vsgrdColumns_->TextMatrix(vsgrdColumns_->Row(), 1);
    if (ui::MsgBox("Rapport [" + d + "] kopieren?", ui::vbYesNo + ui::vbQuestion, "Rapporten") == ui::vbYes)
        CopyRapport1(n, "Kopie van " + d);
}

void uReportDef::DeleteRowsOf(ado::Recordset& rows, const std::string& keyField, long id)
{
    // The filter narrows the loop to the rows of this one definition; without it the loop would
    // empty the whole recordset. It is lifted afterwards so that later readers see the remaining
    // rows.
    rows.SetFilter(Criterion(keyField, id));
    if (!IsEmptyView(rows)) {
        rows.MoveFirst();
        while (!rows.IsEOF()) {
            rows.Delete();
            // A deleted record stays current in ADO until the position moves, so the step is
            // needed after each Delete.
            rows.MoveNext();
        }
    }
    rows.SetFilter("");
}

// Removes the current definition with its columns, options, filters and layout, unless the host
// sets cancel in Delete. ID and name are taken from the grid beforehand because the row is gone
// afterwards.
void uReportDef::cmdDelete_Click()
{
    flex::FlexGrid& g = *vsgrdColumns_;
    const std::int16_t n = CurrentID();
    const std::string d = g.TextMatrix(g.Row(), 1);
    bool cancel = false;
    if (Delete) Delete(n, d, cancel);
    if (!cancel) {
        // The store seeds missing styles from the current definition row.
        FindDefinition(n);
        // Each kind of row is read into its recordset just before it is deleted, as DeleteRowsOf
        // reaches no more than what the recordset holds.
        store_->LeesDefKolommen(n);
        DeleteRowsOf(*store_->RsDefKolommen(), store_->FLD_KOLOM_DEF_ID, n);
        store_->LeesDefOpties(n, true);
        DeleteRowsOf(*store_->RsDefOpties(), store_->FLD_OPTIE_DEF_ID, n);
        store_->LeesDefOptiesFilter(n, 0);
        DeleteRowsOf(*store_->RsDefOptiesFilter(), store_->FLD_FILTER_DEF_ID, n);
        store_->LeesDefOpmaak(n);
        DeleteRowsOf(*store_->RsDefOpmaak(), store_->FLD_OPMAAK_DEF_ID, n);
        // Looked up again because the reads in between may have moved RsDef, and Delete works on
        // the current record.
        if (FindDefinition(n)) store_->RsDef()->Delete();
        g.RemoveItem(g.Row());
        // The grid moves its current cell without telling; the control's
        // rules for a new current cell apply all the same.
        CurrentCellChanged();
    }
    SetFocus();
}

void uReportDef::cmdColDef_Click()
{
    if (HourGlassOn) HourGlassOn();
    // Comes before LeesDef so that the recordset already has the grid's edits when the definition
    // is read.
    Grid2Recordset();
    const std::int16_t n = CurrentID();
    store_->LeesDef(n);
    // Taken from the current grid row's paper and margins, so a page setup changed a moment ago
    // counts at once.
    store_->PageWidth = fnfPageWidth();
    store_->LeesDefKolommen(n);
    store_->LeesDefOpties(n, true);
    store_->LeesDefOpmaak(n);
    store_->LeesDefOptiesFilter(n, nMaxNiveaus_);
    if (HourGlassOff) HourGlassOff();
    if (Columns) Columns();
}

void uReportDef::cmdOptions_Click()
{
    if (HourGlassOn) HourGlassOn();
    Grid2Recordset();
    const std::int16_t n = CurrentID();
    // Grid2Recordset has left RsDef on another row's definition or at the end; this puts it back
    // on the current one before the reads.
    FindDefinition(n);
    store_->LeesDefOpties(n, true);
    store_->LeesDefOpmaak(n);
    store_->LeesDefOptiesFilter(n, nMaxNiveaus_);
    if (HourGlassOff) HourGlassOff();
    bool cancel = false;
    if (Options) Options(cancel);
}

// Copies columns 2 to 7 of the current row into the printer object, which is shared by all
// definitions and therefore has to be loaded again before each use.
void uReportDef::RowIntoPrinter()
{
    const flex::FlexGrid& g = *vsgrdColumns_;
    const long r = g.Row();
    auto number = [&](long c) { return library_->fnStr2Integer(g.TextMatrix(r, c)); };
    VSPrinter1_.SetPaperSize(number(2));
    VSPrinter1_.SetOrientation(number(3));
    VSPrinter1_.SetMarginTop(number(4));
    VSPrinter1_.SetMarginBottom(number(5));
    VSPrinter1_.SetMarginLeft(number(6));
    VSPrinter1_.SetMarginRight(number(7));
}

void uReportDef::cmdPaginaSetup_Click()
{
    RowIntoPrinter();
    // The dialog opens with the row's own settings; when it is cancelled, the row and the store's
    // Device stay as they were.
    if (!VSPrinter1_.PrintDialog(ui::pdPageSetup)) return;
    flex::FlexGrid& g = *vsgrdColumns_;
    const long r = g.Row();
    const double values[] = {double(VSPrinter1_.PaperSize()), double(VSPrinter1_.Orientation()),
                             VSPrinter1_.MarginTop(),         VSPrinter1_.MarginBottom(),
                             VSPrinter1_.MarginLeft(),        VSPrinter1_.MarginRight()};
    // Rounded to whole numbers because the cells are read back as integers. The change stays in
    // the grid until the next Grid2Recordset.
    for (long c = 2; c <= 7; ++c) g.SetTextMatrix(r, c, std::to_string(std::lround(values[c - 2])));
    store_->Device = VSPrinter1_.Device().toStdString();
}

long uReportDef::fnfPageWidth()
{
    RowIntoPrinter();
    // The width between the margins: a page of 11906 with margins of 1134 on both sides leaves
    // 9638.
    return std::lround(VSPrinter1_.PageWidth() - VSPrinter1_.MarginLeft() - VSPrinter1_.MarginRight());
}
