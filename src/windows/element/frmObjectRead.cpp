// frmObject: the fixed lists, the tabs, caption and buttons per element
// kind, which inputs may be edited, and reading an element into the window.
#include "windows/element/frmObject.h"

#include "QebCntrl/LongTextCntrl.h"
#include "QebCntrl/TextCntrl.h"
#include "QebFunc/ADO.h"
#include "QebFunc/UtilsLists.h"
#include "QebFunc/UtilsWindows.h"
#include "frame/Guard.h"
#include "grid/Grid.h"
#include "plan/PlanWindow.h"
#include "plan/clsPlan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

namespace {

// These kinds get steps of their own below. An element of another kind takes the general path: it
// has a price and sort codes but no detail recordset.
constexpr int kObject = 1;
constexpr int kAction = 2;
constexpr int kDefect = 5;
constexpr double kCodeLength = 12;

// The position in this list is the link type itself, as no item data goes with it. The order must
// match eLinkType in frmObjectFields.cpp and the letters "NRV" in ReadLink.
const std::vector<std::string> kTypes = {"Normaal", "Productie", "Vast"};
const std::vector<std::string> kJaar = {"jaar", "x per jaar"};
const std::vector<std::string> kBelang = {"Ernstig", "Serieus", "Gering"};
const std::vector<std::string> kOmvang = {"< 2%", "2% tot 10%", "10% tot 30%", "30% tot 70%", "> 70%"};
const std::vector<std::string> kIntensiteit = {"Laag", "Hoog"};
const std::vector<std::string> kConditie = {"Uitstekend", "Goed", "Redelijk", "Matig", "Slecht", "Zeer slecht"};

// Selects an entry without raising the list's own reaction; the reader
// calls the reactions it needs itself.
void Select(QComboBox& list, int index)
{
    const QSignalBlocker quiet(&list);
    list.setCurrentIndex(index);
}

// A value that is not numeric clears the selection.
void SelectByData(QComboBox& list, const ado::Variant& data)
{
    Select(list, data.IsNumeric() ? Utils::FindItemData(list, data, Utils::idmData) : -1);
}

// Silent like Select: the toggled handlers do not run, so ReadData calls EnableControls itself
// once the boxes are set.
void Tick(QCheckBox& box, bool ticked)
{
    const QSignalBlocker quiet(&box);
    box.setChecked(ticked);
}

ado::Variant Read(ado::Recordset& rs, const char* field, const ado::Variant& valueForNull)
{
    return ADO::CheckNull(rs.Fields(field), valueForNull);
}

double NumberOf(const ado::Variant& value) { return value.IsNumeric() ? value.ToDouble() : 0.0; }

std::string TextOf(const ado::Variant& value) { return value.IsEmpty() || value.IsNull() ? std::string() : value.ToText(); }

// A value that is not numeric counts as unticked.
bool TickedOf(const ado::Variant& value) { return value.IsNumeric() && value.ToBool(); }

std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

}  // namespace

// --- Fixed lists -------------------------------------------------------------

void frmObject::FillControls()
{
    Guard guard("frmObject.FillControls");
    guard.Run([&] { RefillUnits(); });
    guard.Run([&] {
        Utils::FillListBox(*lstType_, kTypes, {});
        // The numbers are the values stored in the plan. The readers select by them and not by
        // position, so each text and its number must keep the same place in both lists.
        Utils::FillListBox(*lstJaar_, kJaar, {0, 1});
        Utils::FillListBox(*lstBelang_, kBelang, {1, 2, 3});
        Utils::FillListBox(*lstOmvang_, kOmvang, {1, 2, 3, 4, 5});
        Utils::FillListBox(*lstIntensiteit_, kIntensiteit, {1, 2});
        Utils::FillListBox(*lstConditie_, kConditie, {1, 2, 3, 4, 5, 6});
    });
    colSorteerOpties_.clear();
    ado::RecordsetPtr codes;
    guard.Run([&] {
        // Codes of all kinds and levels are taken here, so the map serves whatever element the
        // window moves to; BindGrids narrows the codes down to the element.
        codes = plan_->DataBase().Recordset(
            "SELECT ID_Sorteer, sSorteerCode FROM SorteerCode WHERE (bActief = TRUE) ORDER BY nPositie",
            ado::adOpenStatic, ado::adLockReadOnly);
    });
    guard.Run([&] {
        for (; codes && !codes->IsEOF(); codes->MoveNext()) {
            const std::string id = codes->Fields("ID_Sorteer").Value().ToText();
            std::string list = vsSorteercode_->DataComboList(
                *plan_->DataBase().Connection(), "",
                "SELECT ID_Optie, sOptie, sOmschrijving FROM SorteerOptie WHERE (ID_Sorteer = " + id +
                    ") ORDER BY sOptie",
                "*sOptie, sOmschrijving", "ID_Optie", 0);
            // A result of at most one character counts as no list and is kept as an empty text.
            // The key is "SRT" plus the ID, so code 7 is found under "SRT7".
            colSorteerOpties_["SRT" + id] = list.size() <= 1 ? std::string() : list;
        }
    });
}

