#pragma once
// The frame that the plan's table editors (units, levels, sort codes) share:
// a modal window over the active plan with one or two grids bound to batch
// recordsets of the plan's connection, the button bar "&Ok", "&Annuleren"
// and, where the window has help, "&Help". It keeps the window's place and
// its grids' layouts in the global settings, fills each grid's tool bar with
// "New" and "Delete", asks before closing when something was changed, and
// writes the batches only on OK.
//
// The batches live in the window's own recordsets until OK; a window closed
// another way releases them with their changes, so nothing reaches the plan.
// A window shows through ui::ShowModal; afterwards the program-wide dialog
// result is 1 when OK saved, -1 otherwise.

#include "platform/ado/Recordset.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class Grid;
class GridButtons;
class QPushButton;
class clsDataBase;
class clsPlan;

class GridEditor : public QDialog {
public:
    ~GridEditor() override;

    // True after a cell was validated or a tool clicked since opening or the
    // last save attempt: closing then asks.
    bool Changed() const { return changed_; }

    void done(int result) override;

protected:
    // formName is the window's name, under which its place and its grids'
    // layouts are stored; an empty help topic means no help button. Escape
    // acts as Cancel in every one.
    GridEditor(const char* formName, const char* caption, std::string helpTopic, QWidget* parent);

    // The help page F1 opens in a window without a help button; a window
    // with a help topic opens that one.
    void SetKeyHelp(std::string topic) { keyHelpTopic_ = std::move(topic); }

    // A grid of the window, editable, without row selection and with its
    // tool bar always shown, over the designed columns; its layout and tools
    // are wired to the window.
    Grid* AddGrid(const char* name, const char* designColumns);

    // Opening: place, grids initialised, GetData, result -1, unchanged. The
    // window calls it at the end of its constructor.
    void Load();

    // Binds the grids to fresh recordsets of the active plan.
    virtual void GetData() = 0;
    // Writes the batches; true only when everything was written.
    virtual bool SetData() = 0;
    // Places the grids over the window's inner area (twips).
    virtual void LayoutGrids(long width, long height);
    virtual void ToolsAvailable(Grid& grid, GridButtons& tools);
    // What the window does before its grids terminate (the sort codes window
    // undoes its group here).
    virtual void BeforeUnload() {}

    // The active plan and its connection; tests and callers make sure there
    // is one.
    clsPlan& Plan() const;
    clsDataBase& DataBase() const;

    // Binds a grid in batch mode to a recordset of the plan's connection,
    // opened with a dynamic cursor and batch-optimistic locking. The window
    // keeps the recordset; the grid only borrows it.
    ado::RecordsetPtr Bind(Grid& grid, const std::string& sql);
    // Shows again the rows of a grid's recordset after rows were added,
    // deleted or filtered there, keeping its pending changes, and makes the
    // row current (clamped to the rows there are).
    static void ShowRows(Grid& grid, long row);
    // The placeholder of a row just added is there to be typed over: the
    // current row's cell of the column opens for editing at once, its text
    // selected, and takes the keyboard from whichever grid had it.
    static void EditNewRow(Grid& grid, const char* colKey);
    // Moves the grid's recordset to the record of its current row.
    static bool ToCurrentRecord(Grid& grid);
    // Writes a field of the record that a data row shows into the batch and
    // into the row's cell.
    static void WriteField(Grid& grid, long row, const std::string& field, const ado::Variant& value);
    // Writes one batch, again while the user asks to retry; the last answer
    // of the data-error dialog (0 written, 2 re-read, 3 do not save).
    long SaveBatch(ado::Recordset* recordset);
    // Whether another row of the recordset, seen as the window shows it,
    // matches the criterion.
    static bool AnyOther(ado::Recordset& recordset, const std::string& criterion);
    // A text as a quoted literal of a filter criterion.
    static std::string Quoted(const std::string& text);
    static bool Warn(const std::string& text);  // a warning; always true
    // The window's own undo group: opened at loading; closed at unloading,
    // when after unsaved changes it is undone if its records are still the
    // newest, so earlier history stays untouched.
    void OpenOwnUndoGroup(const std::string& actionText);
    void TakeBackOwnGroup();
    void MarkChanged() { changed_ = true; }
    void ClearChanged() { changed_ = false; }
    const std::string& FormName() const { return formName_; }
    QWidget& ButtonBar() const { return *picButtons_; }

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildButtons();
    void WireGrid(Grid& grid);
    void FitDesignedColumns(Grid& grid);
    bool QueryUnload();
    void Unload();
    void OkClicked();
    void CancelClicked();
    void ShowHelp(const std::string& topic);
    std::string Context(const char* procedure) const { return formName_ + "." + procedure; }

    std::string formName_;
    std::string helpTopic_;
    std::string keyHelpTopic_;
    std::vector<Grid*> grids_;
    QWidget* picButtons_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    bool changed_ = false;
    bool unloaded_ = false;
    long undoGroup_ = 0;
    bool groupOpen_ = false;
};
