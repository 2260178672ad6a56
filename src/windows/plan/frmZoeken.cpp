// The find and select-special window. Rows are tested from the one after the
// start row, downward and round to the first data row, until the pass comes
// back to its start; the header row is never tested.
#include "windows/plan/frmZoeken.h"

#include "QebCntrl/NumberText.h"
#include "QebCntrl/TextCntrl.h"
#include "QebFunc/Twips.h"
#include "QebFunc/UtilsLists.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "grid/Grid.h"
#include "model/clsBegrotingen.h"
#include "plan/PlanWindow.h"
#include "plan/clsPlan.h"
#include "platform/ReleaseAfterEvent.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Twips::ToPixels;

namespace NT = QebCntrl::NumberText;

// One flag for the whole program rather than one per window, so the static ZoekenLoaded can answer
// without an instance. Load sets it last, and Unload clears it on both of its paths.
bool zoekenLoaded = false;

constexpr std::int32_t kFoundColour = 255;  // pure red: the row found stands out
const char* const kAllLevels = "< Alle niveau's >";

// Null when there is no active plan or when it is not a clsPlan. ResetStart, RowLevel and
// FillLevels each test for that and have their own way on.
clsPlan* ActivePlanDocument() { return dynamic_cast<clsPlan*>(Begrotingen().ActivePlan().get()); }

QString Trimmed(const ado::Variant& value) { return QString::fromStdString(value.ToText()).trimmed(); }

}  // namespace

// Event filter on the form, and a child of it. A key press reaches it only after the focused
// control has left the key unhandled and Qt has passed it up to the form.
class frmZoeken::FormEvents : public QObject {
public:
    FormEvents(QObject* parent, frmZoeken& window) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Unload saves the position and settings while the controls can still be read. Returning
        // false then lets Qt carry on with the close.
        if (event->type() == QEvent::Close) {
            window_.Unload();
            return false;
        }
        // Qt asks with a ShortcutOverride before it fires a shortcut. Accepting it makes F1 arrive
        // as an ordinary key press, which the branch further down turns into ShowHelp.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            // F1 here is this window's help, not the Help menu's start page.
            event->accept();
            return true;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            window_.Unload();
            return true;
        }
        if (key == Qt::Key_F1) {
            window_.ShowHelp();
            return true;
        }
        // Enter runs the search, as the window's default button, unless the
        // Close button has the keyboard.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (QApplication::focusWidget() == window_.cmdCancel_ ? window_.cmdCancel_ : window_.cmdOK_)->click();
            return true;
        }
        return false;
    }

private:
    frmZoeken& window_;
};

void frmZoeken::ShowHelp()
{
    PassOver([&] { Global::HelpFile().Help(form_, "3.4 Zoeken en selecteren"); });
}

frmZoeken::frmZoeken()
{
    // The order matters: Load fills and reads the controls that BuildForm creates.
    BuildForm();
    Load();
}

frmZoeken::~frmZoeken()
{
    // Unload still reads the check box and the level list, so it runs while the form exists. The
    // lifetime, context of the slots that capture this window, ends before the form is handed over
    // for release.
    if (!unloaded_) Unload();
    lifetime_.End();
    platform::ReleaseWidgetAfterEvent(form_);
}

Grid* frmZoeken::ActiveGrid() const { return grid_; }

bool frmZoeken::ZoekenLoaded() { return zoekenLoaded; }

// --- the form ----------------------------------------------------------------