// The plan's units, a Null unit as a blank entry; the text typed stays.
void frmObject::RefillUnits()
{
    const QSignalBlocker quiet(lstEenheid_);
    // Clearing the list also empties its edit field, so the text is kept here and put back at the
    // end.
    const QString typed = lstEenheid_->currentText();
    lstEenheid_->clear();
    // The blank stands for a Null unit and matches the " " that ReadElement puts in place of Null,
    // so such an element finds this entry.
    Utils::DataListbox(*plan_->DataBase().Connection(), *lstEenheid_,
                       "SELECT ID_Eenheid, IFNULL(sEenheid, ' ') AS sCode FROM Eenheid ORDER BY sEenheid",
                       "ID_Eenheid", {"sCode"}, {}, false, false);
    lstEenheid_->setCurrentIndex(-1);
    // A unit no longer than the table holds, as the grid cuts it: a longer
    // one could not be added.
    const ado::RecordsetPtr shape = plan_->DataBase().Recordset("SELECT sEenheid FROM Eenheid WHERE (0 = 1)",
                                                                ado::adOpenStatic, ado::adLockReadOnly);
    // The condition 0 = 1 returns no rows; the query serves to learn the defined size of the
    // column.
    const long size = shape ? shape->Fields("sEenheid").DefinedSize() : 0;
    if (shape) shape->Close();
    if (size > 0 && lstEenheid_->lineEdit()) lstEenheid_->lineEdit()->setMaxLength(int(size));
    // With a known size of 10, a kept text of 12 characters comes back as its first 10; with no
    // known size it comes back whole.
    lstEenheid_->setEditText(typed.left(size > 0 ? size : typed.size()));
}

// --- The window per element kind --------------------------------------------

void frmObject::SetControls()
{
    Guard guard("frmObject.SetControls");
    guard.Run([&] { SetTabs(); });
    guard.Run([&] {
        fraKosten_->setVisible(key_.Kind != kObject);
        chkBerekend0_->setVisible(key_.Kind != kObject);
    });
    guard.Run([&] { SetMoveButtons(); });
    guard.Run([&] { SetCaption(); });
    // The layout comes last, once the tabs are rebuilt and the cost frame is shown or hidden for
    // the kind.
    guard.Run([&] { Form_Resize(); });
}

// Rebuilds the tabs for the kind and keeps the user's choice by its key, because the positions
// shift: "TXT" is tab 1 for an action and tab 0 for the other kinds.
void frmObject::SetTabs()
{
    const int selected = tabExtra_->currentIndex();
    const QString remembered = selected >= 0 ? tabExtra_->tabData(selected).toString() : QString();
    {
        // Removing and adding tabs would raise a selection change at each step; the block holds
        // these back and tabExtra_Click runs once at the end.
        const QSignalBlocker quiet(tabExtra_);
        while (tabExtra_->count() > 0) tabExtra_->removeTab(0);
        auto add = [&](const char* key, const char* caption) {
            tabExtra_->setTabData(tabExtra_->addTab(caption), QString(key));
        };
        if (key_.Kind == kAction) add("ACT", "Jaren");
        add("TXT", "&Teksten");
        if (key_.Kind != kDefect) add("SRT", "&Sorteercodes");
        add("DOC", "&Documenten");
        add("BLD", "&Beeldmateriaal");
        for (int index = 0; index < tabExtra_->count(); ++index)
            if (tabExtra_->tabData(index).toString() == remembered) tabExtra_->setCurrentIndex(index);
        // The remembered tab may not exist for this kind. Going from "ACT" on an action to a
        // defect, for example, lands on the first tab, "TXT".
        if (tabExtra_->tabData(tabExtra_->currentIndex()).toString() != remembered) tabExtra_->setCurrentIndex(0);
    }
    tabExtra_Click();
}

