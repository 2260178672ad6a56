/*
 * Rewrites a style sheet by streaming it token by token from one memory buffer into another,
 * changing the href of the first LINK on the way. ZetCssLink reads with Lees, sends start elements
 * through SchrijfElement and copies the other tokens. It calls Schrijf only when the whole
 * document has parsed and a LINK was seen, so a rejected style sheet keeps its old content on
 * disk. Failures raise an Err with one shared source name.
 */
#include "report/XslStylesheet.h"

#include "frame/Err.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace XslStylesheet {

namespace {

const char* const kBron = "clsRapport2XML.KopieerXslTemplate";

[[noreturn]] void Fout(const QString& tekst)
{
    throw Err(Err::kObjectNotSet, tekst.toStdString(), kBron);
}

QByteArray Lees(const QString& pad)
{
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        throw Err(Err::kFileAccess, "Fout in pad/bestandstoegang: '" + pad.toStdString() + "'", kBron);
    return bestand.readAll();
}

void Schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile bestand(pad);
    // A short write counts as a failure. The flush brings errors of buffered data out here, where
    // they can still be raised.
    if (!bestand.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        bestand.write(inhoud) != inhoud.size() || !bestand.flush()) {
        throw Err(Err::kFileAccess, "Fout in pad/bestandstoegang: '" + pad.toStdString() + "'", kBron);
    }
}

// A start element with its name and attributes spelled as read (the
// writer's own copy of the token drops the "xsl:" prefixes); for the LINK
// element its href replaced (or added).
void SchrijfElement(const QXmlStreamReader& lezer, QXmlStreamWriter& schrijver, const QString* cssNaam)
{
    schrijver.writeStartElement(lezer.qualifiedName().toString());
    bool hrefGezet = false;
    for (const QXmlStreamAttribute& attribuut : lezer.attributes()) {
        const QString naam = attribuut.qualifiedName().toString();
        // A null cssNaam marks an element to copy unchanged, so the href of other elements stays.
        if (cssNaam && naam == QLatin1String("href")) {
            schrijver.writeAttribute(naam, *cssNaam);
            hrefGezet = true;
        } else {
            schrijver.writeAttribute(naam, attribuut.value().toString());
        }
    }
    // The start tag is still open here, so a missing href can be added after the copied
    // attributes.
    if (cssNaam && !hrefGezet)
        schrijver.writeAttribute(QStringLiteral("href"), *cssNaam);
}

}  // namespace

void ZetCssLink(const QString& pad, const QString& cssNaam)
{
    const QByteArray origineel = Lees(pad);
    QByteArray herschreven;
    // Without namespace processing names and xmlns attributes pass through
    // exactly as the template spells them.
    QXmlStreamReader lezer(origineel);
    lezer.setNamespaceProcessing(false);
    QXmlStreamWriter schrijver(&herschreven);
    bool linkGevonden = false;
    while (!lezer.atEnd()) {
        lezer.readNext();
        // Leaves before the invalid token reaches the writer; the error is raised after the loop.
        if (lezer.hasError())
            break;
        if (lezer.isStartElement()) {
            // The comparison is case-sensitive: "link" does not match. After the first hit, later
            // LINK elements are copied like the others.
            const bool link = !linkGevonden && lezer.qualifiedName() == QLatin1String("LINK");
            SchrijfElement(lezer, schrijver, link ? &cssNaam : nullptr);
            linkGevonden = linkGevonden || link;
        } else {
            schrijver.writeCurrentToken(lezer);
        }
    }
    if (lezer.hasError())
        Fout("Het stijlblad '" + pad + "' is geen geldig XML-document: " + lezer.errorString());
    if (!linkGevonden)
        Fout("Het stijlblad '" + pad + "' bevat geen LINK-element!");
    Schrijf(pad, herschreven);
}

}  // namespace XslStylesheet
