// clsBasis: reading the library into the window's two grids. Both trees are
// read lazily, one level per expansion: a node whose children are not read
// yet carries one placeholder row (row data "+") and stays collapsed.
//
// Codes and other texts from the library go into the queries as bound
// values, so a code with a quote reads like any other.
#include "library/clsBasis.h"
#include "model/Structs.h"

#include "QebFunc/ADO.h"
#include "frame/Guard.h"
#include "frame/ImageKey.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "frame/frxImages.h"
#include "grid/Grid.h"
#include "library/BasisHost.h"
#include "platform/ado/Recordset.h"

#include <QString>

namespace {

// InitGrid paints the grid background and the header row in this colour, and RowColors gives the
// library rows the same one.
constexpr flex::Colour kButtonFace = flex::Colour(0x8000000F);
// IsPlaceholder compares the whole row data with this text; a row that was read carries the text
// of its clsKey instead. frmBibliotheek::ExpandAll tests for the same "+" literally, so the two
// have to change together.
const char* const kPlaceholder = "+";

// Holds a grid's nesting redraw lock for as long as it lives.
class RedrawOff {
public:
    // The grid is kept by reference and has to outlive this object.
    explicit RedrawOff(Grid& grid) : grid_(grid) { grid_.SetUpdating(true); }
    ~RedrawOff()
    {
        // A destructor that lets an exception out ends the program, so a failing unlock is
        // swallowed here.
        try {
            grid_.SetUpdating(false);
        } catch (...) {
        }
    }
    // A copy would release the same lock a second time.
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    Grid& grid_;
};

// Characters, as the database's substr and length count them.
long CharCount(const std::string& text) { return long(QString::fromStdString(text).toStdU32String().size()); }

// Null is read as empty text, so that callers test for one case; FillLibraryRow takes an empty
// unit as the mark of a heading.
std::string FieldText(ado::Recordset& record, const char* name)
{
    const ado::Variant value = ADO::CheckNull(record.Fields(name), std::string());
    return value.ToText();
}

ado::Variant FieldNumber(ado::Recordset& record, const char* name)
{
    return ADO::CheckNull(record.Fields(name), 0.0);
}

// The texts are those of the sKoppelType combo list in InitGrid and have to stay the same as
// there. A null type counts as "N"; a letter other than N, R and V gives an empty cell.
std::string KoppelTypeText(const ado::Variant& type)
{
    if (type.IsNull() || type.ToText() == "N") return "Normaal";
    if (type.ToText() == "R") return "Productie";
    if (type.ToText() == "V") return "Vast";
    return "";
}

// A key that the grid lacks is passed over, and so is a failing write.
void Put(Grid& grid, const std::string& key, long row, int setting, const ado::Variant& value)
{
    PassOver([&] {
        // The two grids differ in their columns: dAantal, for example, is a design column of the
        // lower grid and not of the overview.
        if (grid.ColIndex(key) >= 0) grid.SetValue(key, row, setting, value);
    });
}

void PutPicture(Grid& grid, long row, long col, const std::string& imageKey)
{
    PassOver([&] {
        const ImageList& images = frxImages::Instance().imlGrid();
        // FillLinks passes the result of ColIndex on unchecked, so a negative column has to end
        // here.
        if (col < 0 || !images.Exists(imageKey)) return;
        grid.vsGrid().SetCellPicture(row, col, images.Picture(imageKey).toImage());
        grid.vsGrid().SetCell(flex::cellPictureAlignment, row, col, 1L);
    });
}

// A row past the end is no placeholder, so callers may ask about the row after the last one, as
// ReadLevel does with parentRow + 1.
bool IsPlaceholder(const Grid& grid, long row) { return row < grid.Rows() && grid.RowData(row) == kPlaceholder; }

// Inserts an empty outline node at row (which it then has).
void InsertNode(Grid& grid, long row, long level)
{
    grid.AddRow({}, row);
    grid.SetRowOutlineLevel(row, level);
    // The outline takes its nodes from subtotal rows; the level alone would not make this row one.
    grid.SetIsSubtotal(row, true);
}

// The placeholder under `owner`: the owner is collapsed before the new row
// is marked, so that the collapse finds no placeholder to read.
void InsertPlaceholder(Grid& grid, long row, long level, long owner)
{
    InsertNode(grid, row, level);
    // 2 closes the node; ReadLevel and ExpandAll open one with 0.
    grid.SetIsCollapsed(owner, 2);
    grid.SetRowData(row, std::string(kPlaceholder));
}

}  // namespace

