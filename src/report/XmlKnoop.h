#pragma once
// One element of the report's XML document: its name, its attributes in the
// order they were first set, and its children. The document owns every
// element; the writer hands out plain pointers into it, valid while the
// document lives.

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QXmlStreamWriter;

class XmlKnoop {
public:
    explicit XmlKnoop(QString naam) : naam_(std::move(naam)) {}
    XmlKnoop(const XmlKnoop&) = delete;
    XmlKnoop& operator=(const XmlKnoop&) = delete;

    const QString& Naam() const { return naam_; }

    // A new last child element; it belongs to this element.
    XmlKnoop* NieuwKind(const QString& naam);
    const std::vector<std::unique_ptr<XmlKnoop>>& Kinderen() const { return kinderen_; }

    // Sets an attribute; an existing one of that name keeps its place and
    // takes the new value.
    void ZetAttribuut(const QString& naam, const QString& waarde);
    bool HeeftAttribuut(const QString& naam) const;
    QString Attribuut(const QString& naam) const;  // empty when absent
    const std::vector<std::pair<QString, QString>>& Attributen() const { return attributen_; }

    void Schrijf(QXmlStreamWriter& writer) const;

private:
    QString naam_;
    std::vector<std::pair<QString, QString>> attributen_;
    std::vector<std::unique_ptr<XmlKnoop>> kinderen_;
};
