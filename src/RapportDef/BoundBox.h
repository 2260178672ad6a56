#pragma once
// The tie between an input box and one column of the recordset its data
// source hands out (the report-definition store gives its options recordset):
// the box shows the column's value of the current row, and an edited text
// goes back into that column. The box itself is reached through two
// functions, so text boxes and combo boxes bind alike.

#include "platform/ado/Recordset.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class cAfdrDef;

class BoundBox {
public:
    BoundBox(std::function<QString()> readBox, std::function<void(const QString&)> showInBox);

    cAfdrDef* DataSource() const { return source_; }
    void SetDataSource(cAfdrDef* source);
    const std::string& DataField() const { return field_; }
    void SetDataField(const std::string& field);
    bool IsBound() const;

    // The column's value of the current row into the box; nothing when the
    // recordset has no current row.
    void ShowColumn();
    // The box's text into the column of the current row: an empty text as
    // Null, a number column as the number typed in the user's notation; a
    // text that is no number leaves a number column as it was.
    void WriteColumn();

private:
    std::shared_ptr<ado::Recordset> Rows() const;

    std::function<QString()> readBox_;
    std::function<void(const QString&)> showInBox_;
    cAfdrDef* source_ = nullptr;
    std::string field_;
};
