/*
 * Keeps a grid of sort views and a list of one view's sort codes in step, each backed by its own
 * batch recordset. A change of grid row leads to ShowBeeld, which filters the settings to that
 * view and rebuilds the list from levels and codes. List changes run the other way: the list is
 * altered first, and SavePositions then writes its order back to the filtered settings. That
 * filter is shared state, so it must be on the current view before FindSetting or SavePositions
 * runs. SetData finally writes both batches.
 */
#include "windows/setup/frmSorteerBeeld.h"

#include "QebFunc/UtilsNumbers.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "frame/frxImages.h"
#include "grid/Grid.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "windows/setup/SortOrderList.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

#include <algorithm>

namespace {

constexpr const char* kViewColumns =
    "{[CAP=Omschrijving][FLD=sOmschrijving][POS=1][WDT=4000][ALG=0][FMT=][TYP=8][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}";
// Levels of type 5 are left out, so a code belonging to such a level has no row of its own level
// in the list.
constexpr const char* kLevelsSQL = "SELECT * FROM Niveau WHERE (nType IN (1, 2, 3, 4)) ORDER BY nNiveau";
constexpr long kButtonBarTwips = 555;
constexpr long kStripWidth = 420;
constexpr long kSplitterHeight = 75;
constexpr int kTwipsPerPixel = 15;

// Integer division drops the remainder: 7080 twips give 472 pixels, while 100 twips give 6.
// Converting to pixels and back can therefore lose up to 14 twips.
int Pixels(long twips) { return int(twips / kTwipsPerPixel); }
long Twips(int pixels) { return long(pixels) * kTwipsPerPixel; }

}  // namespace

frmSorteerBeeld::frmSorteerBeeld(QWidget* parent)
    : GridEditor("frmSorteerBeeld", "Sorteercodes", "4.2 Sorteercodes", parent)
{
    vsSorteerbeeld_ = AddGrid("vsSorteerbeeld", kViewColumns);
    BuildList();
    vsSorteerbeeld_->On.RowColChange = [this](ado::Recordset*, long, const std::string&, long, const std::string&,
                                              long) {
        // Each move in the grid rebuilds the list, so the list and the filter on the settings
        // follow the current view.
        Guard guard("frmSorteerBeeld.vsSorteerbeeld_RowColChange");
        guard.Run([&] { ShowBeeld(CurrentViewID()); });
    };
    vsSorteerbeeld_->On.ToolClick = [this](GridButton& tool) { ToolClick(tool.Key()); };
    vsSorteerbeeld_->On.ValidateEdit = [this](long row, const std::string& key, std::string& text, bool& cancel) {
        ValidateEdit(row, key, text, cancel);
    };
    resize(Pixels(7080), Pixels(5835));
    Load();
    Guard guard("frmSorteerBeeld.Form_Load");
    // Cleared after loading, so that only the user's own work on the list can set it.
    guard.Run([&] { shownView_ = false; });
    guard.Run([&] { OpenOwnUndoGroup("Wijziging sorteerinstellingen"); });
}

void frmSorteerBeeld::BuildList()
{
    const ImageList& images = frxImages::Instance().imlGrid();
    picSizeVert_ = new QWidget(this);
    picSizeVert_->setObjectName("picSizeVert");
    picSizeVert_->setCursor(Qt::SizeVerCursor);
    // The splitter is a plain widget without mouse handling of its own; its moves reach
    // DragSplitter through eventFilter.
    picSizeVert_->installEventFilter(this);

    lvSortering_ = new SortOrderList(this);
    connect(lvSortering_, &QTreeWidget::itemClicked, this, [this] { RefreshTools(); });

    tlbSortering_ = new QToolBar(this);
    tlbSortering_->setObjectName("tlbSortering");
    tlbSortering_->setOrientation(Qt::Vertical);
    tlbSortering_->setIconSize(images.ImageSize());
    // The first text of each pair serves as caption, as object name for Button() and as the key
    // that ButtonClick compares, so a rename must be made in all those places.
    const std::pair<const char*, const char*> buttons[] = {
        {"New", "SORTEERCODE"}, {"Delete", "DELETE"}, {"Up", "UP"}, {"Down", "DOWN"}};
    for (const auto& [key, image] : buttons) {
        QAction* action = tlbSortering_->addAction(QIcon(images.Picture(image)), key);
        action->setObjectName(key);
        // A structured binding cannot be captured by a lambda before C++20, hence the separate
        // copy.
        const std::string name = key;
        connect(action, &QAction::triggered, this, [this, name] { ButtonClick(name); });
    }

    hpopSorteercode_ = new QMenu(this);
    hpopSorteercode_->setObjectName("hpopSorteercode");
    // This entry stays at index 0 of the menu. OpenPopup and PopupClick count the codes from 1
    // because of it.
    QAction* none = hpopSorteercode_->addAction("< Geen sorteercodes >");
    none->setObjectName("popSorteercodes0");
}

