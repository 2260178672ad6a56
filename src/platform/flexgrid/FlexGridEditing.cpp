// FlexGrid: in-cell editing with a text box, a drop-down list or a button.
#include "platform/flexgrid/FlexGrid.h"

#include "platform/flexgrid/FlexComboList.h"
#include "platform/flexgrid/FlexGridModel.h"
#include "platform/flexgrid/FlexKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>

namespace flex {

namespace {

// The items of a list into its editor. A list whose items hold several
// columns (a code and its description) shows them side by side in its
// drop-down; the box itself shows the first, the value the cell takes.
void FillComboEditor(QComboBox& editor, const FlexComboList& combo)
{
    const auto& items = combo.Items();
    const bool columns = std::any_of(items.begin(), items.end(),
                                     [](const FlexComboList::Item& item) { return item.text.find('\t') != std::string::npos; });
    if (!columns) {
        for (const auto& item : items) editor.addItem(QString::fromStdString(item.Shown()));
        return;
    }
    auto* model = new QStandardItemModel(&editor);
    for (const auto& item : items) {
        QList<QStandardItem*> row;
        for (const QString& column : QString::fromStdString(item.text).split(u'\t')) row.append(new QStandardItem(column));
        model->appendRow(row);
    }
    auto* view = new QTreeView(&editor);
    view->header()->hide();
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setAllColumnsShowFocus(true);
    view->setUniformRowHeights(true);
    editor.setModel(model);
    editor.setView(view);
    for (int column = 0; column < model->columnCount(); ++column) view->resizeColumnToContents(column);
    int width = 0;
    for (int column = 0; column < model->columnCount(); ++column) width += view->columnWidth(column);
    view->setMinimumWidth(width + view->verticalScrollBar()->sizeHint().width());
}

// The first item whose shown text begins with the character, in any case;
// `otherwise` when none does.
int FirstItemBegunBy(const FlexComboList& combo, QChar typed, int otherwise)
{
    const auto& items = combo.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (QString::fromStdString(items[i].Shown()).startsWith(typed, Qt::CaseInsensitive)) return int(i);
    return otherwise;
}

}  // namespace

void FlexGrid::EditCell()
{
    if (!IsEditing()) StartEdit(0);
}

// BeforeEdit and StartEdit may refuse (false); a cell button raises
// CellButtonClick instead of opening an editor. `typedChar` is the key that
// started the edit: it replaces the cell's text.
bool FlexGrid::StartEdit(int typedChar)
{
    if (IsEditing()) return true;
    if (row_ < FixedRows() || col_ < FixedCols() || col_ >= Cols()) return false;
    bool cancel = false;
    if (On.BeforeEdit) On.BeforeEdit(row_, col_, cancel);
    if (cancel) return false;
    if (On.StartEdit) On.StartEdit(row_, col_, cancel);
    if (cancel) return false;
    std::string list = comboList_.empty() ? ColComboList(col_) : comboList_;
    if (FlexComboList(list).IsButton()) {
        if (On.CellButtonClick) On.CellButtonClick(row_, col_);
        return true;
    }
    if (list.empty() && IsCheckCell(row_, col_)) {
        ToggleCheck();
        return true;
    }
    OpenEditor(list, typedChar);
    return true;
}

// A cell shown as a check box (a yes/no cell, or one given a box of its
// own), without a list of its own to choose from: it has no text to type,
// so an edit of it ticks or clears it.
bool FlexGrid::IsCheckCell(long row, long col) const
{
    return (model_->ShowsTextAsCheck(row, col) || OwnCheckState(row, col) != checkNone) && ColComboList(col).empty();
}

// The state of a cell's own check box: none, ticked or not ticked.
int FlexGrid::OwnCheckState(long row, long col) const
{
    if (row < FixedRows() || !data_.IsRow(row) || !data_.IsCol(col)) return checkNone;
    const long state = data_.Cell(cellChecked, row, col).ToLong();
    return state == checkTicked || state == checkUnticked ? int(state) : checkNone;
}

// The other value goes through the same validation as a typed entry: the
// host may refuse or change it, and a bound grid writes it to its record.
// A box of the cell's own is handed over as its new state, "1" ticked and
// "2" not, and keeps the state the entry's leading number then gives; the
// cell's text stays.
void FlexGrid::ToggleCheck()
{
    const long row = row_, col = col_;
    const int ownState = OwnCheckState(row, col);
    if (ownState != checkNone)
        checkEntry_ = ownState == checkTicked ? "2" : "1";
    else
        checkEntry_ = FlexGridModel::IsTrueText(data_.TextView(row, col)) ? "False" : "True";
    bool refused = false;
    validating_ = true;
    try {
        if (On.ValidateEdit) On.ValidateEdit(row, col, refused);
    } catch (...) {
        validating_ = false;
        checkEntry_.reset();
        throw;
    }
    validating_ = false;
    const std::string text = *checkEntry_;
    checkEntry_.reset();
    if (refused) return;
    if (ownState != checkNone) {
        const bool ticked = std::strtol(text.c_str(), nullptr, 10) == 1;  // the whole number it begins with
        data_.SetCell(cellChecked, row, col, ticked ? checkTicked : checkUnticked);
    } else {
        data_.SetTextMatrix(row, col, text);
        if (source_ && dataMode_ != dataFree) WriteToSource(row, col, text);
    }
    if (On.AfterEdit) On.AfterEdit(row, col);
}

void FlexGrid::OpenEditor(const std::string& list, int typedChar)
{
    SyncView();
    ShowCell(row_, col_);
    editRow_ = row_;
    editCol_ = col_;
    editList_ = list;
    FlexComboList combo(list);
    QString text = QString::fromStdString(TextMatrix(row_, col_));
    // A bound cell takes at most what its field holds, as a text box does:
    // typing stops there, and a longer paste is cut, instead of the record's
    // write failing when the entry is taken. The limit goes first: setting
    // it puts the text anew and drops a selection.
    const int limit = SourceTextLimit(col_);
    const auto limited = [limit](QLineEdit* line) {
        if (line && limit > 0) line->setMaxLength(limit);
    };
    if (combo.IsList()) {
        comboEditor_ = new QComboBox(viewport());
        comboEditor_->setEditable(combo.IsEditable());
        limited(comboEditor_->lineEdit());
        FillComboEditor(*comboEditor_, combo);
        // What is typed is kept as typed: no item's text completes it.
        if (combo.IsEditable()) comboEditor_->setCompleter(nullptr);
        int index = combo.IndexOfValue(text.toStdString());
        comboEditor_->setCurrentIndex(index);
        if (combo.IsEditable() && index < 0) comboEditor_->setEditText(text);
        // The key that opened the editor is the first of the entry, as in a
        // text cell; in a pick list it picks the first item it begins.
        if (typedChar && combo.IsEditable())
            comboEditor_->setEditText(QString(QChar(typedChar)));
        else if (typedChar)
            comboEditor_->setCurrentIndex(FirstItemBegunBy(combo, QChar(typedChar), comboEditor_->currentIndex()));
        editor_ = comboEditor_;
        if (On.ComboDropDown) On.ComboDropDown(row_, col_);
    } else {
        lineEditor_ = new QLineEdit(viewport());
        lineEditor_->setFrame(false);
        limited(lineEditor_);
        lineEditor_->setText(typedChar ? QString(QChar(typedChar)) : text);
        if (!typedChar) lineEditor_->selectAll();
        editor_ = lineEditor_;
    }
    // The list's view is made on first asking, before the editor is
    // watched: its making sends the editor events of its own.
    if (comboEditor_) comboEditor_->view()->installEventFilter(this);
    editor_->installEventFilter(this);
    if (comboEditor_ && comboEditor_->lineEdit()) comboEditor_->lineEdit()->installEventFilter(this);
    int viewRow = model_->ViewRow(row_);
    if (viewRow >= 0) editor_->setGeometry(visualRect(model_->index(viewRow, int(col_))));
    editor_->show();
    editor_->setFocus();
}

std::string FlexGrid::EditText() const
{
    if (checkEntry_) return *checkEntry_;
    if (lineEditor_) return lineEditor_->text().toStdString();
    if (comboEditor_) {
        // A typed text is the item it names, else itself: the list's current
        // item follows the typing only once the entry is taken.
        if (comboEditor_->isEditable()) {
            const int named = comboEditor_->findText(comboEditor_->currentText());
            if (named < 0) return comboEditor_->currentText().toStdString();
            return FlexComboList(editList_).ValueOf(named);
        }
        return FlexComboList(editList_).ValueOf(comboEditor_->currentIndex());
    }
    return {};
}

void FlexGrid::SetEditText(const std::string& text)
{
    if (checkEntry_) checkEntry_ = text;
    if (lineEditor_) lineEditor_->setText(QString::fromStdString(text));
    if (comboEditor_) {
        int index = FlexComboList(editList_).IndexOfValue(text);
        if (index >= 0 || !comboEditor_->isEditable())
            comboEditor_->setCurrentIndex(index);
        else
            comboEditor_->setEditText(QString::fromStdString(text));
    }
}

// In a list the user may type into, the item the typed text names.
long FlexGrid::ComboIndex() const
{
    if (!comboEditor_) return -1;
    if (comboEditor_->isEditable()) return comboEditor_->findText(comboEditor_->currentText());
    return comboEditor_->currentIndex();
}
void FlexGrid::SetComboIndex(long index)
{
    if (comboEditor_) comboEditor_->setCurrentIndex(int(index));
}

long FlexGrid::ComboCount() const
{
    return long(FlexComboList(IsEditing() ? editList_ : comboList_).Items().size());
}

std::string FlexGrid::ComboItem(long index) const
{
    FlexComboList list(IsEditing() ? editList_ : comboList_);
    return index >= 0 && index < long(list.Items().size()) ? list.Items()[std::size_t(index)].Shown() : std::string();
}

std::string FlexGrid::ComboData(long index) const
{
    FlexComboList list(IsEditing() ? editList_ : comboList_);
    return index >= 0 && index < long(list.Items().size()) ? list.Items()[std::size_t(index)].data : std::string();
}

// Takes the entry: ValidateEdit may refuse it (the editor stays open, the
// cell keeps its text) or change EditText; then the cell takes the text, a
// bound grid writes it to its record, and AfterEdit follows. The cell is the
// one the editor opened on, wherever the validation moved the current cell.
void FlexGrid::FinishEditing(bool cancel)
{
    // No entry is taken again from inside its own validation: the outer call
    // takes it when the validation has returned.
    if (!IsEditing() || (validating_ && !cancel)) return;
    long row = editRow_, col = editCol_;
    if (!cancel) {
        bool refused = false;
        validating_ = true;
        try {
            if (comboEditor_ && On.ComboCloseUp) {
                bool finish = true;
                On.ComboCloseUp(row, col, finish);
            }
            if (On.ValidateEdit) On.ValidateEdit(row, col, refused);
        } catch (...) {
            validating_ = false;
            throw;
        }
        validating_ = false;
        if (!IsEditing()) return;  // the entry's handling closed the editor
        if (refused) {
            // An editor out of sight (its page of a tab control left) keeps
            // no keyboard: the entry waits, open, for the page to come back.
            if (editor_ && editor_->isVisible()) editor_->setFocus();
            return;
        }
        std::string text = EditText();
        CloseEditor();
        data_.SetTextMatrix(row, col, text);
        if (source_ && dataMode_ != dataFree) WriteToSource(row, col, text);
        if (On.AfterEdit) On.AfterEdit(row, col);
        return;
    }
    CloseEditor();
}

// An editor over rows that moved or went would write into what now lies
// under it: the entry is dropped. The rows that the entry's own
// handling refreshes keep it open, to be taken afterwards.
void FlexGrid::DropEditOverChangedRows()
{
    if (IsEditing() && !validating_) FinishEditing(true);
}

void FlexGrid::CloseEditor()
{
    closingEditor_ = true;
    QWidget* editor = editor_;
    editor_ = nullptr;
    lineEditor_ = nullptr;
    comboEditor_ = nullptr;
    editRow_ = editCol_ = -1;
    // The keyboard comes back to the grid only from its own editor, not from
    // another control that the user went to meanwhile.
    const QWidget* focus = QApplication::focusWidget();
    const bool editorHadFocus = !focus || (editor && (editor == focus || editor->isAncestorOf(focus)));
    if (editor) {
        editor->removeEventFilter(this);
        editor->hide();
        editor->deleteLater();
    }
    if (editorHadFocus) setFocus();
    closingEditor_ = false;
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The one item view the grid watches is its list editor's.
    if (comboEditor_ && qobject_cast<QAbstractItemView*>(watched)) {
        if (event->type() == QEvent::KeyPress) return ListKey(static_cast<QKeyEvent*>(event));
        return QTableView::eventFilter(watched, event);
    }
    if (editor_ && event->type() == QEvent::KeyPress) return EditorKey(static_cast<QKeyEvent*>(event));
    if (editor_ && event->type() == QEvent::FocusOut && !validating_ && !closingEditor_) {
        // Taken at once, as a text box checks its text when it is left: the
        // button the planner went to (Ok, Omhoog) acts on the entry taken.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && LeftForAnotherControl())
            FinishEditing(false);
    }
    return QTableView::eventFilter(watched, event);
}

// Whether the keyboard, leaving the editor, went to another control of the
// grid's window (the view list, a button, the other grid): the entry is then
// taken as Return takes it, where a later refill of the rows would drop it
// unseen. A menu or another window over the editor leaves it open, as do the
// grid itself and the editor's own list.
bool FlexGrid::LeftForAnotherControl() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == this || isAncestorOf(focus) || focus->window() != window()) return false;
    return !comboEditor_ || !comboEditor_->view()->window()->isAncestorOf(focus);
}

