// frmBibliotheek: the events of its two grids: outline keys and opening
// nodes, the substantiation of the overview's current row, web links, the
// stored layouts, and the drag source (which rows may be selected and the
// library drag text of a drag into a plan).
#include "library/frmBibliotheek.h"

#include "QebFunc/Shell.h"
#include "library/BasisHost.h"
#include "frame/Global.h"
#include "frame/GridKeyOutline.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "frame/clsINI.h"
#include "grid/Grid.h"
#include "library/clsBasis.h"
#include "model/Structs.h"

#include <QMimeData>

namespace {

const char* const kOverviewTag = "BASOVZ";
const char* const kSubstantiationTag = "BASOND";
constexpr int kKeyC = 67, kKeyInsert = 45, kCtrl = 2;

// Ctrl+C and Ctrl+Insert, the keys a planner copies with everywhere.
bool IsCopyKey(int keyCode, int shift)
{
    return shift == kCtrl && (keyCode == kKeyC || keyCode == kKeyInsert);
}

clsKey ParsedKey(const std::string& text)
{
    clsKey key;
    key.FromString(text);
    return key;
}

}  // namespace

void frmBibliotheek::ConnectGridEvents(Grid& grid, bool overview)
{
    grid.On.KeyDown = [this, &grid](int& keyCode, int& shift) {
        if (IsCopyKey(keyCode, shift)) {
            keyCode = 0;
            CopyRows(grid);
            return;
        }
        Utils::GridKeyOutline(grid, keyCode, shift);
    };
    // A row is dragged from any of its cells, not only from its tree cell.
    grid.SetDragFromCells(true);
    grid.On.DblClick = [&grid] {
        PassOver([&] {
            const long row = grid.Row();
            grid.SetIsCollapsed(row, grid.IsCollapsed(row) == 2 ? 0 : 2);
        });
    };
    grid.On.BeforeCollapse = [this, &grid, overview](long row, int, bool&) { OpenNode(grid, overview, row); };
    grid.On.BeforeRowColChange = [this, &grid](ado::Recordset*, long newRow, const std::string& newCol, long,
                                                const std::string&, bool&) { PrepareLinks(grid, newRow, newCol); };
    grid.On.ButtonUp = [this, &grid](long row, const std::string&) { OpenLink(grid, row); };
    // The links' cell never takes a text: without links it has no list to
    // open, and a text typed into it would be kept nowhere.
    grid.On.BeforeEdit = [&grid](long row, const std::string& key, bool& cancel) {
        if (key == "sWWW") cancel = grid.Value("sWWW", row, flex::cellData, std::string()).ToText().empty();
    };
    grid.On.ColumnsSave = [&grid](const std::string& layout) {
        if (clsINI* settings = Global::Settings()) settings->WriteColumns(kSettingsUser, grid.ID(), "", layout);
    };
    if (overview) {
        grid.On.RowColChange = [this](ado::Recordset*, long row, const std::string&, long, const std::string&,
                                      long eChange) {
            if ((eChange != Grid::rcRow && eChange != Grid::rcRecordset) || row < 1 || !basis_) return;
            long keyRow = row;
            const clsKey key = KeyOf(keyRow);
            basis_->ReadOnderbouw(&key, 0, true);
        };
    }
    ConnectSelectionEvents(grid, overview);
}

void frmBibliotheek::ConnectSelectionEvents(Grid& grid, bool overview)
{
    grid.On.BeforeSelect = [this, &grid, overview](long row, bool& cancel) {
        SelectionAsked(grid, overview, row, cancel);
    };
    grid.On.UnSelect = [this, &grid](long row) {
        PassOver([&] {
            if (basis_) basis_->RowColors(grid, ParsedKey(grid.RowData(row)).Kind, row);
        });
    };
    grid.On.OLECanDrag = [](bool& cancel) { cancel = false; };
    grid.On.OLEStartDrag = [this, &grid, overview](QMimeData*& data, long&) { StartDrag(grid, overview, data); };
}

// The selected rows (or the current one) with their subtrees into the
// program's copy buffer, to be pasted into a plan with its Paste command.
void frmBibliotheek::CopyRows(Grid& grid)
{
    if (!basis_) return;
    basis_->Host().CopyRows(*basis_, grid, [this](bool locked) { SetLocked(locked); });
}

