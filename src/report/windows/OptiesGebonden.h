#pragma once
// The check boxes and text boxes of the options window that are tied to a
// column of the store's options row: each shows the column's value when it
// is bound and writes it back (and commits the row) as the user clicks it or
// leaves it. The year, number and percentage boxes of the report-definition
// library bind themselves; these are the plain Qt boxes.

#include "RapportDef/BoundBox.h"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class cAfdrDef;

class OptiesGebonden {
public:
    explicit OptiesGebonden(cAfdrDef*& store) : store_(store) {}

    // Shows the column's value in the box and writes the box's state back on
    // every click by the user.
    void Bind(QCheckBox& box, const std::string& kolom);
    void Bind(QLineEdit& box, const std::string& kolom);

private:
    cAfdrDef*& store_;
    std::vector<std::unique_ptr<BoundBox>> teksten_;
};
