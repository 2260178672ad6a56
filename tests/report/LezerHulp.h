#pragma once
// Real readers of the report's outputs, run as programs: the PDF's text
// through pdftotext, spreadsheets through LibreOffice converting them to CSV
// (several in one start, with a profile of its own), XML through xmllint and
// xsltproc.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace rapport_test {

struct Uitkomst {
    int code = -1;
    QString uit;
    QString fout;
};

inline Uitkomst Start(const QString& programma, const QStringList& argumenten, int wachtMs = 60000)
{
    QProcess proces;
    proces.start(programma, argumenten);
    Uitkomst u;
    if (!proces.waitForStarted(10000)) return u;
    proces.waitForFinished(wachtMs);
    u.code = proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -1;
    u.uit = QString::fromUtf8(proces.readAllStandardOutput());
    u.fout = QString::fromUtf8(proces.readAllStandardError());
    return u;
}

// Keeps a copy of an output under the build folder's artefacts for a look.
inline void Bewaar(const std::string& pad)
{
    const QString map = QDir::current().filePath("artefacts/rapport");
    QDir().mkpath(map);
    const QString doel = map + "/" + QFileInfo(QString::fromStdString(pad)).fileName();
    QFile::remove(doel);
    QFile::copy(QString::fromStdString(pad), doel);
}

inline QString PdfTekst(const std::string& pdf)
{
    return Start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}).uit;
}

// Converts every .xlsx to a .csv beside it in one LibreOffice start. The
// profile is a copy of the one the test run made once (see
// tests/support/libreoffice-profile.sh), so this start does not build its own.
inline bool NaarCsv(const std::vector<std::string>& werkmappen, const QString& map)
{
    QTemporaryDir profiel;
    const QString gemaakt = qEnvironmentVariable("TARVO4_LIBREOFFICE_PROFILE");
    if (!gemaakt.isEmpty() && QFileInfo(gemaakt).isDir())
        Start("cp", {"-a", gemaakt + "/.", profiel.path()});
    QStringList argumenten = {"-env:UserInstallation=file://" + profiel.path(), "--headless", "--convert-to",
                              "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", map};
    for (const std::string& pad : werkmappen) argumenten << QString::fromStdString(pad);
    return Start("libreoffice", argumenten, 120000).code == 0;
}

// The rows of a CSV file, each its cells.
inline std::vector<QStringList> CsvRijen(const QString& pad)
{
    std::vector<QStringList> rijen;
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) return rijen;
    for (const QByteArray& regel : bestand.readAll().split('\n')) {
        QStringList cellen;
        QString cel;
        bool binnen = false;
        const QString tekst = QString::fromUtf8(regel).remove('\r');
        for (const QChar c : tekst) {
            if (c == '"') binnen = !binnen;
            else if (c == ',' && !binnen) cellen << cel, cel.clear();
            else cel += c;
        }
        cellen << cel;
        rijen.push_back(cellen);
    }
    return rijen;
}

inline QString XPath(const std::string& xml, const QString& expressie)
{
    return Start("xmllint", {"--xpath", expressie, QString::fromStdString(xml)}).uit.trimmed();
}

}  // namespace rapport_test
