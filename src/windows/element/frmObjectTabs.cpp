// frmObject: the sort codes tab (one option per sort code that applies to
// the element) and the documents and pictures tabs (files linked by their
// path, pictures with their stored thumbnails). The tabs keep their changes
// in their grids until the save.
#include "windows/element/frmObject.h"

#include "QebFunc/ADO.h"
#include "QebFunc/Files.h"
#include "QebFunc/Shell.h"
#include "frame/Guard.h"
#include "grid/Grid.h"
#include "grid/GridButton.h"
#include "grid/GridButtons.h"
#include "grid/GridHosting.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "windows/element/Document.h"
#include "windows/element/Foto.h"
#include "windows/element/PlanElementFiles.h"
#include "windows/element/frmFoto.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kMissingFile = "Het bestand is niet op de aangegeven locatie aangetroffen!";

// A picture's size in pixels as it measures at 96 dots per inch, in
// hundredths of a millimetre, plus a margin, in twips.
long WithMargin(int pixels)
{
    const double himetric = std::nearbyint(pixels * 2540.0 / 96.0);
    return long(std::nearbyint((himetric + 300) * 1440.0 / 2540.0));
}

std::string Criterion(const char* field, long id) { return std::string("(") + field + " = " + std::to_string(id) + ")"; }

}  // namespace

void frmObject::WireTabGrids()
{
    GridHosting::StoreLayout(*vsSorteercode_, "frmObject.vsSorteercode");
    vsSorteercode_->On.UnboundReadData = [this] { vsSorteercode_UnboundReadData(); };
    vsSorteercode_->On.RowColChange = [this](ado::Recordset*, long row, const std::string& key, long, const std::string&,
                                             long reason) { vsSorteercode_RowColChange(row, key, reason); };
    vsSorteercode_->On.BeforeEdit = [this](long row, const std::string& key, bool& cancel) {
        vsSorteercode_BeforeEdit(row, key, cancel);
    };
    vsSorteercode_->On.ValidateEdit = [this](long row, const std::string& key, std::string&, bool& cancel) {
        vsSorteercode_ValidateEdit(row, key, cancel);
    };
    // The list's entry carries the option's ID; the cell shows its code.
    vsSorteercode_->On.AfterEdit = [this](long row, const std::string& key) {
        if (key == "sOptie" && !chosenOption_.empty()) vsSorteercode_->SetValue("sOptie", row, chosenOption_);
        chosenOption_.clear();
    };
    GridHosting::StoreLayout(*vsDocument_, "frmObject.vsDocument");
    GridHosting::StandardTools(*vsDocument_, "frmObject.vsDocument", {"Properties"});
    vsDocument_->On.ToolsAvailable = [this](GridButtons& tools) { FileToolsAvailable(*vsDocument_, tools); };
    vsDocument_->On.ToolClick = [this](GridButton& tool) { vsDocument_ToolClick(tool.Key()); };
    vsDocument_->On.ValidateEdit = [this](long, const std::string&, std::string&, bool&) { Mark(chDocument); };
    vsDocument_->On.DblClick = [this] { vsDocument_ToolClick("Properties"); };
    GridHosting::StoreLayout(*vsFoto_, "frmObject.vsFoto");
    GridHosting::StandardTools(*vsFoto_, "frmObject.vsFoto", {"Properties"});
    vsFoto_->On.ToolsAvailable = [this](GridButtons& tools) { FileToolsAvailable(*vsFoto_, tools); };
    vsFoto_->On.ToolClick = [this](GridButton& tool) { vsFoto_ToolClick(tool.Key()); };
    vsFoto_->On.ValidateEdit = [this](long, const std::string&, std::string&, bool&) { Mark(chFoto); };
    vsFoto_->On.DblClick = [this] {
        Guard guard("frmObject.vsFoto_DblClick");
        guard.Run([&] { ShowFoto(); });
    };
    vsFoto_->On.AfterDataRefresh = [this] { vsFoto_AfterDataRefresh(); };
}

// --- Sort codes ---------------------------------------------------------------

