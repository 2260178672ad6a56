/*
 * Grows an element tree through NieuwKind and ZetAttribuut and writes it out depth first, each
 * element through its own Schrijf. Attributes are found by a linear search on the exact name.
 */
#include "report/XmlKnoop.h"

#include <QXmlStreamWriter>

#include <algorithm>

XmlKnoop* XmlKnoop::NieuwKind(const QString& naam)
{
    // The vector holds owners, not elements, so when it grows the elements stay put and pointers
    // handed out earlier remain valid.
    kinderen_.push_back(std::make_unique<XmlKnoop>(naam));
    return kinderen_.back().get();
}

void XmlKnoop::ZetAttribuut(const QString& naam, const QString& waarde)
{
    auto gevonden = std::find_if(attributen_.begin(), attributen_.end(),
                                 [&](const auto& attribuut) { return attribuut.first == naam; });
    if (gevonden != attributen_.end())
        gevonden->second = waarde;
    else
        attributen_.emplace_back(naam, waarde);
}

bool XmlKnoop::HeeftAttribuut(const QString& naam) const
{
    return std::any_of(attributen_.begin(), attributen_.end(),
                       [&](const auto& attribuut) { return attribuut.first == naam; });
}

QString XmlKnoop::Attribuut(const QString& naam) const
{
    for (const auto& [sleutel, waarde] : attributen_) {
        if (sleutel == naam)
            return waarde;
    }
    return {};
}

void XmlKnoop::Schrijf(QXmlStreamWriter& writer) const
{
    writer.writeStartElement(naam_);
    // Attributes must precede the children, as the writer takes them only while the start tag is
    // open.
    for (const auto& [naam, waarde] : attributen_)
        writer.writeAttribute(naam, waarde);
    for (const auto& kind : kinderen_)
        kind->Schrijf(writer);
    writer.writeEndElement();
}
