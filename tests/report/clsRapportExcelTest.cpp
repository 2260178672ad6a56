#include "report/clsRapportExcel.h"

#include "report/clsRapportLibAfdrukken.h"

#include "frame/Err.h"
#include "platform/ui/Script.h"
#include "support/RecordingOpener.h"
#include "support/ScopedLocale.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::RecordingOpener;

// Every workbook lands in a temporary folder of the test's own. The locale is fixed to Dutch
// because amounts are read in the user's notation, where 1.234,56 is 1234.56.
class clsRapportExcelTest : public ::testing::Test {
protected:

    std::string Pad(const char* naam) const { return map_.filePath(naam).toStdString(); }

    // The caller owns the workbook. Convert2Excel gives null when the file cannot be written, so
    // tests of that failure call it directly.
    std::unique_ptr<clsRapportExcel> Nieuw(const char* naam = "rapport.xlsx")
    {
        auto excel = clsRapportExcel::Convert2Excel(Pad(naam));
        EXPECT_NE(excel, nullptr);
        return excel;
    }

    // A file that cannot be opened gives an empty array, so the content checks that follow fail
    // normally.
    static QByteArray Inhoud(const std::string& pad)
    {
        QFile bestand(QString::fromStdString(pad));
        return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
    }

    // Cells are keyed by row and then column, the reverse of SetTextExcel, which takes the column
    // first. A cell that was never written makes at() throw, which fails the test.
    static const ExcelCel& Cel(const clsRapportExcel& excel, int rij, int kolom)
    {
        return excel.Werkmap().bladen.at(excel.Werkmap().actiefBlad).cellen.at({rij, kolom});
    }

    ui::Script script;  // nothing may ask the user unless a test scripts it
    RecordingOpener opener;
    QTemporaryDir map_;
    testing_support::ScopedLocale nederlands_{QLocale(QLocale::Dutch, QLocale::Netherlands)};
};

