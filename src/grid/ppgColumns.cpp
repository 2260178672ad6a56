/*
 * Edits a grid's column definitions in place through a list, a tool bar and a set of editors.
 * SelectionChanged takes the definitions and a snapshot of them; the selected list row decides
 * current_, ShowColumn fills the editors from it, and the editors' signals write back into it and
 * set changed_. List row r stands for Item(r + 1), so code that changes the order has to keep the
 * list and the definitions in step. ApplyChanges hands the definitions to the grid and renews the
 * snapshot, while rejecting the dialog restores the snapshot.
 */
#include "grid/ppgColumns.h"

#include "QebCntrl/TextCntrl.h"
#include "QebFunc/UtilsLists.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/clsINI.h"
#include "grid/Grid.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// The layout figures are twips, 1440 to the inch; at 96 pixels to the inch that makes 15 to a
// pixel.
constexpr int kTwipsPerPixel = 15;

// Each figure is divided as a whole number, so a remainder is dropped. A box of 1710 x 330 twips
// becomes 114 x 22 pixels.
QRect Twips(int x, int y, int width, int height)
{
    return QRect(x / kTwipsPerPixel, y / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

const std::vector<std::string> kAlignments = {"LeftTop",     "LeftCenter",   "LeftBottom",
                                              "CenterTop",   "CenterCenter", "CenterBottom",
                                              "RightTop",    "RightCenter",  "RightBottom"};
// Paired by index with the names above, so the two lists must keep the same length and order.
const std::vector<int> kAlignmentValues = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<std::string> kDataTypes = {"Short",  "Long",    "Long8",   "Single", "Double",
                                             "Currency", "Decimal", "String", "StringC", "StringW",
                                             "Date",   "Boolean", "Variant", "Unknown"};
// These numbers, not the list indexes, are what a column stores: "Long8" is the third name but
// stands for 20. A name added above needs its number at the same place here.
const std::vector<int> kDataTypeValues = {2, 3, 20, 4, 5, 6, 14, 8, 30, 31, 7, 11, 12, 13};

// The number a text starts with, a point as decimal separator ("1500 px" is
// 1500, "x" is 0); a number beyond a column's width becomes the largest one.
double LeadingNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t end = i;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end < text.size() && text[end] == '.') ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // The cut-out text holds at most a sign, digits and one point, so strtod sees no exponent or
    // hexadecimal form: "1e3" gives 1. A text without digits gives 0.
    const double value = std::strtod(text.substr(i, end - i).c_str(), nullptr);
    // Keeps the value within 32 bits, so that the conversion to long in ValidateBox stays defined
    // where long is that small.
    return std::fmax(-2147483648.0, std::fmin(2147483647.0, value));
}

}  // namespace

ppgColumns::ppgColumns(QWidget* parent) : QDialog(parent)
{
    setObjectName("ppgColumns");
    setWindowTitle("Columns");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The order matters, as Initialize fills the combo boxes that BuildPage creates. Their signals
    // are connected by then, but ListValueClick ignores them while there is no current column.
    BuildPage();
    Initialize();
    Guard guard("ppgColumns.Form_Load");
    guard.Run([&] {
        std::string entry;
        if (clsINI* settings = Global::Settings()) settings->ReadPosition(*this, entry);
    });
}

ppgColumns::~ppgColumns()
{
    Guard guard("ppgColumns.Form_Unload");
    guard.Run([&] {
        std::string entry;
        if (clsINI* settings = Global::Settings()) settings->WritePosition(*this, entry);
    });
}

// ---- the page's controls ---------------------------------------------------------------------

