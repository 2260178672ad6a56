#pragma once
// The window "Eenheden": the units of the active plan (table Eenheid), which
// the plan grid offers in its unit column. New units take the plan's next
// ID and the placeholder "< Eenheid >"; a name is required and unique among
// the rows the window shows, saved or not; the last unit cannot be deleted,
// and one that elements use only after a question. Elements hold their unit
// as text, so renaming or deleting a unit changes no element. Opened by the plan window's "&Eenheden...",
// which after the result 1 refreshes the plan grid's
// unit list and marks the plan changed.

#include "windows/setup/GridEditor.h"

class frmEenheid : public GridEditor {
public:
    explicit frmEenheid(QWidget* parent = nullptr);

    ::Grid& vsEenheid() const { return *vsEenheid_; }

protected:
    void GetData() override;
    bool SetData() override;

private:
    void ToolClick(const std::string& key);
    bool DeleteAgreed(long row) const;
    void ValidateEdit(long row, const std::string& colKey, const std::string& text, bool& cancel);
    void DropPlaceholders();

    ::Grid* vsEenheid_ = nullptr;
    ado::RecordsetPtr rsEenheid_;
};
