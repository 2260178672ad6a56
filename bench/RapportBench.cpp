// The full report of a plan of 10,000 elements with a years overview of 30
// years, to PDF, to a spreadsheet and to XML: the chooser is answered at
// once, the run goes through both passes and writes the file. The peak
// resident memory of the process is reported with each run. And a
// description of 1 MiB without a blank: the report's text box taking it and
// giving its lines (with font changes between, as at every page), and the
// report of a small plan holding it, to XML, as a preview, to PDF and to a
// spreadsheet.
#include "BenchMain.h"
#include "BenchPlanHost.h"
#include "PlanGenerator.h"

#include "RapportDef/cAfdrDef.h"
#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"
#include "platform/ado/Connection.h"
#include "platform/printer/RecordingSpooler.h"
#include "platform/ui/Script.h"
#include "report/RapportVensters.h"
#include "report/RapportVoorbeeld.h"
#include "report/RtfHulpBox.h"
#include "report/clsRapportAfdrukPlan.h"
#include "report/clsRapportLibAfdrukken.h"
#include "report/clsRapportLibRtfbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <functional>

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

// A generated plan of `elementen` rows, changed by `bewerk` before it opens,
// in a folder that holds the report template and style sheet.
struct Opstelling {
    QTemporaryDir dir;
    std::string planPad;
    BenchHost host;
    std::shared_ptr<clsPlan> plan;
    Vensters vensters;

    Opstelling(const char* naam, int elementen, const std::function<void(ado::Connection&)>& bewerk = {})
        : planPad(dir.filePath(naam).toStdString())
    {
        bench::GeneratePlan(planPad, elementen);
        if (bewerk) {
            ado::Connection cn;
            cn.Open(planPad);
            bewerk(cn);
        }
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
    static Opstelling opstelling("Groot.mjp", kElements);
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

constexpr int kLangWoord = 1 << 20;

std::string LangWoord()
{
    std::string woord(std::size_t(kLangWoord), 'a');
    for (std::size_t i = 0; i < woord.size(); ++i) woord[i] = char('a' + i % 26);
    return woord;
}

void BM_RtfHulpBoxLangWoord(benchmark::State& state)
{
    const QString woord = QString::fromStdString(LangWoord());
    for (auto _ : state) {
        RtfHulpBox box;
        box.SetText(woord);
        box.SetFont("Arial", 8);
        box.SetWidth(4000);
        const QStringList regels = clsRapportLibRtfbox::GetLines(box);
        // A page's heading sets its own font and the description's back.
        for (int pagina = 0; pagina < 100; ++pagina) {
            box.SetFont("Arial", 9, true);
            box.SetFont("Arial", 8);
        }
        state.counters["lines"] = double(clsRapportLibRtfbox::GetLineCount(box));
        benchmark::DoNotOptimize(regels);
    }
}
BENCHMARK(BM_RtfHulpBoxLangWoord)->Unit(benchmark::kMillisecond)->Iterations(1);

struct GeenVoorbeeld : RapportVoorbeeld {
    void SetCaption(const QString&) override {}
    void ToonModaal(const printer::PrintSurface&, int) override {}
};

void LangWoordRapport(benchmark::State& state, enumAfdrukPlan actie, const char* extensie)
{
    Opstelling o("Lang.mjp", 30, [](ado::Connection& cn) {
        cn.Execute("UPDATE Element SET mOmschrijving = ? WHERE ID_Element = 3", {ado::Variant(LangWoord())});
    });
    if (!o.plan) {
        state.SkipWithError("the plan did not open");
        return;
    }
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    GeenVoorbeeld voorbeeld;
    const std::string uit = o.dir.filePath(QString("lang") + extensie).toStdString();
    for (auto _ : state) {
        clsRapportLibAfdrukken apparaat;
        apparaat.SetVoorbeeld(&voorbeeld);
        clsRapportAfdrukPlan engine(o.vensters, apparaat, o.vensters.map);
        engine.Maken(uit, actie, *o.plan);
        state.counters["pages"] = apparaat.PageCount();
        apparaat.SetVoorbeeld(nullptr);
    }
}

void BM_RapportLangWoordXml(benchmark::State& state) { LangWoordRapport(state, AfdrukPlan_XML, ".xml"); }
void BM_RapportLangWoordVoorbeeld(benchmark::State& state) { LangWoordRapport(state, AfdrukPlan_Voorbeeld, ""); }
void BM_RapportLangWoordPdf(benchmark::State& state) { LangWoordRapport(state, AfdrukPlan_Export_PDF, ".pdf"); }
void BM_RapportLangWoordXlsx(benchmark::State& state) { LangWoordRapport(state, AfdrukPlan_Export_xls, ".xlsx"); }
BENCHMARK(BM_RapportLangWoordXml)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RapportLangWoordVoorbeeld)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RapportLangWoordPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RapportLangWoordXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.application = true});
}