// Vorig and Volgend walk the visible rows of the plan window; a new element
// has no row yet.
void frmObject::SetMoveButtons()
{
    bool previous = false;
    bool next = false;
    ::PlanWindow* window = plan_ ? plan_->PlanWindow() : nullptr;
    // Both searches stop at the first visible row. Row 0 is never a target, so Vorig is off when
    // all rows from 1 up to the current one are hidden.
    if (!new_ && window) {
        const long current = window->PlanGridRow();
        for (long row = current - 1; row >= 1 && !previous; --row) previous = !window->RowHidden(row);
        for (long row = current + 1; row < window->PlanGridRows() && !next; ++row) next = !window->RowHidden(row);
    }
    cmdMove_[0]->setEnabled(previous && !locked_);
    cmdMove_[1]->setEnabled(next && !locked_);
}

void frmObject::SetCaption()
{
    std::string name;
    // An object's name depends on its level as well as its kind; the other kinds are looked up by
    // kind alone.
    if (key_.Kind == kObject)
        name = plan_->DataBase()
                   .TableValue("SELECT sOmschrijving FROM Niveau WHERE (nType = ?) AND (nNiveau = ?)", "sOmschrijving",
                               std::string(), {long(key_.Kind), niveau_})
                   .ToText();
    else
        name = plan_->DataBase()
                   .TableValue("SELECT sOmschrijving FROM Niveau WHERE (nType = ?)", "sOmschrijving", std::string(),
                               {long(key_.Kind)})
                   .ToText();
    setWindowTitle(QString::fromStdString("Eigenschappen " + name + (new_ ? " <nieuw>" : "")));
}

void frmObject::EnableControls()
{
    Guard guard("frmObject.EnableControls");
    guard.Run([&] {
        // A defect marked as solved has its scores, condition, weight and computed box locked. The
        // return leaves this step alone; the frames below are still switched.
        if (key_.Kind == kDefect) {
            Utils::LockControls({lstBelang_, lstOmvang_, lstIntensiteit_, lstConditie_, txtZwaarte_, chkBerekend1_},
                                chkOpgelost_->isChecked());
            return;
        }
        // An object's price is always locked. For the other kinds it is locked when the computed
        // box is ticked and the element has children, meaning link rows that name it as parent.
        // Ticked without children, the price stays open for typing.
        bool lockPrice = key_.Kind == kObject;
        if (!lockPrice && chkBerekend0_->isChecked())
            lockPrice = TableNumber("SELECT COUNT(*) AS Aantal FROM Koppel WHERE (ID_Parent = ?) AND (nParentType = ?)",
                                    "Aantal", {long(key_.ID), long(key_.Kind)}, 0) > 0;
        txtPrijs_->SetLocked(lockPrice);
        txtKosten_->SetLocked(lockPrice);
        chkBerekend0_->setEnabled(key_.Kind != kObject);
    });
    guard.Run([&] {
        // The two frames exclude each other: one holds the fields of a defect, the other those of
        // the remaining kinds.
        fraElement0_->setVisible(key_.Kind != kDefect);
        fraElement1_->setVisible(key_.Kind == kDefect);
    });
}

// Gives valueOnError also when the query yields something that is not a number, so callers can
// compare the result directly.
long frmObject::TableNumber(const std::string& sql, const std::string& field,
                            const std::vector<ado::Variant>& parameters, long valueOnError)
{
    const ado::Variant value = plan_->DataBase().TableValue(sql, field, valueOnError, parameters);
    return value.IsNumeric() ? long(value.ToLong()) : valueOnError;
}

// --- Reading ----------------------------------------------------------------