// The element's option of each sort code; a link whose option is gone shows
// nothing.
void frmObject::vsSorteercode_UnboundReadData()
{
    Guard guard("frmObject.vsSorteercode_UnboundReadData");
    guard.Run([&] {
        if (vsSorteercode_->Rows() <= 1 || !rsSorteerKoppel_) return;
        ado::Recordset& links = *rsSorteerKoppel_;
        links.SetFilter(Criterion("ID_Element", key_.ID));
        ado::RecordsetPtr options =
            plan_->DataBase().Recordset("SELECT * FROM SorteerOptie", ado::adOpenDynamic, ado::adLockReadOnly);
        for (long row = 1; options && row < vsSorteercode_->Rows(); ++row) {
            const long code = long(vsSorteercode_->Value("ID_Sorteer", row, 0, 0L).ToLong());
            if (!ADO::GetRecord(links, Criterion("ID_Sorteer", code))) continue;
            const long option = long(ADO::CheckNull(links.Fields("ID_Optie"), 0L).ToLong());
            if (!ADO::GetRecord(*options, Criterion("ID_Optie", option))) continue;
            vsSorteercode_->SetValue("sOptie", row, options->Fields("sOptie").Value());
            vsSorteercode_->SetValue("sOptie", row, 20, option);
        }
        links.SetFilter("");
    });
}

// The option list is offered in the "Waarde" cell of a code that has options.
void frmObject::vsSorteercode_RowColChange(long row, const std::string& key, long reason)
{
    try {
        if (reason == Grid::rcEnd || row < 1) return;
        const std::string code = vsSorteercode_->Value("ID_Sorteer", row, 0, 0L).ToText();
        const auto found = colSorteerOpties_.find("SRT" + code);
        const std::string list = found == colSorteerOpties_.end() ? std::string() : found->second;
        vsSorteercode_->vsGrid().SetComboList(key == "sOptie" ? list : std::string());
    } catch (const std::exception&) {
    }
}

void frmObject::vsSorteercode_BeforeEdit(long, const std::string& key, bool& cancel)
{
    cancel = key != "sOptie" || vsSorteercode_->vsGrid().ComboList().empty();
}

// The cell keeps the chosen option's ID as its data.
void frmObject::vsSorteercode_ValidateEdit(long row, const std::string& key, bool&)
{
    Guard guard("frmObject.vsSorteercode_ValidateEdit");
    guard.Run([&] {
        flex::FlexGrid& grid = vsSorteercode_->vsGrid();
        const long index = grid.ComboIndex();
        if (key != "sOptie" || index < 0) return;
        vsSorteercode_->SetValue("sOptie", row, 20, std::stol(grid.ComboData(index)));
        chosenOption_ = grid.ComboItem(index);
    });
    Mark(chSorteerKoppel);
}

// --- Documents and pictures -----------------------------------------------------

void frmObject::FileToolsAvailable(Grid& grid, GridButtons& tools)
{
    const bool onRow = grid.Row() > 0;
    if (auto* tool = tools.Item("New")) tool->SetEnabled(true);
    if (auto* tool = tools.Item("Delete")) tool->SetEnabled(onRow);
    if (auto* tool = tools.Item("Properties")) tool->SetEnabled(onRow);
}

// The rows of the grid's recordset again, pending changes kept.
void frmObject::ShowRows(Grid& grid)
{
    ado::Recordset* rows = grid.Recordset();
    if (!rows) return;
    if (!(rows->IsBOF() && rows->IsEOF())) rows->MoveFirst();
    grid.vsGrid().DataRefresh();
    grid.RefreshTools();
}

long frmObject::CurrentID(Grid& grid, const char* field) const
{
    if (grid.Row() < 1) return 0;
    // By the row's own record: an ID of 0 would make a delete take every
    // picture or document of the element.
    const ado::Variant id = grid.RecordValue(field, grid.Row());
    return id.IsNumeric() ? long(id.ToLong()) : 0;
}

