#pragma once
// The style editor of one report definition: per kind of report row (level,
// sort level, header, footer, notes, ...) its print style, shown as a sample
// and chosen in the dialog "Opmaak", and for the rows the separation put
// before them. It edits the definition's style rows in place; leaving it
// without "&Ok" after changes asks first and then puts the rows back as they
// were when it opened.

#include "report/windows/OptiesMoment.h"
#include "windows/setup/GridEditor.h"

#include <string>

class cAfdrDef;
class clsPlan;

class frmRapportFont2 : public GridEditor {
public:
    explicit frmRapportFont2(QWidget* parent = nullptr);

    cAfdrDef* AfdrDef = nullptr;
    clsPlan* AfdrData = nullptr;

    // Takes the active plan, shows the window modally and lets waiting
    // events run afterwards.
    void Kiezen();

    std::string fnOmschr(const std::string& code) const;
    std::string fnNiveauOmschr(int nNiveau) const;
    static std::string fnNiveauSortering(int nSortering);

    ::Grid& vsNiveaus() const { return *vsNiveaus_; }

protected:
    void GetData() override;
    bool SetData() override;
    void LayoutGrids(long width, long height) override;
    void BeforeUnload() override;

private:
    void AfterDataRefresh();
    void ButtonClick(long row, const std::string& colKey);

    ::Grid* vsNiveaus_;
    OptiesMoment moment_;
    bool bevestigd_ = false;
};