void frmZoeken::BuildForm()
{
    form_ = new QWidget(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    form_->setObjectName("frmZoeken");
    form_->setWindowTitle("Zoeken");
    form_->installEventFilter(new FormEvents(form_, *this));
    auto* layout = new QGridLayout(form_);

    layout->addWidget(new QLabel("In de kolom ", form_), 0, 0);
    lstColumn_ = new QComboBox(form_);
    lstColumn_->setObjectName("lstColumn");
    layout->addWidget(lstColumn_, 0, 1, 1, 2);
    // The item data is the grid's column number, not the list position: entry 0 stands for column
    // 1. Qt emits activated only for a choice by the user, so GetColumn setting the current index
    // does not come back here.
    QObject::connect(lstColumn_, &QComboBox::activated, lifetime_.Context(), [this](int index) {
        if (busy_) return;
        Guard guard("frmZoeken.GetColumn");
        guard.Run([&] { GetColumn(lstColumn_->itemData(index, Utils::ItemDataRole).toInt()); });
    });

    BuildInputs();
    // The three input frames share one layout cell. GetColumn hides them all and shows the one
    // that suits the column.
    for (QWidget* frame : fraZoeken_) layout->addWidget(frame, 1, 0, 1, 3);

    layout->addWidget(new QLabel("In niveau", form_), 2, 0);
    lstNiveau_ = new QComboBox(form_);
    lstNiveau_->setObjectName("lstNiveau");
    layout->addWidget(lstNiveau_, 2, 1, 1, 2);
    chkOpen_ = new QCheckBox("Alleen in &opengeklapte structuur", form_);
    chkOpen_->setObjectName("chkOpen");
    layout->addWidget(chkOpen_, 3, 0, 1, 2);
    chkSelectie_ = new QCheckBox("Zoeken in s&electie", form_);
    chkSelectie_->setObjectName("chkSelectie");
    layout->addWidget(chkSelectie_, 4, 0, 1, 2);
    // With the box on, positions count entries of remembered_ instead of grid rows, so an old row
    // number would mean nothing. From 1, a selection of three is tested in the order 2, 3, 1.
    QObject::connect(chkSelectie_, &QCheckBox::toggled, lifetime_.Context(), [this](bool on) {
        if (on) startRow_ = position_ = 1;
    });

    cmdOK_ = new QPushButton("&Zoeken", form_);
    cmdOK_->setObjectName("cmdOK");
    // Enter works through FormEvents: the form is a plain QWidget, and Qt presses a default button
    // by itself only in a QDialog.
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("&Sluiten", form_);
    cmdCancel_->setObjectName("cmdCancel");
    layout->addWidget(cmdOK_, 3, 2);
    layout->addWidget(cmdCancel_, 4, 2);
    QObject::connect(cmdOK_, &QPushButton::clicked, lifetime_.Context(), [this] { cmdOk_Click(); });
    QObject::connect(cmdCancel_, &QPushButton::clicked, lifetime_.Context(), [this] {
        Guard guard("frmZoeken.cmdCancel_Click");
        guard.Run([&] { Unload(); });
    });
    // The sizes are in twips, 1440 to the inch: at 96 dots per inch this comes to 342 by 174
    // pixels.
    form_->resize(ToPixels(5130), ToPixels(2610));
}

void frmZoeken::BuildInputs()
{
    // The captions stand in the order of eKind, because the frames are indexed by that value
    // everywhere else.
    const char* captions[3] = {"Naar getallen", "Naar de tekst", "Naar de tekst"};
    for (int i = 0; i < 3; ++i) {
        fraZoeken_[i] = new QWidget(form_);
        fraZoeken_[i]->setObjectName(QString("fraZoeken%1").arg(i));
        auto* row = new QHBoxLayout(fraZoeken_[i]);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(captions[i], fraZoeken_[i]));
        fraZoeken_[i]->hide();
    }
    // The cast holds because the loop above gave each frame a QHBoxLayout.
    auto* numbers = static_cast<QHBoxLayout*>(fraZoeken_[skNumber]->layout());
    lstGetal_ = new QComboBox(fraZoeken_[skNumber]);
    lstGetal_->setObjectName("lstGetal");
    numbers->addWidget(lstGetal_);
    labTM_ = new QLabel("t/m", fraZoeken_[skNumber]);
    for (int i = 0; i < 2; ++i) {
        txtNumber_[i] = new QebCntrl::TextCntrl(fraZoeken_[skNumber]);
        txtNumber_[i]->setObjectName(QString("txtNumber%1").arg(i));
        txtNumber_[i]->SetDataType(QebCntrl::dtFloat);
        txtNumber_[i]->SetMin(-1e16);
        txtNumber_[i]->SetMax(1e16);
        txtNumber_[i]->SetText("0");
        numbers->addWidget(txtNumber_[i]);
        // Added between the two boxes so that the row reads low bound, t/m, high bound.
        if (i == 0) numbers->addWidget(labTM_);
        QObject::connect(txtNumber_[i], &QebCntrl::TextCntrlBase::Change, lifetime_.Context(),
                         [this, i](std::string&, std::string&) {
                             if (txtNumber_[i]->Changed()) PassOver([&] { ResetStart(); });
                         });
    }
    // Connected after the number boxes and the t/m label exist, since lstGetal_Click uses them.
    // This signal also fires for changes made in code, so filling the list in Load can already
    // trigger it.
    QObject::connect(lstGetal_, &QComboBox::currentIndexChanged, lifetime_.Context(),
                     [this](int) { lstGetal_Click(); });

    txtText_ = new QebCntrl::TextCntrl(fraZoeken_[skText]);
    txtText_->setObjectName("txtText");
    txtText_->SetMax(255);
    fraZoeken_[skText]->layout()->addWidget(txtText_);
    QObject::connect(txtText_, &QebCntrl::TextCntrlBase::ValidateText, lifetime_.Context(),
                     [this](std::string&, std::string&, bool&) { PassOver([&] { ResetStart(); }); });

    lstZoeken_ = new QComboBox(fraZoeken_[skList]);
    lstZoeken_->setObjectName("lstZoeken");
    // Editable, so part of an entry can be typed as well: MatchRow takes the current text and
    // looks for it anywhere in the cell.
    lstZoeken_->setEditable(true);
    fraZoeken_[skList]->layout()->addWidget(lstZoeken_);
    QObject::connect(lstZoeken_, &QComboBox::activated, lifetime_.Context(),
                     [this](int) { PassOver([&] { ResetStart(); }); });
}

