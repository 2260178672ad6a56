#pragma once
// A box for a free text, as typed, nothing checked. Change is declared for
// hosts that listen to it; the box never raises it.

#include "RapportDef/uTextBase.h"

#include <functional>
#include <string>

class uTekst : public uTextBase {
public:
    explicit uTekst(QWidget* parent = nullptr) : uTextBase(parent, 3015, 285) {}

    std::string Text() const { return Box().text().toStdString(); }
    void SetText(const std::string& text) { Box().setText(QString::fromStdString(text)); }

    std::function<void(const std::string& sTekst)> Change;
};
