#include "plan/frmActualiseren.h"

#include "QebCntrl/NumberFormat.h"
#include "QebFunc/ADO.h"
#include "QebFunc/UtilsNumbers.h"
#include "frame/BusyHold.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/ImageKey.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "frame/clsDataBase.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "frame/frmMain.h"
#include "frame/frxImages.h"
#include "plan/PlanSavepoint.h"
#include "plan/UndoGroup.h"
#include "plan/clsPlan.h"
#include "platform/DecimalRounding.h"
#include "platform/ado/Recordset.h"
#include "platform/WindowKeys.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <map>

namespace {

constexpr int kKeyRole = Qt::UserRole;

// The program's busy lock, held while the dialog lists.
struct ProgramBusy {
    static void SetBusy(bool busy) { Global::SetBusy(busy); }
};
constexpr int kTagRole = Qt::UserRole + 1;
// The library price a listed element was shown with: the price it gets.
constexpr int kPriceRole = Qt::UserRole + 2;

// A price as every window shows it, to its two decimals.
double ShownPrice(double price) { return DecimalRounding::Round(price, Utils::kPriceDecimals); }

std::string Lower(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

// The library's prices of one kind by code, the first element of a code
// winning; codes matched without regard to case, as the database compares.
std::map<std::string, double> LibraryPrices(clsDataBase& library, long kind)
{
    std::map<std::string, double> prices;
    auto rs = library.Recordset("SELECT * FROM Element WHERE (nType = ?)", ado::adOpenDynamic,
                                ado::adLockReadOnly, {kind});
    if (!rs) throw std::runtime_error("Er is geen bibliotheek beschikbaar.");
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const std::string code = Lower(ADO::CheckNull(rs->Fields("sCode"), std::string()).ToText());
        // A library price enters the plan as the library window shows it,
        // rounded as a typed price is.
        prices.emplace(code, ShownPrice(ADO::CheckNull(rs->Fields("dPrijs"), 0.0).ToDouble()));
    }
    rs->Close();
    return prices;
}

// A price in the list, in the format and the rounding of the grids.
QString Money(double value) { return QebCntrl::NumberFormat::Format(value, "###,###,##0.00"); }

}  // namespace

frmActualiseren::frmActualiseren(clsPlan& plan, clsDataBase& library, QWidget* parent)
    : QDialog(parent), plan_(plan), library_(library)
{
    loading_ = true;
    setObjectName("frmActualiseren");
    setWindowTitle("Actualiseren begroting");
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Instellingen", this);
    auto* boxes = new QVBoxLayout(frame);
    chkActiviteit_ = new QCheckBox("&Acties  (indien niet berekend of niet onderbouwd)", frame);
    chkBegroting_ = new QCheckBox("&Begrotingregels  (indien niet berekend of niet onderbouwd)", frame);
    chkMiddel_ = new QCheckBox("&Middelen", frame);
    for (long kind : {2L, 3L, 4L}) {
        boxes->addWidget(&KindBox(kind));
        connect(&KindBox(kind), &QCheckBox::clicked, this, [this, kind] { KindClicked(kind); });
    }
    layout->addWidget(frame);
    trvElement_ = new QTreeWidget(this);
    trvElement_->setObjectName("trvElement");
    trvElement_->setHeaderHidden(true);
    layout->addWidget(trvElement_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&Vervangen", this);
    auto* cancel = new QPushButton("&Sluiten", this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        Global::SetDialogResult(1);
        DoReplace();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        Global::SetDialogResult(-1);
        reject();
    });
    // F1 opens the page on bringing prices up to date.
    platform::OnF1(*this, [] { Global::HelpFile().Help(Global::MainWindow(), "4.4 Actualiseren prijzen"); });
    // The window takes its layout's size first: a first place is centred
    // over the main window by the size it will have, not by the size of a
    // window not yet laid out.
    adjustSize();
    PassOver([&] {
        std::string entry = "frmActualiseren";
        if (clsINI* settings = Global::Settings()) settings->ReadPosition(*this, entry);
    });
    loading_ = false;
}

void frmActualiseren::closeEvent(QCloseEvent* event)
{
    PassOver([&] {
        std::string entry = "frmActualiseren";
        if (clsINI* settings = Global::Settings()) settings->WritePosition(*this, entry);
    });
    QDialog::closeEvent(event);
}

QCheckBox& frmActualiseren::KindBox(long kind)
{
    return kind == 2 ? *chkActiviteit_ : kind == 3 ? *chkBegroting_ : *chkMiddel_;
}

QTreeWidgetItem* frmActualiseren::CategoryNode(long kind) const
{
    const QString key = "MAP" + QString::number(kind);
    for (int i = 0; i < trvElement_->topLevelItemCount(); ++i)
        if (trvElement_->topLevelItem(i)->data(0, kKeyRole).toString() == key) return trvElement_->topLevelItem(i);
    return nullptr;
}

void frmActualiseren::KindClicked(long kind)
{
    if (loading_) return;
    if (KindBox(kind).isChecked()) GetData(kind);
    else delete CategoryNode(kind);
}