TEST_F(clsRapportExcelTest, AWorkbookIsWrittenAtOnceUnderTheChosenName)
{
    auto excel = Nieuw("plan 1.xlsx");
    EXPECT_TRUE(excel->ExcelModus());
    const QByteArray bestand = Inhoud(Pad("plan 1.xlsx"));
    EXPECT_TRUE(bestand.startsWith("PK\x03\x04")) << "no zip archive";
    // A zip archive stores its entry names uncompressed, so the sheet can be found in the raw
    // bytes.
    EXPECT_TRUE(bestand.contains("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(excel->CurrentY(), 1);
}

TEST_F(clsRapportExcelTest, ANameThatCannotBeWrittenIsToldAndGivesNoWorkbook)
{
    // The answer must be queued before the call, because the message appears inside Convert2Excel.
    // The folder in the path does not exist, which makes the write fail.
    script.Reply(ui::vbOK);
    EXPECT_EQ(clsRapportExcel::Convert2Excel(Pad("geen map/rapport.xlsx")), nullptr);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages().at(0).text, "Opstarten van het excel is mislukt of document niet benaderbaar; ");
    EXPECT_EQ(script.Messages().at(0).style, ui::vbOKOnly + ui::vbExclamation);
}

TEST_F(clsRapportExcelTest, CellValuesBecomeNumbersWhenTheyReadAsNumbers)
{
    auto excel = Nieuw();
    struct Geval {
        ado::Variant tekst;
        std::variant<std::monostate, double, QString> waarde;
    };
    // The comparison covers the type as well as the value, so the text 17 would not pass for the
    // number 17.0. The code 01.02 stays a text with its trailing spaces: the Dutch dot groups
    // thousands, and only two digits follow it here. Null leaves the cell without a value.
    const Geval gevallen[] = {
        {"-.--", 0.0},
        {"-,--", 0.0},                // the empty amount as a Dutch report writes it
        {"1.234,56", 1234.56},       // the user's notation (Dutch here)
        {"  17 ", 17.0},
        {"-3,5", -3.5},
        {"Dak & goten", QString("Dak & goten")},
        {"=SUM(A1)", QString("=SUM(A1)")},  // stays a text: no formula
        {"01.02       ", QString("01.02       ")},
        {ado::Variant::Null(), std::monostate{}},
        {ado::Variant(42L), 42.0},
    };
    int kolom = 1;
    for (const Geval& g : gevallen) {
        excel->SetTextExcel(g.tekst, kolom, 3);
        EXPECT_EQ(Cel(*excel, 3, kolom).waarde, g.waarde) << "column " << kolom;
        ++kolom;
    }
}

TEST_F(clsRapportExcelTest, AlignmentAndFontOfACell)
{
    auto excel = Nieuw();
    // The last argument is the alignment: 0 is left, 1 right, 2 centre, and 3 keeps what the cell
    // had. The calls below pass empty values for the font arguments they leave out.
    excel->SetTextExcel("a", 1, 2, QString("Arial"), 12.0f, true, true, false, 1);
    const ExcelCel& cel = Cel(*excel, 2, 1);
    EXPECT_EQ(cel.uitlijning, ExcelUitlijning::Rechts);
    EXPECT_EQ(cel.lettertype.naam, "Arial");
    EXPECT_EQ(cel.lettertype.grootte, 12.0);
    EXPECT_TRUE(cel.lettertype.vet);
    EXPECT_TRUE(cel.lettertype.onderstreept);
    excel->SetTextExcel("b", 1, 2, {}, {}, {}, {}, {}, 3);  // alignment 3 leaves it
    EXPECT_EQ(Cel(*excel, 2, 1).uitlijning, ExcelUitlijning::Rechts);
    excel->SetTextExcel("c", 1, 2, {}, {}, {}, {}, {}, 2);
    EXPECT_EQ(Cel(*excel, 2, 1).uitlijning, ExcelUitlijning::Midden);
    // This form has no row argument. A new workbook starts at row 1, so finding the text in row 2
    // shows that the earlier writes with an explicit row made that row current.
    excel->SetTextExcel(QString("d"), 2, 0);  // the device's form: at the current row
    EXPECT_EQ(Cel(*excel, 2, 2).uitlijning, ExcelUitlijning::Links);
}

TEST_F(clsRapportExcelTest, RowFontsReachTheCellsOfTheRow)
{
    auto excel = Nieuw();
    excel->SetCurrentY(4);
    excel->SetTextExcel(QString("voor"), 1, 0);
    // Font and colour apply to the whole current row: to the cell already written in column 1 as
    // well as to the one written afterwards. Row 5 starts again with the default font.
    excel->SetFont(QString("Times New Roman"), 10.0f, true);
    excel->SetColor(0x0000FF);
    EXPECT_EQ(excel->FontName(), "Times New Roman");
    EXPECT_EQ(excel->FontSize(), 10.0f);
    excel->SetTextExcel(QString("na"), 2, 0);
    for (int kolom : {1, 2}) {
        const ExcelLettertype& font = Cel(*excel, 4, kolom).lettertype;
        EXPECT_EQ(font.naam, "Times New Roman");
        EXPECT_TRUE(font.vet);
        EXPECT_EQ(font.kleur, 0x0000FF);
    }
    excel->SetCurrentY(5);
    excel->SetTextExcel(QString("volgende"), 1, 0);
    EXPECT_EQ(Cel(*excel, 5, 1).lettertype, ExcelLettertype{});
}

TEST_F(clsRapportExcelTest, RowsMoveByLinesAndPages)
{
    auto excel = Nieuw();
    excel->SetCurrentY(12);
    // A new page is no page break here but a jump of five rows, from 12 to 17.
    excel->NewPage();
    EXPECT_EQ(excel->CurrentY(), 17);
    excel->SetCurrentY(20);
    EXPECT_EQ(excel->CurrentY(), 20);
    excel->SetCurrentY(0);  // no such row: skipped
    EXPECT_EQ(excel->CurrentY(), 20);
    excel->SetCurrentY(20.5);  // half to even
    EXPECT_EQ(excel->CurrentY(), 20);
}

TEST_F(clsRapportExcelTest, AWriteOutsideTheSheetRaisesAnError)
{
    auto excel = Nieuw();
    // Columns run from 1 to 16384, the width of an Excel sheet, and rows start at 1. The value
    // 40000 must be refused as it stands and not wrap round to another number.
    EXPECT_THROW(excel->SetTextExcel(ado::Variant("x"), 0, 1), Err);
    EXPECT_THROW(excel->SetTextExcel(ado::Variant("x"), 16385, 1), Err);
    EXPECT_THROW(excel->SetTextExcel(ado::Variant("x"), 40000, 1), Err);  // beyond a 16-bit column
    EXPECT_THROW(excel->SetTextExcel(ado::Variant("x"), 1, 0), Err);
    // Rich text at the left margin (0) finds no column and is skipped.
    EXPECT_NO_THROW(excel->SetRTFText("watermerk", 0, 3968.5));
    excel->SetRTFText("tekst", 2, 3);
    EXPECT_EQ(Cel(*excel, 3, 2).waarde, (std::variant<std::monostate, double, QString>(QString("tekst"))));
}

TEST_F(clsRapportExcelTest, NamingAndActivatingASheet)
{
    auto excel = Nieuw();
    // Sheets are numbered from 1 in the call but from 0 in the workbook's list. An empty name
    // keeps the existing one, and a slash is not allowed in an Excel sheet name.
    excel->ExcelSheet(1, "");
    EXPECT_EQ(excel->Werkmap().bladen.at(0).naam, "Blad1");
    excel->ExcelSheet(3, "derde");  // no such sheet: skipped
    excel->ExcelSheet(1, "a/b");    // a name the workbook refuses: skipped
    EXPECT_EQ(excel->Werkmap().bladen.at(0).naam, "Blad1");
    excel->ExcelSheet(1, "onderhoudsplanning");
    EXPECT_EQ(excel->Werkmap().bladen.at(0).naam, "onderhoudsplanning");
    EXPECT_EQ(excel->Werkmap().actiefBlad, 0);
}

TEST_F(clsRapportExcelTest, TheFilledWorkbookIsWrittenAtTheEndAndOpened)
{
    auto excel = Nieuw("begroting.xlsx");
    // The size of the empty workbook is the baseline that shows, after EndDoc, that the cells
    // really reached the file.
    const qint64 leeg = Inhoud(Pad("begroting.xlsx")).size();
    excel->ExcelSheet(1, "onderhoudsplanning");
    for (int rij = 1; rij <= 200; ++rij) {
        excel->SetCurrentY(rij);
        excel->SetTextExcel(QString("Onderhoud dak en goten %1").arg(rij), 1, 0);
        // The cents are padded to two digits, so row 7 gives 1.250,07 and row 100 gives 1.250,00.
        excel->SetTextExcel(QString("1.250,%1").arg(rij % 100, 2, 10, QChar('0')), 2, 1);
    }
    excel->EndDoc();
    EXPECT_FALSE(excel->ExcelModus());
    EXPECT_EQ(excel->CurrentY(), 1);
    // The current row is back at 1 and the write is ignored, so the first cell keeps the text of
    // row 1.
    excel->SetTextExcel("na het einde", 1, 1);  // outside spreadsheet mode: nothing
    EXPECT_EQ(Cel(*excel, 1, 1).waarde, (std::variant<std::monostate, double, QString>(QString("Onderhoud dak en goten 1"))));

    const QByteArray bestand = Inhoud(Pad("begroting.xlsx"));
    EXPECT_TRUE(bestand.startsWith("PK\x03\x04"));
    EXPECT_TRUE(bestand.contains("xl/worksheets/sheet1.xml"));
    EXPECT_GT(bestand.size(), leeg + 500);
    EXPECT_TRUE(opener.opened.empty());

    excel->ExcelVisible(true);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened.at(0), QUrl::fromLocalFile(QString::fromStdString(Pad("begroting.xlsx"))));
}