// A node whose children are not read yet is read before it opens; the
// loading flag keeps the collapses that the read itself makes from reading
// again.
void frmBibliotheek::OpenNode(Grid& grid, bool overview, long row)
{
    if (loading_ || !basis_) return;
    loading_ = true;
    PassOver([&] {
        if (row <= 0 || row >= grid.Rows() || row + 1 >= grid.Rows() || grid.RowData(row + 1) != "+") return;
        if (overview) {
            long keyRow = row;
            const clsKey key = KeyOf(keyRow);
            basis_->ReadLevel(EntryKind(), &key);
        } else {
            const clsKey key = ParsedKey(grid.RowData(row));
            basis_->ReadOnderbouw(&key, row, true);
        }
    });
    loading_ = false;
}

// The drop-down list of web links exists only in the sWWW cell of a row
// that has links.
void frmBibliotheek::PrepareLinks(Grid& grid, long newRow, const std::string& newColKey)
{
    const std::string links = grid.Value("sWWW", newRow, flex::cellData, std::string()).ToText();
    if (!links.empty()) {
        grid.vsGrid().SetComboList(clsBasis::GetWWWCombo(links));
        grid.SetButton(newColKey == "sWWW");
    } else {
        grid.vsGrid().SetComboList("");
        grid.SetButton(false);
    }
}

// The chosen link's address opened by its handler; the cell itself never
// takes the choice.
void frmBibliotheek::OpenLink(Grid& grid, long)
{
    PassOver([&] {
        flex::FlexGrid& inner = grid.vsGrid();
        const long index = inner.ComboIndex();
        if (index < 0 || !basis_ || !basis_->DataBase()) return;
        const long id = long(ado::Variant(inner.ComboData(index)).ToLong());
        if (id <= 0) return;
        const std::string address =
            basis_->DataBase()
                ->TableValue("SELECT WWWAdres FROM WwwAdres WHERE (WWWID = ?)", "WWWAdres", std::string(), {id})
                .ToText();
        if (!address.empty()) Shell::ExecuteCommand(nullptr, "open", address, "", "", 1);
    });
    PassOver([&] { grid.EndEdit(true); });
}

// Rows marked "-" in their tree cell may be selected; in the substantiation
// only rows of the kind selected first.
void frmBibliotheek::SelectionAsked(Grid& grid, bool overview, long row, bool& cancel)
{
    std::string marker = "+";
    PassOver([&] { marker = grid.Value("sTree", row, flex::cellData, std::string("+")).ToText(); });
    if (overview) {
        if (marker == "+" || marker.empty()) cancel = true;
        return;
    }
    if (marker != "-") {
        cancel = true;
        return;
    }
    PassOver([&] {
        if (grid.Selections().Count() == 0) return;
        const clsKey key = ParsedKey(grid.RowData(row));
        const clsKey first = ParsedKey(grid.Selections().Item(1L)->Key());
        cancel = key.Kind != first.Kind;
    });
}

std::string frmBibliotheek::DragText(Grid& grid) const
{
    if (grid.Selections().Count() == 0 || !basis_) return {};
    const bool overview = &grid == vsBiblio_;
    const long row = grid.Selections().Item(1L)->Row();
    const clsKey key = ParsedKey(grid.RowData(row));
    const int flag = overview && key.Kind == Structs::dkObject ? 1 : 0;
    return std::string(overview ? kOverviewTag : kSubstantiationTag) + "\t" + basis_->WorkingDatabase() + "\t" +
           key.ToString() + "\t" + std::to_string(flag);
}

void frmBibliotheek::StartDrag(Grid& grid, bool overview, QMimeData*& data)
{
    Guard guard(overview ? "frmBibliotheek.vsBiblio_OLEStartDrag" : "frmBibliotheek.vsOnderbouwing_OLEStartDrag");
    std::string text;
    guard.Run([&] { text = DragText(grid); });
    if (text.empty() || !data) return;
    guard.Run([&] { data->setText(QString::fromStdString(text)); });
    guard.Run([&] {
        const std::string key = text.substr(0, text.rfind('\t'));
        Global::LogAction(std::string(overview ? "-Start slepen uit overzicht : <" : "-Start slepen uit onderbouwing : <") +
                          key.substr(key.rfind('\t') + 1) + "> " + basis_->WorkingDatabase() + "-----");
    });
}
