#pragma once
// A code typed or picked from a list. Lijst appends the texts it is given to
// the list (a second assignment adds them again) and reads them all back.

#include "RapportDef/uComboBase.h"

#include <string>
#include <vector>

class uCode : public uComboBase {
public:
    explicit uCode(QWidget* parent = nullptr) : uComboBase(parent, 1935, true) {}

    std::string Text() const { return Combo().currentText().toStdString(); }
    void SetText(const std::string& text) { Combo().setEditText(QString::fromStdString(text)); }

    std::vector<std::string> Lijst() const;
    void SetLijst(const std::vector<std::string>& lijst);
};