void frmZoeken::Load()
{
    Guard guard("frmZoeken.Form_Load");
    guard.Run([&] {
        if (clsINI* settings = Global::Settings()) {
            std::string entry;
            settings->ReadPosition(*form_, entry);
        }
    });
    guard.Run([&] {
        // The data values 0 to 5 are the comparison codes that lstGetal_Click and MatchRow read.
        // Tussen is 5, and "=" is 0, which falls to MatchRow's default branch. A change in the
        // order or numbers has to be made in all three places.
        Utils::FillListBox(*lstGetal_, {"=", ">", ">=", "<", "<=", "Tussen"}, {0, 1, 2, 3, 4, 5});
        lstGetal_->setCurrentIndex(1);
        lstGetal_Click();
    });
    guard.Run([&] {
        clsINI* settings = Global::Settings();
        chkOpen_->setChecked(settings ? settings->Variable(kSettingsUser, "Zoeken", "Opengeklapt", true).ToBool()
                                      : true);
        // This is a position in the level list, not a level number. The list is still empty here,
        // so the value waits until FillLevels can apply it.
        storedLevel_ = settings ? int(settings->Variable(kSettingsUser, "Zoeken", "Niveau", 0L).ToLong()) : 0;
    });
    remembered_.clear();
    zoekenLoaded = true;
}

void frmZoeken::Show(QWidget& owner)
{
    // The flags are passed along because setParent without them would turn the tool window into a
    // plain child widget. Setting a parent also hides the form, so show has to follow. From here
    // on the owner deletes the form with itself, which is why form_ is a QPointer.
    if (form_->parentWidget() != &owner) {
        const Qt::WindowFlags flags = form_->windowFlags();
        form_->setParent(&owner, flags);
    }
    form_->show();
    form_->raise();
}

void frmZoeken::TakeKeyboard()
{
    form_->activateWindow();
    form_->raise();
    // Without a column there is nothing to type yet: the column comes first.
    if (lstColumn_->currentIndex() < 0) lstColumn_->setFocus(Qt::OtherFocusReason);
    else if (kind_ == skNumber) txtNumber_[0]->setFocus(Qt::OtherFocusReason);
    else if (kind_ == skList) lstZoeken_->setFocus(Qt::OtherFocusReason);
    else txtText_->setFocus(Qt::OtherFocusReason);
}

void frmZoeken::Unload()
{
    if (unloaded_) return;
    // Set before the work starts, so that the Close button, Escape, the close event and the
    // destructor can each call Unload and only the first call does anything.
    unloaded_ = true;
    // The check box and the level list are children of the form and are gone with it, so nothing
    // can be saved on this path.
    if (!form_) {  // the main window took the form with it
        zoekenLoaded = false;
        return;
    }
    Guard guard("frmZoeken.Form_Unload");
    clsINI* settings = Global::Settings();
    guard.Run([&] {
        if (!settings) return;
        std::string entry;
        settings->WritePosition(*form_, entry);
        settings->SetVariable(kSettingsUser, "Zoeken", "Opengeklapt", ado::Variant(chkOpen_->isChecked()));
        settings->SetVariable(kSettingsUser, "Zoeken", "Niveau", ado::Variant(long(lstNiveau_->currentIndex())));
    });
    // The grid's SelChange handler captures this window, so it must be taken off the grid before
    // the window goes.
    Detach();
    remembered_.clear();
    zoekenLoaded = false;
    if (form_) form_->hide();
}