QAction& frmSorteerBeeld::Button(const char* key) const
{
    // The key must be one of the four names given in BuildList, because the search result is
    // dereferenced directly.
    return *tlbSortering_->findChild<QAction*>(key);
}

// The settings first: binding the views makes the grid report its row, and
// the list then reads that view's settings.
void frmSorteerBeeld::GetData()
{
    Guard guard("frmSorteerBeeld.GetData");
    guard.Run([&] {
        rsInstelling_ = DataBase().Recordset("SELECT * FROM SorteerInstelling ORDER BY ID_Beeld, nPositie",
                                             ado::adOpenDynamic, ado::adLockBatchOptimistic);
    });
    guard.Run([&] { rsBeeld_ = Bind(*vsSorteerbeeld_, "SELECT * FROM SorteerBeeld ORDER BY sOmschrijving"); });
    guard.Run([&] { ShowBeeld(CurrentViewID()); });
}

long frmSorteerBeeld::CurrentViewID() const
{
    const long row = vsSorteerbeeld_->Row();
    // Row 0 is the heading, and a row past the end has no record. The 0 returned for both makes
    // ShowBeeld leave the list empty.
    if (row < 1 || row >= vsSorteerbeeld_->Rows()) return 0;
    return long(vsSorteerbeeld_->Value("ID_Beeld", row, 0, 0L).ToLong());
}

void frmSorteerBeeld::ToolClick(const std::string& key)
{
    Guard guard("frmSorteerBeeld.vsSorteerbeeld_ToolClick");
    guard.Run([&] {
        if (!rsBeeld_) return;
        if (key == "New") {
            const long id = Plan().NewID();
            rsBeeld_->AddNew();
            rsBeeld_->Fields("ID_Beeld").SetValue(id);
            rsBeeld_->Fields("sOmschrijving").SetValue(std::string("< Instelling >"));
            rsBeeld_->Update();
            ShowRows(*vsSorteerbeeld_, vsSorteerbeeld_->Rows());
            ShowBeeld(CurrentViewID());
        } else if (key == "Delete") {
            DeleteView();
        }
    });
    MarkChanged();
}

// The view's settings go with it, so that no setting is left pointing at a
// view that no longer exists.
void frmSorteerBeeld::DeleteView()
{
    // Rows() includes the heading row. With one view it is 2, and 2 - 1 is below 2, so deletion is
    // refused; with two views it is 3 and deletion may go on.
    if (vsSorteerbeeld_->Rows() - 1 < 2) {
        Warn("Er moet minimaal één instelling aanwezig blijven in de begroting!");
        return;
    }
    const std::string name = vsSorteerbeeld_->Value("sOmschrijving", vsSorteerbeeld_->Row(), 0, std::string()).ToText();
    if (ui::MsgBox("De instelling '" + name + "' wordt verwijderd!\r\rWilt U doorgaan?", ui::vbYesNo + ui::vbExclamation) !=
        ui::vbYes)
        return;
    const long viewID = CurrentViewID();
    // The view's record is located before any setting is removed, so a failure here leaves both
    // tables untouched.
    if (!ToCurrentRecord(*vsSorteerbeeld_)) return;
    if (rsInstelling_) {
        FilterSettings(viewID);
        if (!(rsInstelling_->IsBOF() && rsInstelling_->IsEOF())) {
            // Deletes from the last record backwards; MovePrevious steps off the deleted record,
            // and the loop ends on reaching BOF.
            rsInstelling_->MoveLast();
            while (!rsInstelling_->IsBOF() && !rsInstelling_->IsEOF()) {
                rsInstelling_->Delete();
                rsInstelling_->MovePrevious();
            }
        }
    }
    rsBeeld_->Delete();
    ShowRows(*vsSorteerbeeld_, 1);
    // Another view is current now, so the list is rebuilt and the filter moves off the deleted
    // view.
    ShowBeeld(CurrentViewID());
}

