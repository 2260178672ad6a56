#pragma once
// The window "Sorteercodes": the sort codes of the active plan (table
// SorteerCode) and, below them, the options of the current code (table
// SorteerOptie), each in a grid over a batch recordset written only on OK.
// A code's level comes from a list of the plan's levels (the defect level
// left out); moving a code to another level first asks, then deletes the
// code's element links at once through the plan's own link recordset, in the
// undo group "Wijziging sorteercodes" that the window opens when it loads.
// Closing without saving undoes that group (and only when it recorded
// something), so the links come back.

#include "windows/setup/GridEditor.h"

class frmSorteerCodes : public GridEditor {
public:
    explicit frmSorteerCodes(QWidget* parent = nullptr);

    ::Grid& vsSorteercode() const { return *vsSorteercode_; }
    ::Grid& vsOptie() const { return *vsOptie_; }

protected:
    void GetData() override;
    bool SetData() override;
    void LayoutGrids(long width, long height) override;
    void BeforeUnload() override;

private:
    void OptionsFollowCode();
    void CodeToolClick(const std::string& key);
    void OptionToolClick(const std::string& key);
    void ValidateCode(long row, const std::string& colKey, const std::string& text, bool& cancel);
    bool LevelChangeRefused(long row);
    bool HasLinks(long sortID);
    void DeleteLinks(long sortID);
    void AfterCodeEdit(long row, const std::string& colKey);
    void ValidateOption(long row, const std::string& colKey, const std::string& text, bool& cancel);
    void ButtonClick(long row, const std::string& colKey);
    long CurrentCodeID() const;

    ::Grid* vsSorteercode_ = nullptr;
    ::Grid* vsOptie_ = nullptr;
    ado::RecordsetPtr rsCode_;
    ado::RecordsetPtr rsOptie_;
};