void frmZoeken::SetCaption(const std::string& caption) { form_->setWindowTitle(QString::fromStdString(caption)); }

void frmZoeken::SetSelecteren(bool selecteren)
{
    selecteren_ = selecteren;
    AllLevelsItem(!selecteren);
    form_->setWindowTitle(selecteren ? "Selecteren speciaal" : "Zoeken");
    cmdOK_->setText(selecteren ? "Selecteren" : "Zoeken");
}

// The entry for every level heads the level list in find mode only: a
// special select always picks one level.
void frmZoeken::AllLevelsItem(bool present)
{
    // The entry is recognised by its text at the top of the list, so repeated calls neither add it
    // twice nor remove a real level.
    const bool first = lstNiveau_->count() > 0 && lstNiveau_->itemText(0) == kAllLevels;
    // The data 0 is what cmdOk_Click passes on as the level, and PassesFilters in find mode takes
    // 0 as no test on level.
    if (present && !first) lstNiveau_->insertItem(0, kAllLevels, 0);
    if (!present && first) lstNiveau_->removeItem(0);
}

void frmZoeken::lstGetal_Click()
{
    // Code 5 is Tussen, the one comparison that uses the second number.
    const bool between = lstGetal_->currentData(Utils::ItemDataRole).toInt() == 5;
    txtNumber_[1]->setVisible(between);
    labTM_->setVisible(between);
    PassOver([&] { ResetStart(); });
}

// --- attaching -------------------------------------------------------------

void frmZoeken::Detach()
{
    // grid_ becomes null by itself when the grid is destroyed, and then there is nothing left to
    // restore.
    if (!grid_) return;
    PassOver([&] { grid_->vsGrid().SetBackColorSel(savedBackColorSel_); });
    // Puts back the handler kept by SetActiveGrid, overwriting whatever is set on the grid at that
    // moment.
    grid_->On.SelChange = gridSelChange_;
    gridSelChange_ = nullptr;
    grid_ = nullptr;
}

void frmZoeken::SetActiveGrid(FrameGrid* frameGrid)
{
    // A null argument, or a frame grid that is not a Grid, gives null here, and the window then
    // lets go of its present grid.
    Grid* grid = dynamic_cast<Grid*>(frameGrid);
    try {
        // The old colour goes back first, even when the grid stays the same. Otherwise a second
        // call with that grid would save the search colour below as the grid's own, and Detach
        // could never restore the real one.
        if (grid_) grid_->vsGrid().SetBackColorSel(savedBackColorSel_);
        if (grid != grid_) {
            Detach();
            grid_ = grid;
            if (grid_) {
                gridSelChange_ = grid_->On.SelChange;
                // The grid's own handler runs first, so FollowGrid sees the grid after its normal
                // reaction to the move.
                grid_->On.SelChange = [this] {
                    if (gridSelChange_) gridSelChange_();
                    FollowGrid();
                };
                lstColumn_->clear();
                // Column 0 is left out. Row 0 holds the headers, and the column number goes along
                // as item data.
                for (long col = 1; col < grid_->Cols(); ++col)
                    lstColumn_->addItem(QString::fromStdString(grid_->vsGrid().Cell(0, 0, col).ToText()), int(col));
                GetColumn(grid_->Col());
            }
            FillLevels();
        }
        if (grid_) {
            savedBackColorSel_ = grid_->vsGrid().BackColorSel();
            grid_->vsGrid().SetBackColorSel(kFoundColour);
        }
    } catch (const std::exception&) {
        for (QWidget* frame : fraZoeken_) frame->hide();
    }
}

