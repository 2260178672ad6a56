/*
 * Lets the user edit the captions, visibility and widths of a target grid's columns in a small
 * grid of its own. SetGrid fills that grid through RefreshData, which gives a row the index of its
 * definition in rowDefinitions_. Edits stay in the dialog's cells until Ok, when SaveData writes
 * them to the definitions and refreshes the target; Cancel leaves the definitions alone. Widths
 * are twips in the definitions and centimetres in the cells.
 */
#include "grid/frmGridOpties.h"

#include "QebCntrl/NumberFormat.h"
#include "QebFunc/UtilsWindows.h"
#include "frame/Guard.h"
#include "grid/Grid.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

constexpr double kTwipsPerCentimetre = 566.9;
// The dialog's measures below are twips and multiples of 15, so the integer divisions lose
// nothing: 4485 by 5835 twips is 299 by 389 pixels.
constexpr int kTwipsPerPixel = 15;

// The list's columns. The width shows two decimals, as the dialog writes it;
// a whole-number format would show 1,76 cm as 2.
constexpr const char* kDesignColumns =
    "{[CAP=Naam][FLD=sName][POS=1][WDT=2000][ALG=0][TYP=8][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N]}"
    "{[CAP=Zichtbaar][FLD=bVisible][POS=2][WDT=1000][ALG=0][TYP=11][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N]}"
    "{[CAP=Breedte][FLD=lWidth][POS=3][WDT=1000][ALG=0][FMT=##0.00][TYP=3][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N]}";

std::string Centimetres(double value, const char* format)
{
    return QebCntrl::NumberFormat::Format(value, format).toStdString();
}

// A cell's text as the grid reads it; an empty cell reads as an empty text.
std::string CellText(const Grid& grid, const char* key, long row)
{
    return grid.Value(key, row, 0, std::string()).ToText();
}

}  // namespace