void frmSorteerBeeld::ValidateEdit(long row, const std::string& colKey, std::string& text, bool& cancel)
{
    Guard guard("frmSorteerBeeld.vsSorteerbeeld_ValidateEdit");
    guard.Run([&] {
        if (colKey != "sOmschrijving") return;
        if (text.empty()) {
            cancel = Warn("Een code is verplicht!");
            return;
        }
        // Works on the entry itself, since text is a reference: "Jan's" becomes "Jans". The
        // uniqueness check below then compares the text without apostrophes.
        text.erase(std::remove(text.begin(), text.end(), '\''), text.end());
        const std::string id = vsSorteerbeeld_->Value("ID_Beeld", row, 0, 0L).ToText();
        // The row's own ID is excluded, otherwise confirming an unchanged description would count
        // as a duplicate.
        if (AnyOther(*rsBeeld_, "(ID_Beeld <> " + id + ") AND (sOmschrijving = " + Quoted(text) + ")"))
            cancel = Warn("Er moet een unieke Omschrijving worden ingevoerd!");
    });
    MarkChanged();
}

void frmSorteerBeeld::FilterSettings(long viewID)
{
    // Replaces the previous filter and remains in force until the next call or until SetData lifts
    // it.
    if (rsInstelling_) rsInstelling_->SetFilter("(ID_Beeld = " + std::to_string(viewID) + ")");
}

// Moves the settings to the row of the code among the current view's rows.
bool frmSorteerBeeld::FindSetting(long sortID)
{
    if (!rsInstelling_ || (rsInstelling_->IsBOF() && rsInstelling_->IsEOF())) return false;
    rsInstelling_->MoveFirst();
    // On a hit the recordset stays on the found record, which DeleteCode then deletes and
    // SavePositions writes to. After a miss it stands at EOF.
    for (; !rsInstelling_->IsEOF(); rsInstelling_->MoveNext())
        if (rsInstelling_->Fields("ID_Sorteer").Value().ToLong() == sortID) return true;
    return false;
}

void frmSorteerBeeld::ShowBeeld(long viewID)
{
    lvSortering_->clear();
    if (viewID > 0) {
        clsDataBase& db = DataBase();
        // The levels go into the list first, because the codes are then inserted in relation to
        // them.
        if (ado::RecordsetPtr levels = db.Recordset(kLevelsSQL, ado::adOpenDynamic, ado::adLockReadOnly)) {
            for (; !levels->IsEOF(); levels->MoveNext())
                lvSortering_->AddLevel(levels->Fields("nNiveau").Value().ToLong(),
                                       levels->Fields("sOmschrijving").Value().ToText(),
                                       levels->Fields("nType").Value().ToLong());
            db.CloseRecordset(levels);
        }
        if (rsInstelling_) {
            FilterSettings(viewID);
            // The codes are inserted in the order of their stored positions, so that the list
            // shows the sequence SavePositions last recorded.
            rsInstelling_->SetSort("nPositie ASC");
            if (!(rsInstelling_->IsBOF() && rsInstelling_->IsEOF())) rsInstelling_->MoveFirst();
            for (; !rsInstelling_->IsEOF(); rsInstelling_->MoveNext()) {
                const long sortID = rsInstelling_->Fields("ID_Sorteer").Value().ToLong();
                const std::string text =
                    db.TableValue("SELECT sSorteerCode FROM SorteerCode WHERE (ID_Sorteer = ?)", "sSorteerCode",
                                  std::string(), {sortID}).ToText();
                const long ownLevel =
                    db.TableValue("SELECT nNiveau FROM SorteerCode WHERE (ID_Sorteer = ?)", "nNiveau", 1L, {sortID})
                        .ToLong();
                // Two levels go along: the one the code belongs to, and nBoven, the level it was
                // placed with in this view.
                lvSortering_->InsertCode(sortID, text, ownLevel, rsInstelling_->Fields("nBoven").Value().ToLong());
            }
        }
    }
    RefreshTools();
}