// Asking a frmBibliotheek for its grid loads that window first if need be, and the loading itself
// comes back to ReadLevel. Without a window the result is null, which both reading methods test
// for.
Grid* clsBasis::OverviewGrid() const { return window_ ? window_->BasisGrid() : nullptr; }

Grid* clsBasis::SubstantiationGrid() const { return window_ ? window_->OnderbouwingGrid() : nullptr; }

// The order of the steps counts: the stored layout comes first, then the combo lists and the
// hiding of column 0, which work on the columns of that layout, and at the end the refresh.
void clsBasis::InitGrid(Grid& vsGrid)
{
    Guard guard("clsBasis.InitGrid");
    guard.Run([&] {
        vsGrid.Init();
        vsGrid.SetCanSelect(true);
        vsGrid.SetDataMode(0);
        vsGrid.SetEditeable(true);
    });
    flex::FlexGrid& inner = vsGrid.vsGrid();
    guard.Run([&] {
        inner.SetSelectionMode(0);
        // The header row alone is left, so library rows start at 1. Rows read earlier are lost,
        // which is why Load calls this before it reads the entry level.
        inner.SetRows(1);
        inner.SetFixedCols(1);
        inner.SetOutlineCol(0);
        inner.SetOutlineBar(5);
        inner.SetExplorerBar(2);
        inner.SetMergeCells(0);
        inner.SetBackColorBkg(kButtonFace);
        // Odd and even rows get the same colour, so the grid shows no stripes.
        inner.SetBackColorAlternate(inner.BackColor());
        inner.SetBackColorFixed(inner.BackColor());
        inner.SetAllowBigSelection(false);
        inner.SetAllowSelection(false);
    });
    guard.Run([&] {
        clsINI* settings = host_.MainSettings();
        // This leaves the lambda and not InitGrid: the steps below still run without settings.
        if (!settings) return;
        const std::string layout = settings->ReadColumns(kSettingsUser, vsGrid.ID(), "").ToText();
        // With no stored layout the design columns from frmBibliotheek::BuildGrids stay in force.
        if (!layout.empty()) vsGrid.SetColumnDefinitions(layout);
    });
    guard.Run([&] {
        if (dataBase_ && dataBase_->Connection())
            vsGrid.DataComboList(*dataBase_->Connection(), "sEenheid", "SELECT sEenheid FROM Eenheid ORDER BY sEenheid",
                                 "sEenheid", "", 1, 0xFFFFFF);
    });
    guard.Run([&] { vsGrid.ComboList("sKoppelType", {"Normaal", "Productie", "Vast"}, {}, 0); });
    guard.Run([&] {
        // Without an ini_ the tree column is shown, as it is when the setting is absent.
        const bool structure = !ini_ || ini_->Variable(kSettingsUser, "Beeld", "Structuur", true).ToBool();
        vsGrid.SetColHidden(0, !structure);
    });
    guard.Run([&] { inner.SetCell(flex::cellBackColor, 0, 0, 0, inner.Cols() - 1, long(kButtonFace)); });
    guard.Run([&] {
        vsGrid.SetScrollTips(true);
        inner.SetScrollTrack(true);
    });
    guard.Run([&] {
        vsGrid.RefreshColumns();
        // Cleared last, so that the column changes made by this setup do not count as changes to
        // the layout.
        vsGrid.Columns().ColumnChanged = false;
    });
}