bool frmObject::ReadData()
{
    // The handlers test this lock before they set a change flag; without it, filling the controls
    // would mark the element as changed by the user.
    SetBusy(true);
    try {
        rsElement_ = plan_->DataSet(clsPlan::tkElement);
        rsKoppel_ = plan_->DataSet(clsPlan::tkKoppel);
        rsSorteerKoppel_ = plan_->DataSet(clsPlan::tkSorteerKoppel);
        // Null for kinds without a detail table. ReadCycle and ReadDefect dereference it, so the
        // kinds tested here and in ReadExisting must stay the same.
        rsDetail_ = key_.Kind == kAction   ? plan_->DataSet(clsPlan::tkCyclus)
                    : key_.Kind == kDefect ? plan_->DataSet(clsPlan::tkGebrek)
                                           : nullptr;
        if (new_) ReadNew();
        else ReadExisting();
        // Has to follow the reading, since it decides by the boxes that were ticked silently
        // there.
        EnableControls();
        BindGrids();
        // Taken last, from the filled controls and not from the recordsets, so that the save
        // compares like with like.
        read_ = NowShown();
    } catch (const std::exception&) {
    }
    // Errors end in the catch above, so the lock is released after a failed read too.
    SetBusy(false);
    return false;
}

// The design's values and a new element's defaults.
void frmObject::ReadNew()
{
    txtCode_->SetMax(kCodeLength);
    txtCode_->SetText("");
    txtOmschrijving_->SetText("");
    txtNotitie_->SetText("");
    txtBestek_->SetText("");
    txtPrijs_->SetValue(0);
    txtKosten_->SetValue(0);
    Tick(*chkBerekend0_, true);
    // The parent's quantity with a factor of 1 fits the type Normaal, where the factor is quantity
    // divided by parent quantity: under a parent of 5 the element starts at 5, and 5 / 5 = 1.
    txtAantal_->SetValue(parentAantal_);
    txtAantal_->SetLocked(false);
    txtHoeveelheid_->SetValue(1);
    txtHoeveelheid_->SetLocked(false);
    Select(*lstType_, 0);
    lstEenheid_->setCurrentIndex(-1);
    lstEenheid_->setEditText("");
    if (key_.Kind == kAction) {
        const long year = QDate::currentDate().year();
        txtCyclus_->SetValue(3);
        txtJaar_[0]->SetValue(double(year));
        txtJaar_[1]->SetValue(double(year + 30));
        Select(*lstJaar_, 0);
        // Uses the cycle and the years just set, so it must come after them; the empty lists mean
        // no shifted, skipped or added years and no quantities of their own.
        InitYears(long(txtJaar_[0]->Value()), long(txtJaar_[1]->Value()), long(txtCyclus_->Value()), "", "", "", "");
    }
    if (key_.Kind == kDefect) {
        // These are positions, not stored values: position 2 is "Gering", stored as 3, and
        // position 0 in the next two lists is stored as 1.
        Select(*lstBelang_, 2);
        Select(*lstOmvang_, 0);
        Select(*lstIntensiteit_, 0);
        // Computed from the three scores selected above, so it has to follow them. With a list
        // left empty ComputedConditie would give 0.
        SelectByData(*lstConditie_, ado::Variant(ComputedConditie()));
        txtZwaarte_->SetValue(1);
        Tick(*chkBerekend1_, true);
        Tick(*chkOpgelost_, false);
    }
}

void frmObject::ReadExisting()
{
    // Moves the plan to this element; the recordsets fetched in ReadData are read after it.
    plan_->SetKey(&key_);
    if (rsElement_->IsEOF()) return;
    ReadElement();
    if (key_.Kind == kAction) ReadCycle();
    if (key_.Kind == kDefect) ReadDefect();
    ReadLink();
}