void frmSorteerBeeld::RefreshTools()
{
    Button("New").setEnabled(lvSortering_->Count() > 0);
    Button("Delete").setEnabled(lvSortering_->CanDelete());
    Button("Up").setEnabled(lvSortering_->CanMoveUp());
    Button("Down").setEnabled(lvSortering_->CanMoveDown());
}

void frmSorteerBeeld::ButtonClick(const std::string& key)
{
    Guard guard("frmSorteerBeeld.tlbSortering_ButtonClick");
    const long viewID = CurrentViewID();
    // The steps below look up and change settings through FindSetting, which sees only the
    // filtered records.
    guard.Run([&] { FilterSettings(viewID); });
    guard.Run([&] {
        if (key == "Up" || key == "Down") {
            // Positions are written only when the row really moved; a refused move leaves the
            // records alone.
            if (lvSortering_->MoveSelected(key == "Up" ? -1 : 1)) SavePositions();
        } else if (key == "Delete") {
            DeleteCode();
        } else if (key == "New") {
            OpenPopup();
        }
    });
    guard.Run([&] { RefreshTools(); });
    guard.Run([&] {
        // The plan's ViewMode is compared with the view's ID; on a match SetData later reports
        // True as the dialog value.
        if (viewID > 0 && Plan().ViewMode() == viewID) shownView_ = true;
    });
}

void frmSorteerBeeld::DeleteCode()
{
    const long sortID = lvSortering_->DeleteSelected();
    // Without a deleted code, or without a setting record for it, there is nothing to take out of
    // the recordset.
    if (sortID <= 0 || !FindSetting(sortID)) return;
    rsInstelling_->Delete();
    // Positions are row numbers in the list, so every code below the deleted one has moved up and
    // needs a new number.
    SavePositions();
}

// The popup offers the codes not yet in the view; a chosen one is handled
// by PopupClick.
void frmSorteerBeeld::OpenPopup()
{
    // A copy of the menu's action list, so removing entries does not shift the indexes the loop
    // uses. It starts at 1 to spare the placeholder.
    const QList<QAction*> items = hpopSorteercode_->actions();
    for (int i = 1; i < items.size(); ++i) {
        hpopSorteercode_->removeAction(items[i]);
        items[i]->deleteLater();
    }
    int added = 0;
    clsDataBase& db = DataBase();
    if (ado::RecordsetPtr codes = db.Recordset(
            "SELECT ID_Sorteer, nNiveau, sSorteerCode FROM SorteerCode ORDER BY nNiveau DESC, sSorteerCode",
            ado::adOpenDynamic, ado::adLockReadOnly)) {
        std::vector<std::pair<long, std::string>> free;
        for (; !codes->IsEOF(); codes->MoveNext())
            free.emplace_back(codes->Fields("ID_Sorteer").Value().ToLong(),
                              codes->Fields("sSorteerCode").Value().ToText());
        db.CloseRecordset(codes);
        // The codes were copied out first, so their recordset is already closed while the settings
        // are searched once per code.
        for (const auto& [id, text] : free) {
            if (FindSetting(id)) continue;
            QAction* item = hpopSorteercode_->addAction(QString::fromStdString(text));
            item->setObjectName(QString("popSorteercodes%1").arg(++added));
            item->setData(qlonglong(id));
            // Counts only the codes actually added, so it equals the entry's place in the menu:
            // the first free code is 1, after the placeholder at 0. Captured by value, as added
            // keeps changing.
            const int index = added;
            connect(item, &QAction::triggered, this, [this, index] { PopupClick(index); });
        }
    }
    SavePositions();
    // The placeholder shows only when the view already has every code, so the menu never opens
    // blank.
    hpopSorteercode_->actions().front()->setVisible(added == 0);
    const QPoint corner = tlbSortering_->mapToGlobal(QPoint(0, tlbSortering_->iconSize().height() + 8));
    // popup() returns at once, without waiting for a choice; the choice arrives later as a
    // separate call of PopupClick.
    hpopSorteercode_->popup(corner);
}

