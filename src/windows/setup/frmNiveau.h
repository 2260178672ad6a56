#pragma once
// The window "Niveaus": the level structure of the active plan (table
// Niveau), one row per level with its number, its kind, its description and
// a sample of its appearance. Levels are added and removed only while the
// plan has no elements: a new level is an object level at the top, only
// object levels can be removed, and the numbers stay 1, 2, 3 ... without
// gaps. Descriptions and appearances can be changed at any time.
//
// Besides the dialog result it hands back the program-wide dialog value:
// False from opening, True once an appearance was accepted, so that the plan
// window knows to repaint its rows.

#include "windows/setup/GridEditor.h"

class frmNiveau : public GridEditor {
public:
    explicit frmNiveau(QWidget* parent = nullptr);

    ::Grid& vsNiveaus() const { return *vsNiveaus_; }

protected:
    void GetData() override;
    bool SetData() override;
    void ToolsAvailable(::Grid& grid, GridButtons& tools) override;

private:
    void AfterDataRefresh();
    void ToolClick(const std::string& key);
    bool PlanHasElements();
    void NewLevel();
    void DeleteLevel();
    void Renumber(long above, long step);
    void ValidateEdit(const std::string& colKey, const std::string& text, bool& cancel);
    void ButtonClick(long row, const std::string& colKey);
    bool AppearanceChosen(long row);

    ::Grid* vsNiveaus_ = nullptr;
    ado::RecordsetPtr rsNiveau_;
};
