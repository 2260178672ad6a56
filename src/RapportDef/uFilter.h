#pragma once
// The levels and sort codes that are filtered: per row a check box, the
// row's filter text and a "..." button that asks the host to edit it.

#include "RapportDef/uCheckLijst.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

class uFilter : public uCheckLijst {
public:
    explicit uFilter(QWidget* parent = nullptr);

    void AddNiveau(const std::string& sName, const ado::Variant& sFilterText, std::int16_t nNiveauOfType);
    float Value() const { return float(Sum()); }
    void SetValue(float value) { SetBits(value); }

    QLineEdit& FilterText(int index) const;
    QPushButton& EditButton(int index) const;

    std::function<void(std::int16_t nIndex, std::string& sFilterText, std::int16_t& nNiveauOfType)> Edit;
    std::function<void()> Click;

protected:
    void RowClicked(int index) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void EditRow(int index);
};
