// The options of a report set through the program's own windows on the
// example plan, then used by the next run: the chooser's "Opties", a sort
// view, the execution years 2027 to 2031, reservations and VAT, a new logo
// and a new style for level 1, confirmed, a PDF export read back by
// pdftotext, and the options window reopened showing every choice.
#include "report/RapportRunFixture.h"
#include "report/mRapportPrinten.h"
#include "report/windows/RapportSchermen.h"
#include "report/windows/frmRapport.h"
#include "report/windows/frmRapportFont2.h"
#include "report/windows/frmRapportOpties.h"

#include "RapportDef/uJaar.h"
#include "RapportDef/uPercentage.h"
#include "RapportDef/uReportDef.h"
#include "grid/Grid.h"
#include "grid/frmOpmaak.h"
#include "model/clsBegrotingen.h"
#include "platform/ui/Script.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using rapport_test::RapportRunTest;

namespace {

void Typ(QLineEdit& box, const QString& tekst)
{
    QApplication::setActiveWindow(box.window());
    box.setFocus(Qt::TabFocusReason);
    box.selectAll();
    QTest::keyClicks(&box, tekst);
    box.clearFocus();
    QApplication::processEvents();
}

void Aan(QCheckBox& vink)
{
    if (!vink.isChecked()) vink.click();
}

class RapportOptiesRunTest : public RapportRunTest {
protected:
    RapportOptiesRunTest() : schermen(Map())
    {
        const std::string kopie = plan.File("Voorbeeld.mjp");
        QFile::copy(TARVO4_PROGRAM_DIR "/Voorbeelden/Voorbeeld.mjp", QString::fromStdString(kopie));
        QFile::setPermissions(QString::fromStdString(kopie), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        document = Open(kopie);
        Begrotingen().SetActivePlan(document);
        mRapportPrinten::Installeer(&schermen, &device, Map());
        QImage beeld(40, 20, QImage::Format_RGB32);
        beeld.fill(QColor(0, 90, 160));
        logo = Map() + "/logo.png";
        beeld.save(QString::fromStdString(logo));
    }
    ~RapportOptiesRunTest() override
    {
        mRapportPrinten::Installeer(nullptr, nullptr);
        LaatsteRapportApparaat().clear();
    }

    // The chooser opens the options window of its first definition; the
    // chooser then ends with `slot`.
    void ViaKiezer(bool bevestigen, std::function<void(frmRapportOpties&)> opties)
    {
        script.Window([bevestigen](QDialog& venster) {
            auto& kiezer = dynamic_cast<frmRapport&>(venster);
            kiezer.uReportDef1().CmdOptions().click();
            if (bevestigen) kiezer.uReportDef1().CmdOK().click();
            else kiezer.uReportDef1().CmdCancel().click();
        });
        script.Window([opties](QDialog& venster) { opties(dynamic_cast<frmRapportOpties&>(venster)); });
    }

    static QAbstractButton& Knop(frmRapportOpties& o, const char* naam) { return o.Ctl<QRadioButton>(naam); }

    // What a reader of the poppler tools makes of the PDF.
    static std::string Poppler(const char* programma, QStringList argumenten)
    {
        QProcess lezer;
        lezer.start(programma, argumenten);
        lezer.waitForFinished(30000);
        return QString::fromUtf8(lezer.readAllStandardOutput()).toStdString();
    }
    static std::string PdfTekst(const std::string& pdf)
    {
        return Poppler("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    }

    ui::Script script;
    RapportSchermen schermen;
    std::string logo;
};

TEST_F(RapportOptiesRunTest, ChoicesMadeInTheOptionsWindowReachTheNextRunAndStay)
{
    ViaKiezer(true, [&](frmRapportOpties& o) {
        o.SortWeergave().setCurrentIndex(o.SortWeergave().findText("Gesorteerd - Per discipline"));
        Aan(o.Ctl<QCheckBox>("chkFilterUitvoeringsjaar"));
        Typ(o.Ctl<uJaar>("uUitvoeringsJaarVan").Box(), "2027");
        Typ(o.Ctl<uJaar>("uUitvoeringsJaarTm").Box(), "2031");
        Typ(o.Ctl<uJaar>("uJaaroverzichtVan").Box(), "2027");
        Typ(o.Ctl<uJaar>("uJaarOverzichtTm").Box(), "2031");
        Knop(o, "optWatAfdrukken_1").click();
        Knop(o, "optAfdrukken_1").click();
        Typ(o.Ctl<uJaar>("uVanafReserveringen").Box(), "2027");
        Aan(o.Ctl<QCheckBox>("chkMetBTW"));
        Typ(o.Ctl<uPercentage>("uPercBTW").Box(), "21");
        Aan(o.Ctl<QCheckBox>("chkInStaartBTW"));
        Aan(o.Ctl<QCheckBox>("chkTotalen"));
        o.Tabs().setCurrentIndex(1);
        Aan(o.Ctl<QCheckBox>("chkLogo"));
        o.Ctl<QPushButton>("cmdLogo").click();
        o.Ctl<QPushButton>("cmdOpmaak").click();
        o.Ctl<QPushButton>("cmdOK").click();
    });
    script.PickFile(logo);
    script.Window([](QDialog& venster) {
        auto& stijlen = dynamic_cast<frmRapportFont2&>(venster);
        Grid& grid = stijlen.vsNiveaus();
        for (long rij = grid.FixedRows(); rij < grid.Rows(); ++rij)
            if (grid.Value("Code", rij, 0, std::string()).ToText() == "NIV_01") grid.On.ButtonClick(rij, "sOpmaak");
        stijlen.findChild<QPushButton*>("cmdOK")->click();
    });
    script.Window([](QDialog& venster) {
        auto& opmaak = dynamic_cast<frmOpmaak&>(venster);
        opmaak.Settings().FontName = "Courier New";
        opmaak.Settings().ForeColor = 255;
        opmaak.findChild<QPushButton*>("cmdOK")->click();
    });
    const std::string pdf = Map() + "/rapport.pdf";
    mRapportPrinten::RapportExporteren(0, pdf);
    ASSERT_EQ(script.Pending(), 0u);

    const std::string tekst = PdfTekst(pdf);
    ASSERT_FALSE(tekst.empty());
    EXPECT_NE(tekst.find("Bouwkundig"), std::string::npos) << tekst;  // a sort row of "Per discipline"
    EXPECT_NE(tekst.find("incl. 21% BTW"), std::string::npos) << tekst;  // the VAT line of the tail
    for (const char* jaar : {"2027", "2031"}) EXPECT_NE(tekst.find(jaar), std::string::npos) << jaar;
    // Years as numbers of their own; the print date (12-12-2026) is no year column.
    for (int jaar = 2020; jaar <= 2046; ++jaar) {
        const QRegularExpression los(QString("(?<![-\\d])%1(?!\\d)").arg(jaar));
        EXPECT_EQ(QString::fromStdString(tekst).contains(los), jaar >= 2027 && jaar <= 2031) << jaar;
    }

    // Level 1 in Courier New, which this desktop serves as Liberation Mono,
    // and the new 40 by 20 logo on the pages.
    EXPECT_NE(Poppler("pdffonts", {QString::fromStdString(pdf)}).find("LiberationMono"), std::string::npos);
    const QString beelden = QString::fromStdString(Poppler("pdfimages", {"-list", QString::fromStdString(pdf)}));
    EXPECT_TRUE(beelden.contains(QRegularExpression("\\s1\\s+0\\s+image\\s+40\\s+20\\s"))) << beelden.toStdString();

    // Reopened: every choice is shown as it was stored; Annuleren leaves it.
    cAfdrDef opnieuw;
    int nummer = 0;
    bool gezien = false;
    ViaKiezer(false, [&](frmRapportOpties& o) {
        gezien = true;
        EXPECT_EQ(o.SortWeergave().currentText(), "Gesorteerd - Per discipline");
        EXPECT_TRUE(o.Ctl<QCheckBox>("chkFilterUitvoeringsjaar").isChecked());
        EXPECT_EQ(o.Ctl<uJaar>("uUitvoeringsJaarVan").Box().text(), "2027");
        EXPECT_EQ(o.Ctl<uJaar>("uUitvoeringsJaarTm").Box().text(), "2031");
        EXPECT_TRUE(Knop(o, "optWatAfdrukken_1").isChecked());
        EXPECT_TRUE(Knop(o, "optAfdrukken_1").isChecked());
        EXPECT_TRUE(o.Ctl<QCheckBox>("chkMetBTW").isChecked());
        EXPECT_EQ(o.Ctl<uPercentage>("uPercBTW").Value(), 21.0);
        EXPECT_TRUE(o.Ctl<QCheckBox>("chkLogo").isChecked());
        EXPECT_EQ(o.Ctl<QLineEdit>("txtLogo").text().toStdString(), logo);
        EXPECT_FALSE(o.Ctl<QLabel>("picLogo").pixmap().isNull());
        o.Ctl<QPushButton>("cmdAnnuleren").click();
    });
    schermen.KiesRapport(opnieuw, *document, AfdrukPlan_Definitie, nummer);
    EXPECT_TRUE(gezien);
    auto stijlen = opnieuw.RsDefOpmaak();
    stijlen->MoveFirst();
    stijlen->Find("Code = 'NIV_01'");
    ASSERT_FALSE(stijlen->IsEOF());
    const std::string opmaak = stijlen->Fields("Opmaak").Value().ToText();
    EXPECT_NE(opmaak.find("[FNM=Courier New]"), std::string::npos) << opmaak;
    EXPECT_NE(opmaak.find("[CFR=255]"), std::string::npos) << opmaak;
    EXPECT_EQ(script.Pending(), 0u);
}

// A sorted report confirmed in the options window prints the same PDF of a
// plan whose Niveau table names no levels, or names them without a look of
// their own, as of the plan with its levels: the window lists the levels the
// plan's links use, so that confirming it keeps them in the report.
TEST_F(RapportOptiesRunTest, ASortedReportOfAPlanWithoutNiveauRowsPrintsItsLevels)
{
    const auto pdfVan = [&](std::shared_ptr<clsPlan> plan, const std::string& naam) {
        Begrotingen().SetActivePlan(plan);
        ViaKiezer(true, [&](frmRapportOpties& o) {
            o.SortWeergave().setCurrentIndex(o.SortWeergave().findText("Gesorteerd - Per discipline"));
            o.Ctl<QPushButton>("cmdOK").click();
        });
        const std::string pdf = Map() + "/" + naam + ".pdf";
        mRapportPrinten::RapportExporteren(0, pdf);
        EXPECT_EQ(script.Pending(), 0u);
        return PdfTekst(pdf);
    };
    const std::string met = pdfVan(document, "met");
    ASSERT_NE(met.find("Bouwkundig"), std::string::npos) << met;
    ASSERT_NE(met.find("Complex De Vogelwijk"), std::string::npos) << met;
    struct Geval {
        const char* naam;
        const char* sql;
    } gevallen[] = {{"zonder", "DELETE FROM Niveau"}, {"kaal", "UPDATE Niveau SET mOpmaak = NULL"}};
    std::vector<std::shared_ptr<clsPlan>> open;
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const std::string kopie = plan.File(std::string(geval.naam) + ".mjp");
        ASSERT_TRUE(QFile::copy(TARVO4_PROGRAM_DIR "/Voorbeelden/Voorbeeld.mjp", QString::fromStdString(kopie)));
        QFile::setPermissions(QString::fromStdString(kopie), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        testing_support::Run(kopie, geval.sql);
        open.push_back(Open(kopie));
        EXPECT_EQ(pdfVan(open.back(), geval.naam), met);
    }
    // Back to the plan with its levels: its report is as it was.
    EXPECT_EQ(pdfVan(document, "weer"), met);
}

// Annuleren in the options window, then OK in the chooser: nothing changed.
TEST_F(RapportOptiesRunTest, AnnulerenStoresNothing)
{
    std::string voor;
    bool notitieVoor = false;
    ViaKiezer(true, [&](frmRapportOpties& o) {
        voor = o.SortWeergave().currentText().toStdString();
        notitieVoor = o.Ctl<QCheckBox>("chkNotitie").isChecked();
        o.SortWeergave().setCurrentIndex(o.SortWeergave().findText("Gesorteerd - Per prioriteit"));
        o.Ctl<QCheckBox>("chkNotitie").click();
        Typ(o.Ctl<uJaar>("uJaaroverzichtVan").Box(), "2040");
        o.Ctl<QPushButton>("cmdAnnuleren").click();
    });
    int nummer = 0;
    cAfdrDef eerst;
    schermen.KiesRapport(eerst, *document, AfdrukPlan_Definitie, nummer);

    cAfdrDef opnieuw;
    bool notitie = false;
    std::string weergave, jaar;
    ViaKiezer(false, [&](frmRapportOpties& o) {
        weergave = o.SortWeergave().currentText().toStdString();
        notitie = o.Ctl<QCheckBox>("chkNotitie").isChecked();
        jaar = o.Ctl<uJaar>("uJaaroverzichtVan").Box().text().toStdString();
        o.Ctl<QPushButton>("cmdAnnuleren").click();
    });
    schermen.KiesRapport(opnieuw, *document, AfdrukPlan_Definitie, nummer);
    EXPECT_EQ(weergave, voor);
    EXPECT_EQ(notitie, notitieVoor);
    EXPECT_NE(jaar, "2040");
    EXPECT_EQ(script.Pending(), 0u);
}

}  // namespace