void frmSorteerBeeld::PopupClick(int index)
{
    Guard guard("frmSorteerBeeld.popSorteercodes_Click");
    if (index <= 0) return;
    const long viewID = CurrentViewID();
    guard.Run([&] {
        QAction* item = hpopSorteercode_->actions().value(index);
        // value() gives a null pointer for an index outside the menu, which ends the step here, as
        // does having no current view.
        if (!item || viewID <= 0) return;
        const long sortID = long(item->data().toLongLong());
        const long level =
            DataBase().TableValue("SELECT nNiveau FROM SorteerCode WHERE (ID_Sorteer = ?)", "nNiveau", 0L, {sortID}).ToLong();
        // A new code starts out with its own level, so the same number is passed for both
        // arguments.
        lvSortering_->InsertCode(sortID, item->text().toStdString(), level, level);
        FilterSettings(viewID);
        const long id = Plan().NewID();
        rsInstelling_->AddNew();
        rsInstelling_->Fields("ID_Instelling").SetValue(id);
        rsInstelling_->Fields("ID_Beeld").SetValue(viewID);
        rsInstelling_->Fields("ID_Sorteer").SetValue(sortID);
        rsInstelling_->Fields("nBoven").SetValue(level);
        rsInstelling_->Update();
        // The new record has no nPositie yet. This call supplies it from the row where the list
        // put the code, and renumbers the codes that moved down.
        SavePositions();
    });
    guard.Run([&] { RefreshTools(); });
    guard.Run([&] {
        if (viewID > 0 && Plan().ViewMode() == viewID) shownView_ = true;
    });
}

// Places and levels of the view's codes from the list. A code with no level
// row below it (its own level is not listed) keeps its own level, so that
// the plan puts it with that level rather than before every level.
void frmSorteerBeeld::SavePositions()
{
    try {
        for (int i = 0; i < lvSortering_->Count(); ++i) {
            if (!lvSortering_->IsCode(i)) continue;
            if (!FindSetting(SortOrderList::Number(lvSortering_->Key(i)))) continue;
            // Starts from the level in the code's tag and is replaced by the first level row
            // below. With the rows level 1, code A, level 2, code B, A gets nBoven 2 and B keeps
            // its tag's level. The positions become 2 and 4, because level rows are counted too.
            long above = SortOrderList::Number(lvSortering_->Tag(i));
            for (int j = i + 1; j < lvSortering_->Count(); ++j)
                if (!lvSortering_->IsCode(j)) {
                    above = SortOrderList::Number(lvSortering_->Key(j));
                    break;
                }
            rsInstelling_->Fields("nBoven").SetValue(above);
            rsInstelling_->Fields("nPositie").SetValue(long(i + 1));
            rsInstelling_->Update();
        }
    } catch (...) {
    }
}

// The views first, then every view's settings.
bool frmSorteerBeeld::SetData()
{
    Guard guard("frmSorteerBeeld.SetData");
    long answer = -1;
    guard.Run([&] { answer = SaveBatch(rsBeeld_.get()); });
    guard.Run([&] {
        // Settings are written only after the views were saved, so that none is stored for a view
        // that failed to save.
        if (answer != 0 || !rsInstelling_) return;
        // ShowBeeld left the filter on a single view; it is lifted so that changes made in other
        // views are included.
        rsInstelling_->SetFilter("");
        answer = SaveBatch(rsInstelling_.get());
    });
    guard.Run([&] {
        // Answer 2 reads both tables again and rebuilds the list. The method still returns false,
        // since only 0 means saved.
        if (answer == 2) GetData();
    });
    ClearChanged();
    if (answer == 0) Global::SetDialogValue(shownView_);
    return answer == 0;
}

