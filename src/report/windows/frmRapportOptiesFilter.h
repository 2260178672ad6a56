#pragma once
// The filter editor of one level or sort code of a report: a from-code and a
// to-code, picked from the codes that exist there or typed, and the codes
// taken in besides that range and those left out of it. Init shows it
// modally on the given texts and hands back what the user left in it; bOK
// says whether the user confirmed, and only then does the caller store them.

#include <QDialog>

#include <string>
#include <vector>

class uCode;
class uSortCodeRange;

class frmRapportOptiesFilter : public QDialog {
public:
    explicit frmRapportOptiesFilter(QWidget* owner = nullptr);
    ~frmRapportOptiesFilter() override;

    bool bOK = false;

    // colLijst holds the choice lines: code, Tab, description. The code
    // lists are codes each followed by ";".
    void Init(const std::string& sCaption, std::string& sVan, std::string& sTm, std::string& sPlus,
              std::string& sMuv, const std::vector<std::string>& colLijst);

    static std::string fnsCode(const std::string& sRegel);
    // The first line that begins with sCode exactly; "" when none does.
    static std::string fnsZoekInLijst(const std::string& sCode, const std::vector<std::string>& colLijst);

    uCode& Van() const { return *uVan_; }
    uCode& Tm() const { return *uTm_; }
    uSortCodeRange& Plus() const { return *uPlus_; }
    uSortCodeRange& Muv() const { return *uMuv_; }

private:
    static std::vector<std::string> Regels(const std::string& codes, const std::vector<std::string>& colLijst);
    static std::string Codes(const uSortCodeRange& keuze);

    uCode* uVan_;
    uCode* uTm_;
    uSortCodeRange* uPlus_;
    uSortCodeRange* uMuv_;
};