void ppgColumns::BuildPage()
{
    auto* page = new QWidget;
    page->setObjectName("page");
    page->setFixedSize(5880 / kTwipsPerPixel, 3450 / kTwipsPerPixel);
    tlbColumns_ = new QToolBar(page);
    tlbColumns_->setObjectName("tlbColumns");
    tlbColumns_->setGeometry(Twips(30, 30, 1710, 330));
    tlbColumns_->setIconSize(QSize(16, 16));
    const std::pair<const char*, QStyle::StandardPixmap> buttons[] = {{"NEW", QStyle::SP_FileIcon},
                                                                      {"DELETE", QStyle::SP_TrashIcon},
                                                                      {"UP", QStyle::SP_ArrowUp},
                                                                      {"DOWN", QStyle::SP_ArrowDown}};
    for (const auto& [key, icon] : buttons) {
        QAction* action = tlbColumns_->addAction(style()->standardIcon(icon), key);
        // The key serves three ends: the text of the action, the name under which SelectionChanged
        // and EnableMoves find it, and the command ToolClick receives.
        action->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, name = std::string(key)] { ToolClick(name); });
    }
    lstColumns_ = new QListWidget(page);
    lstColumns_->setObjectName("lstColumns");
    lstColumns_->setGeometry(Twips(60, 375, 2205, 2985));
    // This also fires when code changes the row. AddColumn and DeleteColumn rely on that to show
    // the new selection; where it would come too early, a QSignalBlocker holds it back.
    connect(lstColumns_, &QListWidget::currentRowChanged, this, [this] { ListClick(); });
    BuildEditors(*page);
    BuildChecks(*page);

    auto* cmdOk = new QPushButton("&Ok");
    cmdOk->setObjectName("cmdOk");
    // Push buttons in a QDialog are auto-default, so Enter in an editor would press one of them.
    // This is switched off for all three buttons.
    cmdOk->setAutoDefault(false);
    auto* cmdCancel = new QPushButton("&Annuleren");
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    auto* cmdApply = new QPushButton("&Toepassen");
    cmdApply->setObjectName("cmdApply");
    cmdApply->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (changed_) ApplyChanges();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { ApplyChanges(); });
    // Connected to the signal and not to the button, because Escape and the close button of the
    // window reject the dialog too. After an apply without further edits changed_ is false and
    // PutBack does nothing.
    connect(this, &QDialog::rejected, this, [this] { PutBack(); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOk);
    row->addWidget(cmdCancel);
    row->addWidget(cmdApply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page);
    layout->addLayout(row);
}

// The index is both the slot in txtColumns_ and the case that ValidateBox chooses. Change only
// marks the dialog as edited; the text itself reaches the column through ValidateText.
QebCntrl::TextCntrl* ppgColumns::AddTextBox(QWidget& page, int index, const char* caption, int y, int width)
{
    auto* label = new QLabel(caption, &page);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(Twips(2430, y, 825, 285));
    auto* box = new QebCntrl::TextCntrl(&page);
    box->setObjectName(QString("txtColumns%1").arg(index));
    box->setGeometry(Twips(3330, y, width, 285));
    box->SetBackColor(QebCntrl::TextCntrlBase::clWindowBackground);
    label->setBuddy(box);
    connect(box, &QebCntrl::TextCntrlBase::Change, this, [this](std::string&, std::string&) { MarkChanged(); });
    connect(box, &QebCntrl::TextCntrlBase::ValidateText, this,
            [this, index](std::string& now, std::string&, bool& cancel) { ValidateBox(index, now, cancel); });
    txtColumns_[index] = box;
    return box;
}

void ppgColumns::BuildEditors(QWidget& page)
{
    AddTextBox(page, 1, "Caption :", 360, 2475);
    AddTextBox(page, 2, "Datafield :", 690, 2475);
    QebCntrl::TextCntrl* width = AddTextBox(page, 4, "Width :", 1080, 1245);
    width->SetDataType(QebCntrl::dtLong);
    width->SetMax(10000);
    width->SetText("0");
    AddTextBox(page, 5, "Format :", 1380, 2475);
    // Holds the addresses of the member pointers, so that the loop can create each combo box
    // directly in its field.
    const std::pair<QComboBox**, std::pair<const char*, int>> lists[] = {
        {&lstDataType_, {"Datatype :", 1680}}, {&lstAlignment_, {"Alignment :", 2070}}};
    for (const auto& [list, place] : lists) {
        auto* label = new QLabel(place.first, &page);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(Twips(2430, place.second, 825, 315));
        *list = new QComboBox(&page);
        label->setBuddy(*list);
    }
    lstDataType_->setObjectName("lstDataType");
    lstDataType_->setGeometry(Twips(3330, 1680, 2475, 315));
    lstAlignment_->setObjectName("lstAlignment");
    lstAlignment_->setGeometry(Twips(3330, 2070, 1275, 315));
    connect(lstDataType_, &QComboBox::currentIndexChanged, this,
            [this] { ListValueClick(*lstDataType_, &clsColumn::ColDataType); });
    connect(lstAlignment_, &QComboBox::currentIndexChanged, this,
            [this] { ListValueClick(*lstAlignment_, &clsColumn::ColAlignment); });
}