void frmZoeken::FillLevels()
{
    lstNiveau_->clear();
    // With the library active no levels are read, and the list holds just the entry for all
    // levels, in select mode too.
    const bool library = Begrotingen().BasisActive();
    if (clsPlan* plan = library ? nullptr : ActivePlanDocument()) {
        const std::string kinds = plan->ViewMode() == -3 ? "1, 5" : "1, 2, 3, 4";
        Utils::DataListbox(*plan->DataBase().Connection(), *lstNiveau_,
                           "SELECT nNiveau, sOmschrijving FROM Niveau WHERE (nType IN (" + kinds + ")) ORDER BY nNiveau",
                           "nNiveau", {"sOmschrijving"}, {});
    }
    if (library || !selecteren_) lstNiveau_->insertItem(0, kAllLevels, 0);
    // The stored position may no longer fit: 7 in a list of five falls back to the first entry. A
    // stored -1, from closing with no level chosen, passes this test and leaves none chosen, which
    // cmdOk_Click treats as level 0.
    if (storedLevel_ < lstNiveau_->count())
        lstNiveau_->setCurrentIndex(storedLevel_);
    else if (lstNiveau_->count() > 0)
        lstNiveau_->setCurrentIndex(0);
}

// --- following the grid ------------------------------------------------------

void frmZoeken::GetColumn(long col)
{
    // Keeps the column list's slot and FollowGrid from acting while the controls are being
    // switched over.
    busy_ = true;
    kind_ = skText;
    for (QWidget* frame : fraZoeken_) frame->hide();
    // A column the list does not offer (the tree column) chooses none.
    if (!grid_ || col < grid_->FixedCols() || col >= grid_->Cols()) lstColumn_->setCurrentIndex(-1);
    if (grid_ && col >= grid_->FixedCols() && col < grid_->Cols()) {
        const QString header = QString::fromStdString(grid_->vsGrid().Cell(0, 0, col).ToText());
        lstColumn_->setCurrentIndex(lstColumn_->findText(header));
        // A column with a combo list is searched as a list whatever its data type. The type is
        // looked at only when there is no list.
        const QString list = QString::fromStdString(grid_->vsGrid().ColComboList(col));
        if (!list.isEmpty()) {
            kind_ = skList;
            lstZoeken_->clear();
            // Each part is one choice, of which only the readable text is kept: "#3;Beton\tB"
            // becomes "Beton", while a part without a semicolon is taken whole.
            for (const QString& part : list.split('|', Qt::SkipEmptyParts)) {
                QString text = part;
                if (const qsizetype semicolon = part.indexOf(';'); semicolon >= 0) {
                    text = part.mid(semicolon + 1);
                    if (const qsizetype tab = text.indexOf('\t'); tab >= 0) text.truncate(tab);
                }
                lstZoeken_->addItem(text);
            }
        } else {
            switch (grid_->vsGrid().ColDataType(col)) {
            case 2: case 3: case 4: case 5: case 6: case 14: case 20:
                kind_ = skNumber;
                break;
            default:
                break;
            }
        }
        fraZoeken_[kind_]->show();
    }
    busy_ = false;
}

void frmZoeken::FollowGrid()
{
    // busy_ is set during a search, so the row and column moves made by ShowHit are not mistaken
    // for moves by the user, which would restart the pass.
    if (busy_ || !grid_) return;
    Guard guard("frmZoeken.mvsGrid_SelChange");
    guard.Run([&] {
        // With the mouse over column 0, or over no column, the chosen column and the start row
        // stay as they are.
        if (grid_->vsGrid().MouseCol() <= 0) return;
        GetColumn(grid_->Col());
        // Only a move in the grid that has the keyboard starts a new pass; otherwise just the
        // column follows.
        if (grid_->Focussed()) ResetStart();
    });
}

// A new pass starts at the active plan's current element row, whichever grid
// is searched: the years grid keeps in step with it.
void frmZoeken::ResetStart()
{
    clsPlan* plan = ActivePlanDocument();
    PlanWindow* window = plan ? plan->PlanWindow() : nullptr;
    // Without a plan window the old start and position remain in force.
    if (!window) return;
    startRow_ = window->PlanGridRow();
    // NextRow steps before it returns, so with both values equal the start row itself is tested
    // last.
    position_ = startRow_;
}

// --- searching -------------------------------------------------------------

