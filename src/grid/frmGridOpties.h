#pragma once
// The dialog "Instellingen grid": the column definitions of another grid, one
// line per column in position order, with the caption, "J" or "N" for visible
// and the width in centimetres. OK writes what was edited into the other
// grid's definitions, applies them and marks them changed, so that the grid
// offers its new layout to its host when it terminates; Annuleren leaves the
// definitions alone. The caller sets the target through SetGrid and shows the
// dialog (ui::ShowModal); the dialog sets no program-wide dialog result.

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Grid;
class clsColumn;
class QPushButton;

class frmGridOpties : public QDialog {
public:
    explicit frmGridOpties(QWidget* parent = nullptr);
    ~frmGridOpties() override;

    // The grid whose columns are edited; setting it fills the list.
    ::Grid* Grid() const { return target_; }
    void SetGrid(::Grid* target);

    // The dialog's own list of columns.
    ::Grid& List() { return *vsGrid_; }

    // A width in centimetres as the user's regional settings write it, and
    // the twips such a text stands for; none for a text that is no number or
    // a width beyond what a column can hold.
    static std::optional<long> WidthInTwips(const std::string& centimetres);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void Unload();
    void RefreshData();
    void SaveData();
    void ValidateEdit(const std::string& sColKey, std::string& sValue, bool& cancel);
    void ConfirmClicked();
    void CancelClicked();
    std::shared_ptr<clsColumn> DefinitionOfRow(long row) const;

    ::Grid* vsGrid_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPointer<::Grid> target_;
    // The target's definitions listed; a row's data is its index here.
    std::vector<std::shared_ptr<clsColumn>> rowDefinitions_;
    bool changed_ = false;
    bool unloaded_ = false;
};
