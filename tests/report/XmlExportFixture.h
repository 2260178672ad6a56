#pragma once
// A scratch folder to export into and a program folder of its own holding
// the installed style-sheet template.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

class XmlExportFixture {
public:
    XmlExportFixture()
    {
        QDir(programma_.path()).mkpath("xml");
        QFile::copy(TARVO4_PROGRAM_DIR "/xml/template.xsl", Sjabloon());
    }

    std::string ProgrammaMap() const { return programma_.path().toStdString(); }
    QString Sjabloon() const { return programma_.filePath("xml/template.xsl"); }
    QString Pad(const QString& naam) const { return export_.filePath(naam); }
    std::string PadStd(const QString& naam) const { return Pad(naam).toStdString(); }

    static QByteArray Inhoud(const QString& pad)
    {
        QFile bestand(pad);
        return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
    }

private:
    QTemporaryDir programma_;
    QTemporaryDir export_;
};