void ppgColumns::BuildChecks(QWidget& page)
{
    struct Check {
        QCheckBox** box;
        const char* name;
        const char* caption;
        int x, y;
        // The flag of clsColumn that the box shows and sets; it lets a single handler, CheckClick,
        // serve all the boxes.
        bool clsColumn::*field;
    };
    const Check checks[] = {{&chkEditeable_, "chkEditeable", "Editeable :", 3330, 2535, &clsColumn::Editeable},
                            {&chkHidden_, "chkHidden", "Hidden :", 3330, 2850, &clsColumn::Hidden},
                            {&chkButton_, "chkButton", "Button :", 4800, 2520, &clsColumn::Button},
                            {&chkHyperlink_, "chkHyperlink", "Hyperlink :", 4800, 2835, &clsColumn::Hyperlink},
                            {&chkCheckbox_, "chkCheckbox", "Checkbox :", 4800, 3150, &clsColumn::Checkbox}};
    for (const Check& check : checks) {
        auto* label = new QLabel(check.caption, &page);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Puts the label 900 twips left of its box in either column: 3330 goes with 2430 and 4800
        // with 3900.
        label->setGeometry(Twips(check.x == 3330 ? 2430 : 3900, check.y, 825, 255));
        auto* box = new QCheckBox(&page);
        box->setObjectName(check.name);
        box->setGeometry(Twips(check.x, check.y, 255, 255));
        label->setBuddy(box);
        *check.box = box;
        // The box and the field are captured by value, since the table they come from is gone when
        // this function returns.
        connect(box, &QCheckBox::toggled, this, [this, box, field = check.field] { CheckClick(*box, field); });
    }
}

void ppgColumns::Initialize()
{
    Utils::FillListBox(*lstAlignment_, kAlignments, kAlignmentValues);
    Utils::FillListBox(*lstDataType_, kDataTypes, kDataTypeValues);
    // A combo box selects its first item as soon as it is filled; -1 shows that nothing has been
    // chosen yet.
    lstAlignment_->setCurrentIndex(-1);
    lstDataType_->setCurrentIndex(-1);
}

// ---- the grid's definitions ------------------------------------------------------------------

void ppgColumns::SelectionChanged(const std::vector<Grid*>& selected)
{
    current_ = nullptr;
    definitions_ = nullptr;
    selected_.clear();
    saved_.clear();
    {
        const QSignalBlocker quiet(lstColumns_);
        lstColumns_->clear();
    }
    // Held as QPointer, so a grid destroyed while the dialog is open reads as null and
    // ApplyChanges stops there.
    for (Grid* grid : selected) selected_.emplace_back(grid);
    if (selected.size() == 1 && selected.front()) {
        definitions_ = selected.front()->ColumnsPtr();
        // Must come before RefreshList, which renumbers positions and fills the editors, whose
        // signals write into the columns. A later snapshot would hold those effects as well.
        Remember();
        RefreshList();
    }
    // Only NEW and DELETE are set here; UP and DOWN depend on the selected column and are left to
    // EnableMoves.
    tlbColumns_->findChild<QAction*>("NEW")->setEnabled(definitions_ != nullptr);
    tlbColumns_->findChild<QAction*>("DELETE")->setEnabled(definitions_ != nullptr);
}

void ppgColumns::ApplyChanges()
{
    if (selected_.empty() || !selected_.front() || !definitions_) return;
    selected_.front()->SetColumns(definitions_);
    changed_ = false;
    // Takes a new snapshot, so that cancelling later edits does not undo what the grid has already
    // been given.
    Remember();
}

// What Annuleren goes back to: the listed columns, in their order, with
// their values, and whether they counted as changed.
void ppgColumns::Remember()
{
    saved_.clear();
    if (!definitions_) return;
    // Keeps the shared column next to a copy of its values. PutBack can then restore the same
    // object, and a column deleted in the meantime stays alive here.
    for (const auto& column : definitions_->NewEnum()) saved_.push_back({column, *column});
    savedChanged_ = definitions_->ColumnChanged;
}

void ppgColumns::PutBack()
{
    if (!definitions_ || !changed_) return;
    // Emptying first drops the columns added since the snapshot; the loop then brings back the
    // deleted ones too. Each column gets its old values before it is inserted, so that it goes in
    // with its saved DataField and Position.
    definitions_->Clear();
    for (const Saved& saved : saved_) {
        *saved.column = saved.values;
        definitions_->Insert(saved.column);
    }
    // Set last, so that the saved mark stands whatever Clear and Insert did to it.
    definitions_->ColumnChanged = savedChanged_;
    changed_ = false;
}