// Without cParent the top level is read, from row 1 on; with it, the children of that node,
// directly under it. The query also fetches one level deeper, not to show those elements but to
// learn which nodes need a placeholder. Sorted codes "1", "1.1", "1.2", "2" give row 1 for "1",
// row 2 as its placeholder, nothing for "1.2", and row 3 for "2".
void clsBasis::ReadLevel(long eType, const clsKey* cParent)
{
    Grid* grid = OverviewGrid();
    if (!grid || !dataBase_) return;
    RedrawOff redraw(*grid);
    PassOver([&] {
        // Row 0 is the header: as the parent of the top level it makes the first element land on
        // row 1.
        long parentRow = 0;
        long level = 0;
        std::string parentCode;
        // The order of this list has to follow the question marks in the text: type, level, level
        // + 1, and for a parent its code length, its code and the length again.
        std::vector<ado::Variant> parameters{eType};
        if (cParent) {
            const auto node = grid->vsGrid().GetNode(cParent->ToString());
            // A parent that has no row in the grid leaves the grid as it is.
            if (!node) return;
            parentRow = node->Row;
            level = grid->RowOutlineLevel(parentRow) + 1;
            parentCode = grid->Value("sCode", parentRow, flex::cellText, std::string()).ToText();
            // A level that was read before has no placeholder left.
            if (!IsPlaceholder(*grid, parentRow + 1)) return;
            // The first child takes the place of the placeholder, at parentRow + 1.
            grid->RemoveRow(parentRow + 1);
        }
        std::string sql = "SELECT Element.ID_Element, Element.nNiveau, Element.sCode, Element.mOmschrijving, "
                          "Element.sEenheid, Element.dPrijs";
        // The column nCyclus is in the result for actions alone; FillLibraryRow asks HasField
        // before it reads it.
        if (eType == Structs::dkAction)
            sql += ", Cyclus.nCyclus FROM Element LEFT JOIN Cyclus ON (Cyclus.ID_Element = Element.ID_Element)";
        else
            sql += " FROM Element";
        // Elements without a level are fetched too, so that the loop can give them one.
        sql += " WHERE (Element.nType = ?) AND ((Element.nNiveau = ?) OR (Element.nNiveau = ?) OR "
               "(Element.nNiveau IS NULL))";
        parameters.push_back(level);
        parameters.push_back(level + 1);
        if (cParent) {
            const long n = CharCount(parentCode);
            // The length test keeps the parent itself out, since its own code also begins with its
            // code. For parent "12" the values are 2, "12" and 2, which finds "12.1" and not "12".
            sql += " AND (substr(Element.sCode, 1, ?) = ? COLLATE NOCASE) AND (length(Element.sCode) > ?)";
            parameters.push_back(n);
            parameters.push_back(parentCode);
            parameters.push_back(n);
        }
        // The loop relies on this order: the codes that begin with an element's code have to come
        // after that element, before the next node opens.
        sql += " ORDER BY Element.sCode";
        auto rs = dataBase_->Recordset(sql, ado::adOpenForwardOnly, ado::adLockOptimistic, parameters);
        if (!rs) return;
        long r = parentRow;
        long lastElementRow = 0;
        bool placeholder = false;
        // An empty start value would match every code and send the first record to the placeholder
        // branch while there is no owner row yet.
        std::string prefix = "#";
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const std::string code = FieldText(*rs, "sCode");
            // A code that does not begin with that of the last node opens a new node on this
            // level; one that does lies beneath that node and is shown by its placeholder. A code
            // shorter than the prefix never matches.
            if (code.compare(0, prefix.size(), prefix) != 0) {
                ++r;
                clsKey key;
                key.InitKey(int(eType), int(rs->Fields("ID_Element").Value().ToLong()), 0);
                InsertNode(*grid, r, level);
                grid->SetRowData(r, key.ToString());
                // The level at which the element turned up is stored, so that a later query finds
                // it by its level.
                if (rs->Fields("nNiveau").Value().IsNull())
                    dataBase_->Execute("UPDATE Element SET nNiveau = ? WHERE ID_Element = ?", {level, key.ID});
                FillLibraryRow(*grid, key, r, *rs, true, false);
                // The next placeholder belongs to this row, while r moves on to the placeholder
                // itself.
                lastElementRow = r;
                placeholder = false;
                prefix = code;
            } else if (!placeholder) {
                ++r;
                InsertPlaceholder(*grid, r, level + 1, lastElementRow);
                placeholder = true;
            }
        }
        rs->Close();
        // Opened after the old placeholder is gone: should the expansion lead back here, the row
        // under the parent is no placeholder and the second read stops.
        grid->SetIsCollapsed(parentRow, 0);
    });
}

