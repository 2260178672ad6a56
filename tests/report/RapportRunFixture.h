#pragma once
// A report run over the plan documents' scratch plan, with the standard
// report definition of a copied rapport.zqt and fake report windows that
// choose definition 1 and record what the run told them.

#include "plan/PlanDocumentFixture.h"

#include "report/RapportVensters.h"
#include "report/RapportVoorbeeld.h"
#include "report/clsRapportAfdrukPlan.h"
#include "report/clsRapportLibAfdrukken.h"

#include "RapportDef/cAfdrDef.h"
#include "platform/ado/Connection.h"
#include "platform/printer/PrintSurface.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace rapport_test {

struct FakeVensters : RapportVensters {
    std::string map;
    int nummer = 1;
    bool annuleren = false;
    std::function<void(cAfdrDef&)> bewerk;  // edits the definition before OK
    std::vector<std::string> log;

    enumAfdrukPlan KiesRapport(cAfdrDef& store, clsPlan&, enumAfdrukPlan actie, int& rapportNummer) override
    {
        store.Klok = [] { return QDateTime(QDate(2025, 3, 1), QTime(10, 0)); };
        store.OpenDefinitie(map + "/rapport/rapport.zqr", map + "/rapport.zqt");
        log.push_back("kies");
        if (annuleren) return AfdrukPlan_Annuleren;
        rapportNummer = nummer;
        if (bewerk) {
            store.LeesDefOpties(nummer, false);
            bewerk(store);
            store.SaveDefinitie(nummer);
        }
        LaatsteRapportApparaat() = store.Device;
        return actie;
    }
    void VoortgangInit(int actie) override { log.push_back("init " + std::to_string(actie)); }
    void VoortgangTekst(const std::string& tekst) override { log.push_back(tekst); }
    void VoortgangZetten(int procent) override
    {
        if (procent == 100) log.push_back("100");
    }
    void VoortgangWeg() override { log.push_back("weg"); }
    // Counts the questions; Annuleren is pressed at question `annuleerBij` (0: never).
    int vragen = 0;
    int annuleerBij = 0;
    bool Geannuleerd() override { return ++vragen == annuleerBij || (annuleerBij > 0 && vragen > annuleerBij); }
    void Status(const std::string& tekst) override { log.push_back("status " + tekst); }
    void Zandloper(bool aan) override { log.push_back(aan ? "zandloper" : "normaal"); }
};

struct FakeVoorbeeld : RapportVoorbeeld {
    QString caption;
    int getoond = 0;
    int paginas = 0;
    void SetCaption(const QString& c) override { caption = c; }
    void ToonModaal(const printer::PrintSurface& surface, int pagina) override
    {
        getoond = pagina;
        paginas = surface.PageCount();
    }
};

class RapportRunTest : public testing_support::PlanDocumentTest {
protected:
    RapportRunTest()
    {
        std::filesystem::create_directories(Map() + "/rapport");
        std::filesystem::copy_file(TARVO4_PROGRAM_DIR "/rapport.zqt", Map() + "/rapport.zqt");
        AlsNieuweDefinitie(Map() + "/rapport.zqt");
        vensters.map = Map();
        device.SetVoorbeeld(&voorbeeld);
    }
    ~RapportRunTest() override { device.SetVoorbeeld(nullptr); }

    std::string Map() const { return programma.path().toStdString(); }

    // The XML export's template in the program folder, for runs that write
    // XML.
    void MetXmlSjabloon()
    {
        QDir().mkpath(QString::fromStdString(Map() + "/xml"));
        QFile::copy(TARVO4_PROGRAM_DIR "/xml/template.xsl", QString::fromStdString(Map() + "/xml/template.xsl"));
    }

    // The shipped example as the plan reported, writable by its owner only.
    void MetVoorbeeldPlan()
    {
        QFile::remove(QString::fromStdString(plan.Path()));
        QFile::copy(TARVO4_PROGRAM_DIR "/Voorbeelden/Voorbeeld.mjp", QString::fromStdString(plan.Path()));
        QFile::setPermissions(QString::fromStdString(plan.Path()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The engine's tests run the ready definition as a new one is laid out:
    // its columns made on first reading from its own page (A4 landscape), in
    // Arial 8, and amounts to the cent. The shipped definition as it is has a
    // test of its own (GeleverdRapportTest).
    static void AlsNieuweDefinitie(const std::string& bestand)
    {
        ado::Connection cn;
        cn.Open(bestand);
        cn.Execute("DELETE FROM RapportDefKolommen WHERE DEF_ID = 1");
        cn.Execute("UPDATE RapportDefOpties SET nBedragenAfronden = 0");
        cn.Execute("UPDATE RapportDef SET Opmaak = '[FNM=Arial][FSZ=800][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=0]"
                   "[CBK=16777215][ALG=9]' WHERE ID = 1");
    }

    void Run(enumAfdrukPlan actie, const std::string& naam = "Plan")
    {
        document = Open(plan.Path());
        engine = std::make_unique<clsRapportAfdrukPlan>(vensters, device, Map());
        engine->Maken(naam, actie, *document);
    }

    // The texts of a page in drawing order.
    std::vector<std::string> Teksten(int pagina) const
    {
        std::vector<std::string> texts;
        for (const auto& command : device.Surface().Document().Commands(pagina))
            if (const auto* text = std::get_if<printer::TextCommand>(&command))
                texts.push_back(text->text.toStdString());
        return texts;
    }

    QTemporaryDir programma;
    FakeVensters vensters;
    FakeVoorbeeld voorbeeld;
    clsRapportLibAfdrukken device;
    std::shared_ptr<clsPlan> document;
    std::unique_ptr<clsRapportAfdrukPlan> engine;
};

}  // namespace rapport_test