void frmObject::ReadElement()
{
    ado::Recordset& rs = *rsElement_;
    // A code is typed to at most 12 characters; a longer one made elsewhere
    // is shown whole, so that saving the element does not cut it.
    const QString code = QString::fromStdString(Trimmed(TextOf(Read(rs, "sCode", std::string()))));
    // A stored code of 15 characters raises the limit to 15; one of 8 leaves it at 12. The limit
    // is set before the text, which could otherwise be held to the limit of the element shown
    // before.
    txtCode_->SetMax(std::max<double>(kCodeLength, double(code.size())));
    txtCode_->SetText(code.toStdString());
    txtOmschrijving_->SetText(Trimmed(TextOf(Read(rs, "mOmschrijving", std::string()))));
    txtPrijs_->SetValue(NumberOf(Read(rs, "dPrijs", 0.0)));
    // The cost is not read from the plan. It follows as price times quantity through the change
    // handlers of these boxes, which work during reading too: 12.5 times 4 shows 50.
    txtAantal_->SetValue(NumberOf(Read(rs, "dAantal", 0.0)));
    // A unit the list does not hold is shown as it is stored, so that a save
    // keeps it; only a unit of exactly that name (case aside) is selected.
    const std::string unit = TextOf(Read(rs, "sEenheid", std::string(" ")));
    int length = 0;
    const int index = unit.empty() ? -1 : Utils::FindItemData(*lstEenheid_, ado::Variant(unit), Utils::idmlist, length);
    // The lengths are compared because the search may settle for an entry that merely begins with
    // the unit: a stored "m" against a listed "m2" is 1 against 2 characters, so it is not
    // selected and is shown as text.
    const bool exact = index >= 0 && lstEenheid_->itemText(index).size() == QString::fromStdString(unit).size();
    {
        const QSignalBlocker quiet(lstEenheid_);
        lstEenheid_->setCurrentIndex(exact ? index : -1);
        if (!exact) lstEenheid_->setEditText(QString::fromStdString(Trimmed(unit)));
    }
    // A Null here reads as ticked, the same as the default of a new element.
    Tick(*chkBerekend0_, Read(rs, "bBerekend", true).ToBool());
    txtNotitie_->SetText(TextOf(Read(rs, "mNotitie", std::string())));
    txtBestek_->SetText(TextOf(Read(rs, "mBestektekst", std::string())));
}

// An action without a cycle row reads every column as empty.
void frmObject::ReadCycle()
{
    ado::Recordset& rs = *rsDetail_;
    txtJaar_[0]->SetValue(NumberOf(Read(rs, "nStartjaar", 0L)));
    txtJaar_[1]->SetValue(NumberOf(Read(rs, "nEindjaar", 0L)));
    txtCyclus_->SetValue(NumberOf(Read(rs, "nCyclus", 0L)));
    const ado::Variant type = Read(rs, "nType", 0L);
    // A missing type falls back to 0, the entry "jaar".
    SelectByData(*lstJaar_, type.IsNumeric() ? type : ado::Variant(0L));
    // The four lists are all plain texts, so a swap would compile unnoticed: shifts, skips, added
    // years, quantities. YearLists declares skips before shifts, unlike this call. The years and
    // the cycle are taken from the boxes, which must be filled first.
    InitYears(long(txtJaar_[0]->Value()), long(txtJaar_[1]->Value()), long(txtCyclus_->Value()),
              TextOf(Read(rs, "mOpschuiven", std::string())), TextOf(Read(rs, "mOverslaan", std::string())),
              TextOf(Read(rs, "mJaren", std::string())), TextOf(Read(rs, "mAantallen", std::string())));
}

void frmObject::ReadDefect()
{
    ado::Recordset& rs = *rsDetail_;
    // The score and condition entries are numbered from 1, so the 0 used for Null matches none of
    // them.
    SelectByData(*lstBelang_, Read(rs, "nBelang", 0L));
    SelectByData(*lstOmvang_, Read(rs, "nOmvang", 0L));
    SelectByData(*lstIntensiteit_, Read(rs, "nIntensiteit", 0L));
    // The stored condition is shown as it is, even when the computed box is ticked; it is computed
    // again when the user changes a score or ticks the box.
    SelectByData(*lstConditie_, Read(rs, "nConditie", 0L));
    txtZwaarte_->SetValue(NumberOf(Read(rs, "nZwaarte", 0L)));
    Tick(*chkBerekend1_, TickedOf(Read(rs, "bBerekend", true)));
    Tick(*chkOpgelost_, TickedOf(Read(rs, "bVerholpen", true)));
}

// Without a link row the factor is 1 and cannot be changed.
void frmObject::ReadLink()
{
    if (rsKoppel_->IsEOF()) {
        txtHoeveelheid_->SetValue(1);
        txtHoeveelheid_->SetLocked(true);
        Select(*lstType_, 0);
        return;
    }
    txtHoeveelheid_->SetValue(NumberOf(Read(*rsKoppel_, "dHoeveelheid", 0.0)));
    // Opened first; lstType_Click below locks it again for a fixed link.
    txtHoeveelheid_->SetLocked(false);
    const std::string type = TextOf(Read(*rsKoppel_, "sType", std::string("N")));
    // The position of the letter is the list position: "N" gives 0, "R" gives 1 and "V" gives 2,
    // while an empty type counts as 0. The length is tested as well, because find would also
    // accept "NR" or "RV" as part of the text.
    const std::size_t position = type.empty() ? 0 : std::string("NRV").find(type);
    Select(*lstType_, position == std::string::npos || type.size() > 1 ? -1 : int(position));
    // Select kept the list's handler quiet, so it is called by hand. With the busy lock on, it
    // sets the lock of the factor box and leaves both amounts and the change flags alone.
    lstType_Click();
}