void frmObject::vsDocument_ToolClick(const std::string& key)
{
    Guard guard("frmObject.vsDocument_ToolClick");
    guard.Run([&] {
        if (key == "New") {
            Document::Document_Add(*files_, vsDocument_->Recordset(), key_.ID);
            ShowRows(*vsDocument_);
        } else if (key == "Delete") {
            Document::Document_Delete(*files_, vsDocument_->Recordset(), CurrentID(*vsDocument_, "ID_Document"),
                                      key_.ID);
            ShowRows(*vsDocument_);
        } else if (key == "Properties") {
            OpenDocument();
        }
    });
    if (!guard.Left()) Mark(chDocument);
}

void frmObject::OpenDocument()
{
    const std::string location = vsDocument_->Value("sLocatie", vsDocument_->Row(), 0, std::string()).ToText();
    if (Files::ExistFile(location)) Shell::ExecuteCommandEx(location, true);
    else ui::MsgBox(kMissingFile, ui::vbExclamation);
}

void frmObject::vsFoto_ToolClick(const std::string& key)
{
    Guard guard("frmObject.vsFoto_ToolClick");
    guard.Run([&] {
        if (key == "New") {
            Foto::Foto_Add(*files_, vsFoto_->Recordset(), key_.ID);
            ShowRows(*vsFoto_);
        } else if (key == "Delete") {
            Foto::Foto_Delete(*files_, vsFoto_->Recordset(), CurrentID(*vsFoto_, "ID_Foto"), key_.ID);
            ShowRows(*vsFoto_);
        } else if (key == "Properties") {
            ShowFoto();
        }
    });
    if (!guard.Left()) Mark(chFoto);
}

// The picture file itself, not its thumbnail, in the viewer.
void frmObject::ShowFoto()
{
    const long row = vsFoto_->Row();
    frmFoto viewer(files_.get(), this);
    viewer.SetFotoFile(vsFoto_->Value("sLocatie", row, 0, std::string()).ToText(), CurrentID(*vsFoto_, "ID_Foto"));
    viewer.SetHeader(vsFoto_->Value("sCode", row, 0, std::string()).ToText() + " - " +
                     vsFoto_->Value("sOmschrijving", row, 0, std::string()).ToText());
    ui::ShowModal(viewer);
}

// Each row shows its stored thumbnail, the row as high as the picture; a row
// without one keeps the header's height. Nothing here is reported.
void frmObject::vsFoto_AfterDataRefresh()
{
    ado::Recordset* rows = vsFoto_->Recordset();
    if (!rows) return;
    flex::FlexGrid& grid = vsFoto_->vsGrid();
    // The thumbnail's bytes are read for the picture only: a refresh of the
    // bound rows must not show them as a column headed by the field's name.
    if (const long bytes = vsFoto_->ColIndex("oleFoto"); bytes >= 0) grid.SetColHidden(bytes, true);
    const long pictureCol = vsFoto_->ColIndex("oleVoorbeeld");
    long widestPicture = 0;  // twips
    try {
        auto lookup = rows->Clone();
        for (long row = 1; row < grid.Rows(); ++row) {
            grid.SetCell(flex::cellAlignment, row, 0, row, grid.Cols() - 1, long(flex::alignLeftTop));
            QImage picture;
            const long id = long(vsFoto_->Value("ID_Foto", row, 0, 0L).ToLong());
            if (pictureCol >= 0 && Foto::Foto_LoadThumbnail(lookup.get(), id, picture)) {
                grid.SetCellPicture(row, pictureCol, picture);
                grid.SetCell(flex::cellPictureAlignment, row, pictureCol, long(flex::alignCenterCenter));
                // The height as the picture measures it at 96 dots per inch,
                // in hundredths of a millimetre, plus a margin.
                grid.SetRowHeight(row, WithMargin(picture.height()));
                widestPicture = std::max(widestPicture, WithMargin(picture.width()));
            } else {
                grid.SetRowHeight(row, grid.RowHeight(0));
            }
        }
        // The column as wide as the widest thumbnail needs, so that each shows
        // whole, in its own shape; a user's wider column stays.
        if (pictureCol >= 0 && widestPicture > grid.ColWidth(pictureCol)) grid.SetColWidth(pictureCol, widestPicture);
    } catch (const std::exception&) {
    }
}
