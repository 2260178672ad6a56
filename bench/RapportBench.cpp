// The full report of a plan of 10,000 elements with a years overview of 30
// years, to PDF, to a spreadsheet and to XML: the chooser is answered at
// once, the run goes through both passes and writes the file. The peak
// resident memory of the process is reported with each run.
#include "BenchPlanHost.h"
#include "PlanGenerator.h"

#include "RapportDef/cAfdrDef.h"
#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"
#include "platform/ui/Script.h"
#include "report/RapportVensters.h"
#include "report/clsRapportAfdrukPlan.h"
#include "report/clsRapportLibAfdrukken.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int kElements = 10000;

using BenchHost = bench::BenchPlanHost;

// Chooses the standard definition with a years overview of 30 years.
class Vensters : public RapportVensters {
public:
    std::string map;
    enumAfdrukPlan KiesRapport(cAfdrDef& store, clsPlan&, enumAfdrukPlan actie, int& nummer) override
    {
        store.Klok = [] { return QDateTime(QDate(2025, 1, 1), QTime(9, 0)); };
        store.PageWidth = 15704;  // A4 landscape within margins of 1 cm: the base of new column widths
        store.OpenDefinitie(map + "/rapport/rapport.zqr", map + "/rapport.zqt");
        nummer = 1;
        store.LeesDefOpties(1, false);
        store.RsDefOpties()->Fields("nAantalJaar").SetValue(std::int64_t(30));
        store.RsDefOpties()->Fields("bTotalen").SetValue(std::int64_t(1));
        store.RsDefOpties()->Update();
        store.SaveDefinitie(1);
        return actie;
    }
    void VoortgangInit(int) override {}
    void VoortgangTekst(const std::string&) override {}
    void VoortgangZetten(int) override {}
    void VoortgangWeg() override {}
    bool Geannuleerd() override { return false; }
    void Status(const std::string&) override {}
    void Zandloper(bool) override {}
};

struct Opstelling {
    QTemporaryDir dir;
    std::string planPad = dir.filePath("Groot.mjp").toStdString();
    BenchHost host;
    std::shared_ptr<clsPlan> plan;
    Vensters vensters;

    Opstelling()
    {
        bench::GeneratePlan(planPad, kElements);
        vensters.map = dir.path().toStdString();
        QDir(dir.path()).mkpath("rapport");
        QDir(dir.path()).mkpath("xml");
        QFile::copy(TARVO4_PROGRAM_DIR "/rapport.zqt", dir.filePath("rapport.zqt"));
        QFile::copy(TARVO4_PROGRAM_DIR "/xml/template.xsl", dir.filePath("xml/template.xsl"));
        ui::Script quiet;
        plan = std::make_shared<clsPlan>(host);
        std::string file = planPad;
        if (!plan->OpenFile(file, false)) plan.reset();
    }
};

Opstelling& DeOpstelling()
{
    static Opstelling opstelling;
    return opstelling;
}

void Rapport(benchmark::State& state, enumAfdrukPlan actie, const char* extensie)
{
    Opstelling& o = DeOpstelling();
    if (!o.plan) {
        state.SkipWithError("the plan did not open");
        return;
    }
    const std::string uit = o.dir.filePath(QString("rapport") + extensie).toStdString();
    for (auto _ : state) {
        clsRapportLibAfdrukken apparaat;
        clsRapportAfdrukPlan engine(o.vensters, apparaat, o.vensters.map);
        engine.Maken(uit, actie, *o.plan);
        state.counters["pages"] = apparaat.PageCount();
    }
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    state.counters["peak_MB"] = double(gebruik.ru_maxrss) / 1024.0;
    state.counters["file_kB"] = double(QFileInfo(QString::fromStdString(uit)).size()) / 1024.0;
}

void BM_RapportPdf(benchmark::State& state) { Rapport(state, AfdrukPlan_Export_PDF, ".pdf"); }
void BM_RapportXlsx(benchmark::State& state) { Rapport(state, AfdrukPlan_Export_xls, ".xlsx"); }
void BM_RapportXml(benchmark::State& state) { Rapport(state, AfdrukPlan_XML, ".xml"); }

BENCHMARK(BM_RapportPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RapportXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RapportXml)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