// Without saving, changes take back whatever the window's undo group holds.
void frmSorteerBeeld::BeforeUnload()
{
    Guard guard("frmSorteerBeeld.Form_Unload");
    guard.Run([&] { TakeBackOwnGroup(); });
}

void frmSorteerBeeld::LayoutGrids(long, long)
{
    // The size passed in is not used; Layout measures the window itself, so that DragSplitter can
    // call it as well.
    Layout(false);
}

void frmSorteerBeeld::Layout(bool splitterDrag)
{
    const long width = Twips(this->width()), height = Twips(this->height());
    // The grid's share of the window height in percent, used when there is no settings store.
    double ratio = 50;
    if (auto* settings = Global::Settings())
        ratio = Utils::StrToDbl(settings->Variable(Global::SettingsUser(), "SorteerCode", "Verhouding", 50L).ToText());
    const long gridLeft = 100, gridTop = 100, gridWidth = std::max(0L, width - 200);
    // At a height of 5835 twips and 50 percent this gives 2917 - 50 = 2867. The list then starts
    // at 3017 and is 5835 - 555 - 100 - 2867 - 200 = 2113 high. The lower bound of 0 keeps a very
    // small window from producing negative sizes.
    const long gridHeight = std::max(0L, long(height * ratio / 100) - 50);
    vsSorteerbeeld_->setGeometry(Pixels(gridLeft), Pixels(gridTop), Pixels(gridWidth), Pixels(gridHeight));
    const long stripLeft = Twips(tlbSortering_->x());
    const long listTop = gridTop + gridHeight + 50;
    const long listHeight = std::max(0L, height - kButtonBarTwips - gridTop - gridHeight - 200);
    lvSortering_->setGeometry(Pixels(stripLeft + kStripWidth - 70), Pixels(listTop),
                              Pixels(std::max(0L, gridWidth - kStripWidth + 60)), Pixels(listHeight));
    tlbSortering_->setGeometry(Pixels(100), Pixels(listTop + 100), Pixels(kStripWidth),
                               std::max(0, Pixels(listHeight - 100)));
    // During a drag DragSplitter has already placed the splitter; setting it here from the older
    // share would pull it back from the pointer.
    if (!splitterDrag)
        picSizeVert_->setGeometry(Pixels(gridLeft), Pixels(gridTop + gridHeight - 30), Pixels(gridWidth),
                                  Pixels(kSplitterHeight));
}

// The grid's share is stored from where the splitter stood before the move,
// so the grid follows one mouse step behind.
void frmSorteerBeeld::DragSplitter(long dy)
{
    Guard guard("frmSorteerBeeld.picSizeVert_MouseMove");
    guard.Run([&] {
        const long height = Twips(this->height());
        const long top = Twips(picSizeVert_->y());
        const long newTop = top + dy;
        // Keeps more than 1000 twips free above and below the splitter. In a window 5835 high only
        // tops from 1001 to 4834 are accepted; any other move is ignored and stores nothing.
        if (newTop <= 1000 || newTop >= height - 1000) return;
        if (auto* settings = Global::Settings())
            settings->SetVariable(Global::SettingsUser(), "SorteerCode", "Verhouding",
                                  Utils::DblToStr(double(top) / double(height) * 100));
        picSizeVert_->move(picSizeVert_->x(), Pixels(newTop));
        Layout(true);
    });
}

bool frmSorteerBeeld::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picSizeVert_ && event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the splitter, so it is the distance still to move: 4 pixels
        // below its top edge gives 60 twips. Moves without the left button are consumed but change
        // nothing.
        if (mouse->buttons() & Qt::LeftButton) DragSplitter(Twips(int(mouse->position().y())));
        return true;
    }
    return GridEditor::eventFilter(watched, event);
}
