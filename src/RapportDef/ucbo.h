#pragma once
// A plain list whose text is tied to a column of the store's options
// recordset.

#include "RapportDef/BoundBox.h"
#include "RapportDef/uComboBase.h"

#include <string>

class cAfdrDef;

class ucbo : public uComboBase {
public:
    explicit ucbo(QWidget* parent = nullptr);

    void Clear() { Combo().clear(); }
    cAfdrDef* DataSource() const { return binding_.DataSource(); }
    void SetDataSource(cAfdrDef* source) { binding_.SetDataSource(source); }
    const std::string& DataField() const { return binding_.DataField(); }
    void SetDataField(const std::string& field) { binding_.SetDataField(field); }

private:
    BoundBox binding_;
};
