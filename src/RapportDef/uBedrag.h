#pragma once
// A box for an amount: any text, as typed, nothing checked.

#include "RapportDef/uTextBase.h"

#include <string>

class uBedrag : public uTextBase {
public:
    explicit uBedrag(QWidget* parent = nullptr) : uTextBase(parent, 975, 285) {}

    std::string Text() const { return Box().text().toStdString(); }
    void SetText(const std::string& text) { Box().setText(QString::fromStdString(text)); }
};