// ---- the column list -------------------------------------------------------------------------

// Positions follow the list order; the current column stays selected.
void ppgColumns::RefreshList()
{
    {
        const QSignalBlocker quiet(lstColumns_);
        lstColumns_->clear();
    }
    if (!definitions_) return;
    // Row 0 is the fallback, so the first column is selected when there is no current column or
    // its key is not found.
    int remembered = 0;
    for (long index = 1; index <= definitions_->Count(); ++index) {
        auto definition = definitions_->Item(index);
        lstColumns_->addItem(QString::fromStdString(definition->Caption));
        // Closes gaps in the numbering: positions 1, 2 and 5 become 1, 2 and 3.
        definition->Position = index;
        if (current_ && current_->DataField == definition->DataField) remembered = lstColumns_->count() - 1;
    }
    {
        const QSignalBlocker quiet(lstColumns_);
        // In an empty list 0 is not below the count, so the row becomes -1 and ListClick shows
        // nothing.
        lstColumns_->setCurrentRow(remembered < lstColumns_->count() ? remembered : -1);
    }
    // Shown as a click would, also when the same row is selected again.
    ListClick();
}

// ShowColumn has to run first, because it sets the current_ on which EnableMoves bases the
// buttons.
void ppgColumns::ListClick()
{
    ShowColumn();
    EnableMoves();
}

// The editors report what they are given as edits, as a user's would be:
// the values shown go back into the column they came from.
void ppgColumns::ShowColumn()
{
    const int row = lstColumns_->currentRow();
    if (row < 0 || !definitions_) return;
    // Has to be switched before any editor is filled. The editors' handlers write into current_,
    // so otherwise the new column's values would end up in the previous one.
    current_ = definitions_->Item(long(row) + 1);
    if (!current_) return;
    txtColumns_[1]->SetText(current_->Caption);
    txtColumns_[2]->SetText(current_->DataField);
    txtColumns_[4]->SetText(std::to_string(current_->Width));
    txtColumns_[5]->SetText(current_->ColFormat);
    const auto alignment = current_->ColAlignment;
    const auto dataType = current_->ColDataType;
    // Should the index be -1, the box shows no choice and ListValueClick writes nothing, so the
    // column keeps its number.
    lstAlignment_->setCurrentIndex(Utils::FindItemData(*lstAlignment_, alignment, Utils::idmData));
    lstDataType_->setCurrentIndex(Utils::FindItemData(*lstDataType_, dataType, Utils::idmData));
    const auto column = current_;
    chkHidden_->setChecked(column->Hidden);
    chkHyperlink_->setChecked(column->Hyperlink);
    chkEditeable_->setChecked(column->Editeable);
    chkButton_->setChecked(column->Button);
    chkCheckbox_->setChecked(column->Checkbox);
}

// Without a current column the buttons stay as they were.
void ppgColumns::EnableMoves()
{
    if (!current_ || !definitions_) return;
    // Of three columns, the first can only go down, the third only up and the second both ways.
    tlbColumns_->findChild<QAction*>("UP")->setEnabled(current_->Position >= 2);
    tlbColumns_->findChild<QAction*>("DOWN")->setEnabled(current_->Position < definitions_->Count());
}

// ---- edits -----------------------------------------------------------------------------------

void ppgColumns::CheckClick(QCheckBox& box, bool clsColumn::*field)
{
    if (current_) (*current_).*field = box.isChecked();
    MarkChanged();
}

void ppgColumns::ListValueClick(QComboBox& list, long clsColumn::*field)
{
    // Index -1 means no choice, as after Initialize. It neither changes the column nor counts as
    // an edit.
    if (list.currentIndex() < 0 || !current_) return;
    (*current_).*field = list.currentData(Utils::ItemDataRole).toInt();
    MarkChanged();
}