// A list opened on a cell that holds none of its items shows no item lit,
// while its view keeps the first as its cursor unseen: the first arrow down
// lights the first item, as the planner sees it, not the one after it.
bool FlexGrid::ListKey(QKeyEvent* event)
{
    QAbstractItemView* view = comboEditor_->view();
    if (event->key() != Qt::Key_Down || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        view->selectionModel()->hasSelection())
        return false;
    const QModelIndex first = view->model()->index(0, comboEditor_->modelColumn(), view->rootIndex());
    if (!first.isValid()) return false;
    view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    return true;
}

// Keys in the editor: Enter takes the entry, Escape drops it, Tab and the
// up and down arrows take it and move on; typed characters pass through
// KeyPressEdit first, which may change or swallow them.
bool FlexGrid::EditorKey(QKeyEvent* event)
{
    int keyCode = FlexKeys::KeyCode(*event);
    switch (keyCode) {
    case 13: FinishEditing(false); return true;
    case 27: FinishEditing(true); return true;
    case 9: case 38: case 40:
        if (comboEditor_ && keyCode != 9) return false;  // the list's own arrows
        FinishEditing(false);
        if (!IsEditing()) Navigate(keyCode, FlexKeys::ShiftBits(event->modifiers()));
        return true;
    default: break;
    }
    QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && FlexKeys::IsChord(*event)) return true;  // a command, not a character
    if (text.isEmpty() || !text.at(0).isPrint() || !On.KeyPressEdit) return false;
    int keyAscii = text.at(0).unicode();
    On.KeyPressEdit(editRow_, editCol_, keyAscii);
    if (keyAscii == text.at(0).unicode()) return false;
    if (keyAscii != 0 && lineEditor_) lineEditor_->insert(QString(QChar(keyAscii)));
    return true;
}

}  // namespace flex