// With load the children of cParent are inserted under row; without it the query merely finds out
// whether there are children, and a placeholder stands for them. The loading call makes the second
// kind of call for each child, so the recursion goes one step deep. The result is the last row
// used: if child A has children and child B has none, A gets row 1, its placeholder row 2 and B
// row 3, and 3 is returned.
long clsBasis::ReadOnderbouw(const clsKey* cParent, long row, bool load)
{
    Grid* overview = OverviewGrid();
    Grid* grid = SubstantiationGrid();
    if (!overview || !grid || !dataBase_) return row;
    RedrawOff overviewRedraw(*overview);
    RedrawOff redraw(*grid);
    // Without a parent the grid keeps its rows; it is not emptied either.
    if (!cParent) return row;
    PassOver([&] {
        long level = 0;
        // A row below 1 asks for a fresh start: the grid is cut back to its header and the
        // children come in at level 0.
        if (row < 1) {
            grid->SetRows(1);
        } else {
            const auto node = grid->vsGrid().GetNode(cParent->ToString());
            // If no node has the parent's key, the row that was passed in sets the level.
            level = (node ? grid->RowOutlineLevel(node->Row) : grid->RowOutlineLevel(row)) + 1;
        }
        // The alias dAantal gives the quantity the name under which FillLibraryRow reads it and
        // under which the grid has its column.
        auto rs = dataBase_->Recordset(
            "SELECT Element.sCode, Element.mOmschrijving, Element.sEenheid, Element.dPrijs, Koppel.nParentType, "
            "Koppel.nChildType, Koppel.ID_Parent, Koppel.ID_Child, Koppel.dHoeveelheid AS dAantal, Koppel.dKosten, "
            "Koppel.sType, Cyclus.nCyclus FROM (Element INNER JOIN Koppel ON (Element.ID_Element = Koppel.ID_Child)) "
            "LEFT JOIN Cyclus ON (Element.ID_Element = Cyclus.ID_Element) WHERE (Koppel.nParentType = ?) AND "
            "(Koppel.ID_Parent = ?) ORDER BY Element.sCode",
            ado::adOpenForwardOnly, ado::adLockOptimistic, {cParent->Kind, cParent->ID});
        if (!rs) return;
        if (!rs->IsEOF() && load) {
            // Unlike ReadLevel, this does not stop when the placeholder is missing. Call with load
            // for a node whose children are not in the grid yet, or they are inserted again.
            if (row >= 1 && IsPlaceholder(*grid, row + 1)) grid->RemoveRow(row + 1);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                clsKey key;
                key.InitKey(int(rs->Fields("nChildType").Value().ToLong()),
                            int(rs->Fields("ID_Child").Value().ToLong()), 0);
                ++row;
                InsertNode(*grid, row, level);
                grid->SetRowData(row, key.ToString());
                FillLibraryRow(*grid, key, row, *rs, true, true);
                // The child's placeholder, if it gets one, takes up a row; going on from the
                // returned row puts the next child below it.
                row = ReadOnderbouw(&key, row, false);
            }
        } else if (!rs->IsEOF()) {
            // The owner's row is kept before row moves on, because the placeholder's level and the
            // collapse both refer to the owner.
            const long owner = row;
            ++row;
            InsertPlaceholder(*grid, row, grid->RowOutlineLevel(owner) + 1, owner);
        }
        rs->Close();
    });
    return row;
}

// Each field is read under its own PassOver, so that one failing field leaves its own cell
// unfilled and the rest of the row goes on. The unit decides the form of the row: without a unit
// it is a heading with a folder picture, with one it is a priced element.
void clsBasis::FillLibraryRow(Grid& grid, const clsKey& key, long row, ado::Recordset& record, bool colours,
                              bool substantiation)
{
    std::string code;
    // The code is kept outside the lambda because FillLinks looks up the links by it; if reading
    // fails it stays empty.
    PassOver([&] { code = FieldText(record, "sCode"); });
    Put(grid, "sTree", row, flex::cellText, code);
    Put(grid, "sTree", row, flex::cellAlignment, 1L);
    Put(grid, "sCode", row, flex::cellText, code);
    PassOver([&] { Put(grid, "mOmschrijving", row, flex::cellText, FieldText(record, "mOmschrijving")); });
    std::string unit;
    PassOver([&] { unit = FieldText(record, "sEenheid"); });
    std::string image;
    if (unit.empty()) {
        const bool object = key.Kind == Structs::dkObject;
        Put(grid, "sTree", row, flex::cellData, std::string(object ? "-" : "+"));
        image = object ? "MAP" : "FOLDER";
    } else {
        Put(grid, "sEenheid", row, flex::cellText, unit);
        // Objects show their unit, but no price, quantity, costs or cycle.
        if (key.Kind != Structs::dkObject) {
            PassOver([&] { Put(grid, "dPrijs", row, flex::cellText, FieldNumber(record, "dPrijs")); });
            // These three fields come from Koppel, which ReadOnderbouw joins and ReadLevel does
            // not.
            if (substantiation) {
                PassOver([&] { Put(grid, "dAantal", row, flex::cellText, FieldNumber(record, "dAantal")); });
                PassOver([&] { Put(grid, "dKosten", row, flex::cellText, FieldNumber(record, "dKosten")); });
                PassOver([&] {
                    // The raw value goes in, since KoppelTypeText deals with null itself.
                    Put(grid, "sKoppelType", row, flex::cellText, KoppelTypeText(record.Fields("sType").Value()));
                });
            }
            PassOver([&] {
                if (!record.HasField("nCyclus")) return;
                Put(grid, "nCyclus", row, flex::cellText, ADO::CheckNull(record.Fields("nCyclus"), std::string()));
            });
        }
        image = Utils::ImageKey(key.Kind);
        Put(grid, "sTree", row, flex::cellData, std::string("-"));
    }
    if (!image.empty()) PutPicture(grid, row, 0, image);
    PassOver([&] { FillLinks(grid, row, code); });
    if (colours) PassOver([&] { RowColors(grid, key.Kind, row); });
}

