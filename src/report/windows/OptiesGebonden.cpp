/*
 * Ties Qt boxes to the store's options row. Check boxes look the row up again at each bind and
 * click, while text boxes leave this to a BoundBox kept here. The connections capture this object
 * or its bindings, so it must live as long as the boxes can send signals.
 */
#include "report/windows/OptiesGebonden.h"

#include "RapportDef/cAfdrDef.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Gives the recordset only when it is open and stands on a row; on null the callers leave box and
// column alone.
std::shared_ptr<ado::Recordset> Rij(cAfdrDef* store)
{
    if (!store) return nullptr;
    auto rs = store->RsDefOpties();
    if (!rs || rs->State() != ado::adStateOpen || rs->IsBOF() || rs->IsEOF()) return nullptr;
    return rs;
}

}  // namespace

void OptiesGebonden::Bind(QCheckBox& box, const std::string& kolom)
{
    if (auto rs = Rij(store_)) {
        const ado::Variant waarde = rs->Fields(kolom).Value();
        box.setChecked(!waarde.IsNull() && waarde.ToBool());
    }
    // Binding again refreshes the value but must not connect twice, or one click would write
    // twice.
    if (box.property("gebonden").toBool()) return;
    box.setProperty("gebonden", true);
    // The clicked signal does not fire for setChecked, so showing a value never writes it back.
    QObject::connect(&box, &QCheckBox::clicked, &box, [this, kolom](bool aan) {
        if (auto rs = Rij(store_)) {
            rs->Fields(kolom).SetValue(aan);
            rs->Update();
        }
    });
}

void OptiesGebonden::Bind(QLineEdit& box, const std::string& kolom)
{
    auto binding = std::make_unique<BoundBox>([&box] { return box.text(); },
                                              [&box](const QString& text) { box.setText(text); });
    binding->SetDataSource(store_);
    binding->SetDataField(kolom);
    // The raw pointer stays valid when the vector grows, since only the owning pointers move.
    BoundBox* tie = binding.get();
    QObject::connect(&box, &QLineEdit::editingFinished, &box, [tie] { tie->WriteColumn(); });
    teksten_.push_back(std::move(binding));
}