long frmZoeken::NextRow()
{
    if (chkSelectie_->isChecked()) {
        // In a selection the position is a 1-based index into remembered_, going round after the
        // last entry, and the row comes from that entry. An empty selection returns 0, which ends
        // the caller's loop.
        position_ = position_ < long(remembered_.size()) ? position_ + 1 : 1;
        if (remembered_.empty()) return 0;
        return remembered_[std::size_t(position_ - 1)].second;
    }
    if (grid_->Rows() <= 1) return 0;
    // Rows() counts the header too: with Rows() at 5 the positions run from 1 to 4, and after 4
    // comes 1.
    position_ = position_ < grid_->Rows() - 1 ? position_ + 1 : 1;
    return position_;
}

bool frmZoeken::MatchRow(long row, long col) const
{
    const flex::FlexGrid& inner = grid_->vsGrid();
    if (kind_ == skNumber) {
        const auto number = NT::ReadDouble(QString::fromStdString(inner.Cell(0, row, col).ToText()));
        // A cell that does not read as a number, an empty one included, meets no comparison, not
        // even "<".
        if (!number) return false;
        const double low = txtNumber_[0]->Value();
        switch (lstGetal_->currentData(Utils::ItemDataRole).toInt()) {
        case 1: return *number > low;
        case 2: return *number >= low;
        case 3: return *number < low;
        case 4: return *number <= low;
        // Both bounds count as inside: 10 t/m 20 finds 10 and 20. With the bounds reversed nothing
        // matches.
        case 5: return *number >= low && *number <= txtNumber_[1]->Value();
        default: return *number == low;
        }
    }
    const int setting = kind_ == skList ? 19 : 0;
    const QString cell = Trimmed(inner.Cell(setting, row, col));
    const QString sought = (kind_ == skList ? lstZoeken_->currentText() : QString::fromStdString(txtText_->Text()))
                               .trimmed();
    // An empty cell never matches. This test is needed because contains is true for an empty
    // search text, so searching for nothing finds every filled cell.
    if (cell.isEmpty()) return false;
    return cell.contains(sought, Qt::CaseInsensitive);
}

long frmZoeken::RowLevel(long row) const
{
    clsPlan* plan = ActivePlanDocument();
    // The outline level counts from 0 and the level numbers from 1, hence the added one.
    if (!plan || Begrotingen().BasisActive()) return grid_->RowOutlineLevel(row) + 1;
    long planRow = row;
    return plan->GetLevel(planRow);
}

bool frmZoeken::PassesFilters(long row, long level, bool exactLevel) const
{
    if (chkOpen_->isChecked() && grid_->RowHidden(row)) return false;
    // A special select compares the level as it stands, 0 included. Find skips the comparison for
    // 0: level 3 lets only rows of level 3 through, level 0 lets rows of every level through.
    if (exactLevel || level != 0) return RowLevel(row) == level;
    return true;
}

void frmZoeken::RememberSelection()
{
    // A copy is needed because SelectSpecial clears the grid's selection before it walks through
    // the rows.
    remembered_.clear();
    for (const auto& selection : grid_->Selections().NewEnum())
        remembered_.emplace_back(selection->Key(), selection->Row());
    // A start beyond the list would never be met: start 8 with three rows selected becomes 1, so
    // the pass can end there.
    if (long(remembered_.size()) < startRow_) startRow_ = 1;
    if (long(remembered_.size()) < position_) position_ = 1;
}

void frmZoeken::cmdOk_Click()
{
    if (!grid_) return;
    Guard guard("frmZoeken.cmdOk_Click");
    // Covers the whole search and any message shown in it. It is cleared after the guarded part,
    // so the early return for a missing column passes that line as well.
    busy_ = true;
    guard.Run([&] {
        const long level = lstNiveau_->currentIndex() < 0 ? 0 : lstNiveau_->currentData(Utils::ItemDataRole).toInt();
        if (chkSelectie_->isChecked()) RememberSelection();
        // From 0 the next step lands on row 1.
        if (position_ < 0) position_ = 0;
        const long col = lstColumn_->currentIndex() < 0 ? -1 : lstColumn_->currentData(Utils::ItemDataRole).toInt();
        if (col < 0) return;
        if (selecteren_)
            SelectSpecial(col, level);
        else
            Find(col, level);
    });
    busy_ = false;
}