frmGridOpties::frmGridOpties(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmGridOpties");
    setWindowTitle("Instellingen grid");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    vsGrid_ = new ::Grid(this);
    vsGrid_->setObjectName("vsGrid");
    vsGrid_->SetEditeable(true);
    vsGrid_->SetCanSelect(false);
    vsGrid_->SetDataMode(0);
    vsGrid_->SetToolbarStyle(0);
    vsGrid_->SetToolbarAppearance(0);
    vsGrid_->SetToolbarVisibility(::Grid::tvNever);
    vsGrid_->SetScrollTips(false);
    vsGrid_->Columns().SetPropertyBag(0, kDesignColumns);
    vsGrid_->On.ValidateEdit = [this](long, const std::string& key, std::string& value, bool& cancel) {
        ValidateEdit(key, value, cancel);
    };
    vsGrid_->On.AfterEdit = [this](long, const std::string&) {
        Guard guard("frmGridOpties.vsGrid_AfterEdit");
        guard.Run([&] { changed_ = true; });
    };

    // This widget and the buttons are created without a parent; adding them to the layouts hands
    // them to the dialog's widget tree, which deletes them.
    auto* picButtons = new QWidget;
    picButtons->setObjectName("picButtons");
    picButtons->setFixedHeight(675 / kTwipsPerPixel);
    cmdOk_ = new QPushButton("&Ok");
    cmdOk_->setObjectName("cmdOk");
    cmdOk_->setDefault(true);
    cmdCancel_ = new QPushButton("&Annuleren");
    cmdCancel_->setObjectName("cmdCancel");
    connect(cmdOk_, &QPushButton::clicked, this, [this] { ConfirmClicked(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { CancelClicked(); });
    auto* buttons = new QHBoxLayout(picButtons);
    buttons->setContentsMargins(90 / kTwipsPerPixel, 150 / kTwipsPerPixel, 0, 0);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(120 / kTwipsPerPixel, 120 / kTwipsPerPixel, 120 / kTwipsPerPixel, 0);
    layout->addWidget(vsGrid_);
    layout->addWidget(picButtons);
    resize(4485 / kTwipsPerPixel, 5835 / kTwipsPerPixel);
    // Comes last, as centring needs the size set just above and Init runs with the columns and
    // handlers in place.
    Load();
}

// Covers a dialog destroyed without having passed through done.
frmGridOpties::~frmGridOpties()
{
    Unload();
}

void frmGridOpties::Load()
{
    Guard guard("frmGridOpties.Form_Load");
    guard.Run([&] { Utils::CenterScreen(*this); });
    guard.Run([&] { vsGrid_->Init(); });
    guard.Run([&] { vsGrid_->ComboList("bVisible", {"J", "N"}); });
    guard.Run([&] { changed_ = false; });
}

void frmGridOpties::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Guard guard("frmGridOpties.Form_Activate");
    guard.Run([&] { vsGrid_->vsGrid().setFocus(); });
}

void frmGridOpties::done(int result)
{
    // Both accept and reject end in done, so the inner grid is terminated here. Its cells must
    // have been read before: ConfirmClicked therefore saves ahead of accept.
    Unload();
    QDialog::done(result);
}

void frmGridOpties::Unload()
{
    // Both done and the destructor call this; the flag keeps Terminate to a single call.
    if (unloaded_) return;
    unloaded_ = true;
    Guard guard("frmGridOpties.Form_Unload");
    guard.Run([&] { vsGrid_->Terminate(); });
}

void frmGridOpties::SetGrid(::Grid* target)
{
    // Without a target, RefreshData leaves the rows as they are and SaveData writes nothing.
    target_ = target;
    RefreshData();
}

// One row per position that has a definition, in position order.
void frmGridOpties::RefreshData()
{
    Guard guard("frmGridOpties.RefreshData");
    if (!target_) return;
    guard.Run([&] {
        vsGrid_->SetRecordset(nullptr);
        // The rows hold indexes into this list, so both are emptied together.
        rowDefinitions_.clear();
    });
    guard.Run([&] {
        clsColumns& columns = target_->Columns();
        for (long position = 1; position <= columns.Count(); ++position) {
            auto definition = columns.Item(columns.ColByPosition(position));
            if (!definition) continue;
            // The column shows visibility, the reverse of Hidden. A width of 1000 twips divided by
            // 566.9 is shown as 1.76 cm.
            const long row = vsGrid_->AddRow({definition->Caption, definition->Hidden ? "N" : "J",
                                              Centimetres(definition->Width / kTwipsPerCentimetre, "##0.00")});
            // The size before the push is the index the definition is about to get. Skipped
            // positions leave no gap: if position 2 has no definition, position 3 gets index 1.
            vsGrid_->SetRowData(row, long(rowDefinitions_.size()));
            rowDefinitions_.push_back(definition);
        }
    });
}

std::optional<long> frmGridOpties::WidthInTwips(const std::string& centimetres)
{
    bool ok = false;
    // Reads the decimal sign of the default locale. An empty cell is no number and gives no width.
    const double value = QLocale().toDouble(QString::fromStdString(centimetres).trimmed(), &ok);
    if (!ok) return std::nullopt;
    // Halves go to the even neighbour (the default rounding mode).
    const double twips = std::nearbyint(value * kTwipsPerCentimetre);
    // Tested while still a double, because converting a value that does not fit into long is
    // undefined. 2.5 cm gives 1417.25 and passes as 1417.
    if (std::fabs(twips) > double(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return long(twips);
}

// Every validation marks the list changed, a refused one too.
void frmGridOpties::ValidateEdit(const std::string& sColKey, std::string& sValue, bool& cancel)
{
    Guard guard("frmGridOpties.vsGrid_ValidateEdit");
    guard.Run([&] {
        // The returns in this step leave just the lambda, so the step that sets changed_ still
        // runs, for the other columns as well.
        if (sColKey != "lWidth") return;
        if (!WidthInTwips(sValue)) {
            cancel = true;
            return;
        }
        bool ok = false;
        const double value = QLocale().toDouble(QString::fromStdString(sValue).trimmed(), &ok);
        // Rewrites the accepted text with two decimals, to match the rows that RefreshData fills.
        sValue = Centimetres(value, "###0.00");
    });
    guard.Run([&] { changed_ = true; });
}

std::shared_ptr<clsColumn> frmGridOpties::DefinitionOfRow(long row) const
{
    const ado::Variant data = vsGrid_->RowDataValue(row);
    // A row without a numeric index has no definition, and SaveData passes over it.
    if (!data.IsNumeric()) return nullptr;
    const auto index = data.ToLong();
    if (index < 0 || index >= std::int64_t(rowDefinitions_.size())) return nullptr;
    return rowDefinitions_[std::size_t(index)];
}

void frmGridOpties::SaveData()
{
    Guard guard("frmGridOpties.SaveData");
    if (!target_) return;
    guard.Run([&] {
        // Starts below the fixed rows, which hold headings instead of definitions.
        for (long row = vsGrid_->FixedRows(); row < vsGrid_->Rows(); ++row) {
            auto definition = DefinitionOfRow(row);
            if (!definition) continue;
            definition->Caption = CellText(*vsGrid_, "sName", row);
            // Anything but "N" or "n" shows the column, an empty cell too.
            definition->Hidden = QString::fromStdString(CellText(*vsGrid_, "bVisible", row)).toUpper() == "N";
            // A width that cannot be read leaves the old one in place, while caption and
            // visibility are still taken.
            if (auto width = WidthInTwips(CellText(*vsGrid_, "lWidth", row))) definition->Width = *width;
        }
    });
    // The target is refreshed once, after the loop, when the definitions hold their new values.
    guard.Run([&] { target_->RefreshColumns(); });
    guard.Run([&] { target_->Columns().ColumnChanged = true; });
}

// An edit still open is taken first; one that is refused keeps the dialog
// open with the focus in the cell, as leaving the cell would.
void frmGridOpties::ConfirmClicked()
{
    Guard guard("frmGridOpties.cmdOk_Click");
    bool refused = false;
    guard.Run([&] {
        vsGrid_->EndEdit();
        refused = vsGrid_->vsGrid().IsEditing();
    });
    if (refused) return;
    guard.Run([&] {
        // Saving rewrites the widths of all listed rows from their rounded text: 1000 twips shows
        // as 1.76 cm and reads back as 998. Without an edit the definitions therefore stay
        // untouched.
        if (changed_) SaveData();
    });
    guard.Run([&] { accept(); });
}

void frmGridOpties::CancelClicked()
{
    Guard guard("frmGridOpties.cmdCancel_Click");
    // Leads through done to Unload without a call of SaveData, so edits in the cells are dropped.
    guard.Run([&] { reject(); });
}