// Collects the state of the controls in a form that can be compared. Texts are trimmed, so added
// blanks at either end are no change. The fields of another kind keep their defaults and therefore
// compare equal.
frmObject::Shown frmObject::NowShown() const
{
    Shown shown;
    shown.code = Trimmed(txtCode_->Text());
    shown.omschrijving = Trimmed(txtOmschrijving_->Text());
    shown.notitie = Trimmed(txtNotitie_->Text());
    shown.bestek = Trimmed(txtBestek_->Text());
    shown.eenheid = Trimmed(lstEenheid_->currentText().toStdString());
    shown.aantal = txtAantal_->Text();
    shown.prijs = txtPrijs_->Text();
    shown.hoeveelheid = txtHoeveelheid_->Text();
    shown.linkType = lstType_->currentIndex();
    shown.berekend = chkBerekend0_->isChecked();
    if (key_.Kind == kAction) {
        shown.startjaar = txtJaar_[0]->Text();
        shown.eindjaar = txtJaar_[1]->Text();
        shown.cyclus = txtCyclus_->Text();
        shown.cycleType = lstJaar_->currentIndex();
        shown.years = BuildYearLists();
    }
    if (key_.Kind == kDefect) {
        shown.belang = lstBelang_->currentIndex();
        shown.omvang = lstOmvang_->currentIndex();
        shown.intensiteit = lstIntensiteit_->currentIndex();
        shown.conditie = lstConditie_->currentIndex();
        shown.zwaarte = txtZwaarte_->Text();
        shown.berekendGebrek = chkBerekend1_->isChecked();
        shown.opgelost = chkOpgelost_->isChecked();
    }
    return shown;
}

// The sort codes that apply to the element (none for a defect), and its
// documents and pictures, each in a recordset of the grid's own.
void frmObject::BindGrids()
{
    clsDataBase& db = plan_->DataBase();
    const std::string id = std::to_string(key_.ID);
    const std::string kind = std::to_string(key_.Kind);
    if (key_.Kind != kDefect) {
        std::string sql = "SELECT ID_Sorteer, sSorteerCode FROM SorteerCode WHERE (bActief = TRUE) AND (nType = " +
                          kind + ")";
        // Levels apply to objects alone; for the other kinds the sort codes depend on the kind.
        if (key_.Kind == kObject) sql += " AND (nNiveau = " + std::to_string(niveau_) + ")";
        if (auto codes = db.Recordset(sql + " ORDER BY nPositie", ado::adOpenStatic, ado::adLockReadOnly)) {
            // The grid gets a plain pointer, so the member has to keep the recordset alive. The
            // grid is moved to the new one first, because the assignment may release the recordset
            // it was bound to until then.
            vsSorteercode_->SetRecordset(codes.get());
            rsSorteercode_ = codes;
        }
    }
    // Opened for batch updates: edits in the grid stay in this recordset until they are written as
    // a batch, so cancelling the window leaves the table as it was.
    if (auto documents = db.Recordset("SELECT ID_Document, ID_Element, sCode, sOmschrijving, sLocatie FROM "
                                      "Document WHERE (ID_Element = " + id + ")",
                                      ado::adOpenDynamic, ado::adLockBatchOptimistic)) {
        vsDocument_->SetRecordset(documents.get());
        rsDocument_ = documents;
    }
    // Ordered by nPositie, so the pictures appear in their stored order; edits wait for a batch
    // here too.
    if (auto fotos = db.Recordset("SELECT ID_Foto, ID_Element, sCode, sOmschrijving, sLocatie, nPositie, oleFoto "
                                  "FROM Foto WHERE (ID_Element = " + id + ") ORDER BY nPositie",
                                  ado::adOpenDynamic, ado::adLockBatchOptimistic)) {
        vsFoto_->SetRecordset(fotos.get());
        rsFoto_ = fotos;
    }
}