// One pass tests every row once. The pass ends when the position comes back
// to the start row; a start that lies outside the rows (the grid lost rows
// since) is never met again, so a count of the rows tested ends it instead.
void frmZoeken::Find(long col, long level)
{
    const long rows = chkSelectie_->isChecked() ? long(remembered_.size()) : grid_->Rows() - 1;
    for (long tested = 0; tested < rows; ++tested) {
        const long row = NextRow();
        if (row < 1) break;
        // Worked out before the row is tested, so a hit on the start row is still shown and also
        // reported as the end of the pass. With five data rows and start 3 the order is 4, 5, 1,
        // 2, 3.
        const bool passEnded = position_ == startRow_;
        if (PassesFilters(row, level, false) && MatchRow(row, col)) {
            ShowHit(row, col, passEnded);
            return;
        }
        if (passEnded) break;
    }
    // After a miss the next press covers the same rows again from the same start.
    position_ = startRow_;
    Tell("Niet gevonden!");
}

// When a message closes, the window manager hands the keyboard to the main
// window before this window has it back, and a plan grid taking it there
// takes this window over: it goes back to the grid it searched (the
// library's overview among them), with the column chosen, each time it has
// the keyboard again within a second (the window manager and the program
// may hand it back and forth before it settles).
void frmZoeken::Tell(const std::string& text)
{
    // A QPointer, because the grid can be destroyed while the message is open or during the second
    // after it. The column is also noted beforehand, since another grid taking over changes the
    // list.
    const QPointer<Grid> searched = grid_;
    const long col = lstColumn_->currentIndex() < 0 ? -1 : lstColumn_->currentData(Utils::ItemDataRole).toInt();
    ui::MsgBox(text, ui::vbOKOnly + ui::vbInformation, kProgramTitle);
    const auto giveBack = [this, searched, col] {
        if (!searched || grid_ == searched) return;
        // SetActiveGrid chooses the grid's current column, so the column searched has to be set
        // again after it.
        SetActiveGrid(searched);
        if (col >= 0) GetColumn(col);
    };
    giveBack();
    // Drops the watch of an earlier message, so that two of them never pull the window towards
    // different grids.
    QObject::disconnect(backAfterMessage_);
    backAfterMessage_ = QObject::connect(qApp, &QApplication::focusChanged, lifetime_.Context(),
                                         [this, giveBack](QWidget*, QWidget* now) {
                                             if (now && form_ && now->window() == form_->window()) giveBack();
                                         });
    // The timer holds its own copy of the connection: an earlier message's timer running out ends
    // that message's watch and not a newer one.
    QTimer::singleShot(1000, lifetime_.Context(), [watch = backAfterMessage_] { QObject::disconnect(watch); });
}

void frmZoeken::ShowHit(long row, long col, bool passEnded)
{
    grid_->SetRow(row);
    // Walks up from parent to parent and opens the collapsed ones, until there is no parent row
    // left. Without this a hit inside a closed branch would stay out of sight.
    for (long parent = grid_->vsGrid().GetNodeRow(row, 1); parent >= 1;
         parent = grid_->vsGrid().GetNodeRow(parent, 1)) {
        if (grid_->IsCollapsed(parent) == 2) grid_->SetIsCollapsed(parent, 0);
    }
    // Scrolls only after the branches are open, when the row has its place on the screen.
    grid_->vsGrid().ShowCell(row, 0);
    grid_->SetCol(col);
    // The row found becomes the selection, as a special select would make
    // it: the current cell alone shows only by its frame, which a grid
    // without the keyboard does not draw, so the row would not stand out.
    grid_->Selections().Clear();
    grid_->Selections().add(ado::Variant(row));
    // Comes last because the message waits for an answer: the hit is already visible behind it.
    if (passEnded) Tell("Zoekactie voltooid!");
}

void frmZoeken::SelectSpecial(long col, long level)
{
    // The rows to search are already in remembered_ when the selection is the search area, so
    // clearing it here loses none of them.
    grid_->Selections().Clear();
    const long rows = chkSelectie_->isChecked() ? long(remembered_.size()) : grid_->Rows() - 1;
    for (long tested = 0; tested < rows; ++tested) {
        const long row = NextRow();
        if (row < 1) break;
        if (PassesFilters(row, level, true) && MatchRow(row, col)) grid_->Selections().add(ado::Variant(row));
        // Tested after the row, so the start row takes part as well. Unlike Find, the loop goes on
        // after a match and gives no message, and normally leaves the position back at the start.
        if (position_ == startRow_) break;
    }
}
