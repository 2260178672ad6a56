#pragma once
// Per level a check box and a choice of blank lines or a new page. The last
// two rows added (the sort codes) are shown but cannot be switched.

#include "RapportDef/uCheckLijst.h"

#include <cstdint>
#include <functional>
#include <string>

class uLegeRegPag;

class uLegeRegelPagina : public uCheckLijst {
public:
    explicit uLegeRegelPagina(QWidget* parent = nullptr);

    void AddNiveau(const std::string& sName, std::int16_t nNiveauOfType, std::int16_t& nRegelsOfPagina);
    double Value() const { return Sum(); }
    void SetValue(double value);
    long Count() const { return RowCount(); }
    // The choice of the nNiveau-th row counted from the last added; 0 for a
    // position without a row.
    std::int16_t nLegeRegelsPagina(std::int16_t nNiveau) const;

    uLegeRegPag& Keuze(int index) const;

    // Declared for hosts that listen to it; never raised.
    std::function<void(std::int16_t nIndex, std::string& sFilterText, std::int16_t& nNiveauOfType)> Click;

protected:
    void RowClicked(int index) override;
    void Arranged() override;
    void resizeEvent(QResizeEvent* event) override;
};