TEST_F(clsRapportExcelTest, AWorkbookThatCannotBeWrittenAtTheEndIsToldAndNotOpened)
{
    // The folder exists when the workbook is created and is removed before EndDoc, so the first
    // write succeeds and only the final one fails.
    QDir(map_.path()).mkdir("weg");
    auto excel = Nieuw("weg/rapport.xlsx");
    excel->SetTextExcel("x", 1, 1);
    QDir(map_.filePath("weg")).removeRecursively();
    script.Reply(ui::vbOK);
    excel->EndDoc();
    EXPECT_EQ(script.Messages().size(), 1u);
    excel->ExcelVisible(true);  // not saved: nothing to open, and told once only
    EXPECT_TRUE(opener.opened.empty());
}

// The output device's spreadsheet export as a run drives it: the workbook is
// there from Convert2Excel on, filled at EndDoc, and opened by ExcelVisible.
TEST_F(clsRapportExcelTest, TheOutputDeviceWritesAndShowsTheWorkbook)
{
    clsRapportLibAfdrukken apparaat;
    ASSERT_TRUE(apparaat.Convert2Excel(Pad("export.xlsx")));
    EXPECT_TRUE(apparaat.ExcelModus());
    apparaat.ExcelSheet(1, "onderhoudsplanning");
    apparaat.SetCurrentY(3);
    apparaat.SetTextExcel("Dak", 1, 0);
    // The same jump of five rows, now through the device: from 3 to 8.
    apparaat.NewPage();
    EXPECT_EQ(apparaat.CurrentY(), 8);
    // In spreadsheet mode the device answers with fixed measures instead of those of a paper page.
    EXPECT_EQ(apparaat.MarginLeft(), 0);
    EXPECT_EQ(apparaat.PageWidth(), 999);
    apparaat.EndDoc();
    EXPECT_FALSE(apparaat.ExcelModus());
    EXPECT_TRUE(Inhoud(Pad("export.xlsx")).startsWith("PK\x03\x04"));
    apparaat.ExcelVisible(true);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened.at(0).toLocalFile().toStdString(), Pad("export.xlsx"));
}

