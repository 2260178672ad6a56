#include "report/RapportXmlKop.h"

#include "report/clsRapport2XML.h"

#include "RapportDef/cAfdrOptie.h"

#include <QString>

#include <cmath>

namespace RapportXmlKop {

namespace {

// Option names and selection names go in lower case; Attrib cleans them.
void Attribuut(clsRapport2XML& xml, const char* naam, const ado::Variant& waarde)
{
    xml.Attrib(QString::fromLatin1(naam).toLower().toStdString(), waarde);
}

// A stored single-precision percentage as the number it was typed as (7.1, not 7.0999999).
ado::Variant Percentage(float waarde)
{
    return ado::Variant(QString::number(waarde, 'g', 7).toDouble());
}

void AlgemeneGegevens(clsRapport2XML& xml, const std::string& planBestand, const cAfdrOptie& o)
{
    xml.AlgemeneGegegevens(planBestand);
    Attribuut(xml, "sProjectNaam", o.sProjectNaam);
    Attribuut(xml, "sProjectNummer", o.sProjectNummer);
    Attribuut(xml, "sDatum", o.sDatum);
    Attribuut(xml, "sTijd", o.sTijd);
    Attribuut(xml, "sValuta", o.sValuta);
}

// A percentage selection: on with its percentage, or off under `uitNaam`.
void PercentageSelectie(clsRapport2XML& xml, bool aan, const char* aanNaam, const char* uitNaam,
                        float percentage)
{
    xml.SelectieGegeven();
    if (aan) {
        Attribuut(xml, aanNaam, xml.fnBoolean(true));
        Attribuut(xml, "percentage", Percentage(percentage));
    } else {
        Attribuut(xml, uitNaam, xml.fnBoolean(false));
    }
}

void Selecties(clsRapport2XML& xml, const cAfdrOptie& o)
{
    xml.SelectieGegevens();
    xml.SelectieGegeven();
    Attribuut(xml, "totaal type", o.eAfdrukken == 0 ? "aantallen" : "bedragen");
    xml.SelectieGegeven();
    Attribuut(xml, "Bedragen maal 1000", o.eBedragenAfronden == 2);
    PercentageSelectie(xml, o.bPrijsstijging && !o.bInStaartPrijsstijging, "indexering", "geindexeerd",
                       o.fPrijsstijgingPerc);
    // The surcharge switch is a number: any whole value but 0 is on.
    const bool opslag = std::nearbyint(o.bOpslag) != 0 && !o.bInStaartOpslag;
    PercentageSelectie(xml, opslag, "opslag", "opslag", o.fOpslagPerc);
    PercentageSelectie(xml, o.bBTW && !o.bInStaartBTW, "btw", "btw", o.fBTWPerc);
    xml.SelectieGegeven();
    if (o.eAfdrukkenBedragen == 1) {
        Attribuut(xml, "reserveringen", xml.fnBoolean(true));
        Attribuut(xml, "Vanaf Jaar", static_cast<long>(o.nReserveringenVanaf));
    } else {
        Attribuut(xml, "reserveringen", xml.fnBoolean(false));
    }
}

}  // namespace

void Schrijf(clsRapport2XML& xml, const std::string& planBestand, const cAfdrOptie& opties)
{
    if (!xml.bCodeActief())
        return;
    AlgemeneGegevens(xml, planBestand, opties);
    xml.NodeBewaar();
    Selecties(xml, opties);
    xml.NodeHerstel();
    xml.BegrotingGegevens();
}

}  // namespace RapportXmlKop