// The element's web links into its sWWW cell: four fields per link, each
// link's fields followed by "|", the last "|" left off.
void clsBasis::FillLinks(Grid& grid, long row, const std::string& code)
{
    // The links are found by the element's code and not by its ID_Element. dataBase_ has to be set
    // here; ReadLevel and ReadOnderbouw test it before they fill a row.
    auto links = dataBase_->Recordset(
        "SELECT WwwAdres.* FROM WwwAdres INNER JOIN WwwKoppel ON (WwwAdres.WWWID = WwwKoppel.WWWID) WHERE (ID = ?)",
        ado::adOpenStatic, ado::adLockReadOnly, {code});
    if (!links) return;
    if (!links->IsEOF()) {
        std::string data;
        long count = 0;
        for (; !links->IsEOF(); links->MoveNext(), ++count) {
            // GetWWWCombo takes the text apart again by position, so the order of id, company,
            // text and address has to stay the same in both.
            data += ADO::CheckNull(links->Fields("WWWID"), 0L).ToText() + "|" + FieldText(*links, "Bedrijf") + "|" +
                    FieldText(*links, "Vrijetekst") + "|" + FieldText(*links, "WWWAdres") + "|";
        }
        // There was at least one link, so the text ends in "|" and is not empty.
        data.pop_back();
        Put(grid, "sWWW", row, flex::cellData, data);
        const long col = grid.ColIndex("sWWW");
        PutPicture(grid, row, col, "WEB");
        PassOver([&] {
            if (col < 0) return;
            grid.vsGrid().SetCell(flex::cellAlignment, row, col, 7L);
            // The cell shows the number of links; the links themselves stay behind it as cell
            // data.
            grid.vsGrid().SetTextMatrix(row, col, std::to_string(count));
        });
    }
    links->Close();
}

// The kind plays no part in the colours. The header row and rows past the end are left alone.
void clsBasis::RowColors(Grid& vsGrid, long, long lRow)
{
    if (lRow < 1 || lRow >= vsGrid.Rows()) return;
    flex::FlexGrid& inner = vsGrid.vsGrid();
    PassOver([&] { inner.SetCell(flex::cellForeColor, lRow, 0, lRow, inner.Cols() - 1, 0L); });
    PassOver([&] { inner.SetCell(flex::cellBackColor, lRow, 0, lRow, inner.Cols() - 1, long(kButtonFace)); });
}

// Turns the cell data written by FillLinks into a grid combo list: "#", the id and ";" open an
// entry, tabs part its columns and "|" ends it. "7|Firma|Info|adres" becomes one entry with value
// 7 and the columns Firma, Info and adres.
std::string clsBasis::GetWWWCombo(const std::string& sWWW)
{
    std::string list;
    if (sWWW.empty()) return list;
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = sWWW.find('|', start);
        // Empty fields are kept as parts; dropping them would shift the fields of the links that
        // follow.
        parts.push_back(sWWW.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // Four fields per link; a link whose fields run past the end ends the list.
    for (std::size_t i = 1; i <= parts.size(); i += 4) {
        // i stands on the company, the second field of a link. With four parts i = 1 needs index
        // 3, which exists; with three parts it does not, and the list ends.
        if (i + 2 >= parts.size()) break;
        const std::string& id = parts[i - 1];
        const std::string& company = parts[i];
        const std::string& text = parts[i + 1];
        const std::string& address = parts[i + 2];
        if (!company.empty())
            list += "#" + id + ";" + company + "     \t" + text + "     \t" + address + "|";
        else
            list += "#" + id + ";\t\t" + address + "|";
    }
    return list;
}

// The result is 0 without a database and also when no link to a parent is found. The ID is bound
// before the kind, the other way round from ReadOnderbouw.
double clsBasis::GetParentAantal(const clsKey& cKey)
{
    double result = 0;
    Guard guard("clsBasis.GetParentAantal");
    guard.Run([&] {
        if (!dataBase_) return;
        result = dataBase_
                     ->TableValue("SELECT dAantal FROM Element INNER JOIN Koppel ON (Element.ID_Element = "
                                  "Koppel.ID_Parent) WHERE (Koppel.ID_Child = ?) AND (nChildType = ?)",
                                  "dAantal", 0.0, {cKey.ID, cKey.Kind})
                     .ToDouble();
    });
    return result;
}