TEST_F(clsRapportExcelTest, TheOutputDeviceStaysInPrintModeWhenTheWorkbookCannotBeWritten)
{
    clsRapportLibAfdrukken apparaat;
    script.Reply(ui::vbOK);
    EXPECT_FALSE(apparaat.Convert2Excel(Pad("geen map/export.xlsx")));
    EXPECT_EQ(script.Messages().size(), 1u);
    // After the failed start there is no workbook, so showing it opens nothing and gives no second
    // message.
    apparaat.ExcelVisible(true);
    EXPECT_TRUE(opener.opened.empty());
}

// The row is what follows the second dollar sign, whatever the length of the column letters. An
// address without dollar signs or without a row raises an error. fnXcell rounds halves to the even
// number, so 2.5 gives 2 and 3.5 gives 4, and it raises an error for a value as large as 1e12.
TEST(clsRapportExcelAdresTest, RowOfAnAbsoluteAddress)
{
    EXPECT_EQ(clsRapportExcel::fnRow("$C$7"), 7);
    EXPECT_EQ(clsRapportExcel::fnRow("$AB$1048576"), 1048576);
    EXPECT_THROW(clsRapportExcel::fnRow("C7"), Err);
    EXPECT_THROW(clsRapportExcel::fnRow("$C$"), Err);
    EXPECT_EQ(clsRapportExcel::fnXcell(2.5), 2);
    EXPECT_EQ(clsRapportExcel::fnXcell(3.5), 4);
    EXPECT_THROW(clsRapportExcel::fnXcell(1e12), Err);
}

}  // namespace