void ppgColumns::ValidateBox(int index, const std::string& text, bool& cancel)
{
    if (current_ && definitions_) {
        switch (index) {
        case 1:
            current_->Caption = text;
            // Positions count from 1 and list rows from 0, so the column at position 3 has its
            // text in row 2.
            if (auto* item = lstColumns_->item(int(current_->Position) - 1))
                item->setText(QString::fromStdString(text));
            break;
        case 2: RenameColumn(text, cancel); break;
        // Rounds to a whole number, with halves going to the even side in the default rounding
        // mode: "12.5" gives 12 and "13.5" gives 14.
        case 4: current_->Width = long(std::nearbyint(LeadingNumber(text))); break;
        case 5: current_->ColFormat = text; break;
        default: break;
        }
    }
    MarkChanged();
}

// The column keeps its place and its settings under the new key; a key of
// another column is refused.
void ppgColumns::RenameColumn(const std::string& key, bool& cancel)
{
    auto holder = definitions_->Item(key);
    // Finding the current column itself is no conflict. That happens when the key is unchanged,
    // for instance when ShowColumn has just filled the box.
    if (holder && holder != current_) {
        ui::MsgBox("Key already exists in collection!", ui::vbOKOnly + ui::vbCritical);
        cancel = true;
        return;
    }
    // Read before the removal, which may renumber. current_ keeps the column alive while it is out
    // of the collection.
    const long position = current_->Position;
    definitions_->Remove(current_->DataField);
    // Frees the old place by moving up every column at or after it. When column 2 of 4 is renamed,
    // the former third and fourth both end above 2, so the sort below puts the renamed one back
    // between the first and the third.
    for (const auto& column : definitions_->NewEnum())
        if (column->Position >= position) ++column->Position;
    current_->DataField = key;
    current_->Position = position;
    definitions_->Insert(current_);
    // Restores the rule that Item(r + 1) belongs to list row r. The list needs no refresh, as it
    // shows captions and the order is the same.
    definitions_->SortByPosition();
}

// ---- the tool bar ----------------------------------------------------------------------------

void ppgColumns::ToolClick(const std::string& key)
{
    if (definitions_) {
        const int row = lstColumns_->currentRow();
        if (key == "NEW")
            AddColumn();
        else if (key == "DELETE")
            DeleteColumn();
        else if (key == "UP" && row > 0)
            MoveColumn(row, row - 1);
        else if (key == "DOWN" && row >= 0 && row < lstColumns_->count() - 1)
            MoveColumn(row, row + 1);
    }
    MarkChanged();
}

// "Col" and the next number; a name that a column has already takes the
// number after it, so the new column is always listed.
void ppgColumns::AddColumn()
{
    // With the two columns Col1 and Col3 the first try is "Col3", which is taken, so the new
    // column becomes "Col4".
    long number = definitions_->Count() + 1;
    std::string name = "Col" + std::to_string(number);
    while (definitions_->Item(name)) name = "Col" + std::to_string(++number);
    definitions_->add(name, name);
    lstColumns_->addItem(QString::fromStdString(name));
    // Selecting the new row fires currentRowChanged, which makes the column current and loads it
    // into the editors.
    lstColumns_->setCurrentRow(lstColumns_->count() - 1);
}

void ppgColumns::DeleteColumn()
{
    const int row = lstColumns_->currentRow();
    if (row < 0) return;
    definitions_->Remove(long(row) + 1);
    {
        // Taking the item out moves the current row, so the signal is held back. Row -1 then
        // guarantees that the selection below is a change: after deleting the last of three rows,
        // Qt may already stand on row 1, and selecting row 1 again would leave the deleted column
        // in the editors.
        const QSignalBlocker quiet(lstColumns_);
        delete lstColumns_->takeItem(row);
        lstColumns_->setCurrentRow(-1);
    }
    if (lstColumns_->count() == 0) {
        // With nothing left to show, this keeps later editor signals from writing into the deleted
        // column.
        current_ = nullptr;
        return;
    }
    lstColumns_->setCurrentRow(lstColumns_->count() - 1);
}

// Swaps the positions of the selected column (list index `from`) and its
// neighbour at `to`.
void ppgColumns::MoveColumn(int from, int to)
{
    // Both columns are looked up by index in the old order, so the sort has to wait until both
    // positions are set. Moving row 2 up gives Item(2) position 3 and Item(3) position 2.
    definitions_->Item(long(to) + 1)->Position = from + 1;
    definitions_->Item(long(from) + 1)->Position = to + 1;
    definitions_->SortByPosition();
    // Finds the moved column again by the DataField of current_, so the selection travels with it
    // and the UP and DOWN buttons are set for its new place.
    RefreshList();
}
