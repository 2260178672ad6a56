#include "plan/PlanFrameAdapter.h"

#include "plan/clsPlan.h"

#include <QComboBox>

std::string PlanFrameAdapter::WorkingDatabase() const { return plan_->WorkingDatabase(); }

bool PlanFrameAdapter::Visible() const { return plan_->Visible(); }

bool PlanFrameAdapter::SaveFile() { return plan_->SaveFile(); }

void PlanFrameAdapter::Afdrukken(bool preview) { plan_->Afdrukken(preview); }

void PlanFrameAdapter::VoegToeChild() { plan_->VoegToeChild(); }

void PlanFrameAdapter::StructuurAanUit() { plan_->StructuurAanUit(); }

void PlanFrameAdapter::JarenOverzichtAanUit() { plan_->JarenOverzichtAanUit(); }

long PlanFrameAdapter::ViewMode() const { return plan_->ViewMode(); }

long PlanFrameAdapter::StartJaar() const { return plan_->StartJaar(); }

long PlanFrameAdapter::EindJaar() const { return plan_->EindJaar(); }

clsINI* PlanFrameAdapter::INI() { return plan_->INI(); }

clsDataBase* PlanFrameAdapter::DataBase() { return plan_->HasDataBase() ? &plan_->DataBase() : nullptr; }

void PlanFrameAdapter::ReadViewModes(QComboBox& lstWeergave)
{
    lstWeergave.clear();
    for (const auto& [text, mode] : plan_->ReadViewModes())
        lstWeergave.addItem(QString::fromStdString(text), QVariant::fromValue<qlonglong>(mode));
}