void frmActualiseren::GetData(long kind)
{
    ProgramBusy program;
    BusyHold<ProgramBusy> busy(program);
    Guard guard("frmActualiseren.GetData");
    QTreeWidgetItem* category = nullptr;
    guard.Run([&] {
        const std::string name =
            plan_.DataBase().TableValue("SELECT sOmschrijving FROM Niveau WHERE (nType = ?)", "sOmschrijving",
                                        std::string("Map"), {kind}).ToText();
        category = new QTreeWidgetItem(trvElement_, QStringList(QString::fromStdString(name)));
        category->setData(0, kKeyRole, "MAP" + QString::number(kind));
        category->setIcon(0, QIcon(frxImages::Instance().imlGrid().Picture("MAP")));
    });
    std::map<std::string, double> prices;
    guard.Run([&] { prices = LibraryPrices(library_, kind); });
    guard.Run([&] {
        auto candidates = plan_.DataBase().Recordset(
            "SELECT DISTINCT Element.sCode, Element.ID_Element, Element.dPrijs FROM Element LEFT JOIN Koppel ON "
            "(Element.ID_Element = Koppel.ID_Parent) WHERE (Element.nType = ?) AND ((NOT Element.bBerekend) OR "
            "(Koppel.ID_Child IS NULL)) ORDER BY Element.sCode",
            ado::adOpenForwardOnly, ado::adLockReadOnly, {kind});
        if (!candidates) throw std::runtime_error("Er is geen begroting beschikbaar.");
        for (; !candidates->IsEOF(); candidates->MoveNext()) {
            const std::string code = ADO::CheckNull(candidates->Fields("sCode"), std::string()).ToText();
            const auto found = prices.find(Lower(code));
            if (found == prices.end()) continue;
            const double old = ADO::CheckNull(candidates->Fields("dPrijs"), 0.0).ToDouble();
            // A plan price that shows as the library's price is that price:
            // a line "2,49 wordt 2,49" would change nothing the user sees.
            if (ShownPrice(old) == found->second) continue;
            clsKey key;
            key.InitKey(int(kind), int(candidates->Fields("ID_Element").Value().ToLong()), 0);
            auto* node = new QTreeWidgetItem(
                category, QStringList(QString::fromStdString(code) + "  ->  " + Money(old) + " wordt " +
                                      Money(found->second)));
            node->setData(0, kKeyRole, "ELM" + QString::number(key.ID));
            node->setData(0, kTagRole, QString::fromStdString(key.ToString()));
            node->setData(0, kPriceRole, found->second);
            node->setIcon(0, QIcon(frxImages::Instance().imlGrid().Picture(Utils::ImageKey(int(kind)))));
        }
        candidates->Close();
    });
}

long frmActualiseren::DoReplace()
{
    long replaced = 0;
    Global::Status("Actualiseren prijzen...");
    Guard guard("frmActualiseren.DoReplace");
    if (trvElement_->topLevelItemCount() > 0) guard.Run([&] {
        auto elements = plan_.DataSet(clsPlan::tkElement);
        // One transaction for all prices: a thousand prices are not a
        // thousand flushes of the working copy to disk.
        PlanSavepoint savepoint(plan_.DataBase().Connection());
        UndoGroup group(plan_, "Actualiseren prijzen");
        long nodes = 0;
        for (int i = 0; i < trvElement_->topLevelItemCount(); ++i)
            nodes += 1 + trvElement_->topLevelItem(i)->childCount();
        for (long kind : {2L, 3L, 4L}) {
            QTreeWidgetItem* category = CategoryNode(kind);
            if (KindBox(kind).isChecked() && category && category->childCount() > 0) {
                for (int i = 0; i < category->childCount(); ++i) {
                    // The price the list showed, whatever the library holds
                    // by now: the user agreed to what he read.
                    const QTreeWidgetItem& node = *category->child(i);
                    clsKey key;
                    key.FromString(node.data(0, kTagRole).toString().toStdString());
                    plan_.SetKey(&key);
                    if (!elements || elements->IsEOF()) continue;
                    const double price = node.data(0, kPriceRole).toDouble();
                    const double amount = ADO::CheckNull(elements->Fields("dAantal"), 1.0).ToDouble();
                    elements->Fields("dPrijs").SetValue(price);
                    elements->Fields("dKosten").SetValue(amount * price);
                    elements->Update();
                    plan_.SetPrijs(key);
                    ++replaced;
                    Global::Progress(long(std::nearbyint(double(replaced) / double(nodes) * 100)));
                }
            }
        }
    });
    PassOver([&] {
        ui::MsgBox(replaced > 0 ? "Er zijn " + std::to_string(replaced) + " prijzen geactualiseerd."
                                : "Er zijn geen prijzen geactualiseerd!",
                   ui::vbInformation, kProgramTitle);
    });
    Global::Progress(0);
    Global::Status("Gereed...");
    return replaced;
}
