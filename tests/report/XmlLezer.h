/*
 * Parses a file with a stream reader into elements that own their children and keep attributes and
 * children in file order. While reading, a stack of plain pointers marks the open elements; the
 * tree itself holds the ownership. Text content and comments are dropped, and names lose their
 * namespace prefix. Failures are returned as text, not thrown, so check that text before using the
 * root, which is null when the file did not open.
 */
#pragma once
// Reads an exported XML file back into a small tree, for tests to check
// elements, attributes and their order as a reader of the file sees them.

#include <QFile>
#include <QXmlStreamReader>

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct GelezenElement {
    QString naam;
    std::vector<std::pair<QString, QString>> attributen;
    std::vector<std::unique_ptr<GelezenElement>> kinderen;

    QString Attribuut(const QString& sleutel) const
    {
        for (const auto& [n, w] : attributen) {
            if (n == sleutel)
                return w;
        }
        // A marker instead of an empty string, so that a missing attribute differs from an empty
        // one.
        return QStringLiteral("<absent>");
    }
    std::vector<QString> AttribuutNamen() const
    {
        std::vector<QString> namen;
        for (const auto& a : attributen) namen.push_back(a.first);
        return namen;
    }
    std::vector<QString> KindNamen() const
    {
        std::vector<QString> namen;
        for (const auto& k : kinderen) namen.push_back(k->naam);
        return namen;
    }
    const GelezenElement& Kind(std::size_t i) const { return *kinderen.at(i); }
};

struct GelezenDocument {
    QString instructieDoel;
    QString instructieData;
    std::unique_ptr<GelezenElement> root;
    // Empty after a clean read. After a parse error the tree can still hold the part read before
    // it.
    QString fout;
};

inline GelezenDocument LeesXml(const QString& pad)
{
    GelezenDocument document;
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) {
        document.fout = "niet te openen";
        return document;
    }
    QXmlStreamReader lezer(&bestand);
    std::vector<GelezenElement*> stapel;
    while (!lezer.atEnd()) {
        lezer.readNext();
        // Keeps the first instruction only. An XML declaration does not count, as the reader
        // reports it as the start of the document.
        if (lezer.isProcessingInstruction() && document.instructieDoel.isEmpty()) {
            document.instructieDoel = lezer.processingInstructionTarget().toString();
            document.instructieData = lezer.processingInstructionData().toString();
        } else if (lezer.isStartElement()) {
            auto element = std::make_unique<GelezenElement>();
            element->naam = lezer.name().toString();
            for (const auto& a : lezer.attributes())
                element->attributen.emplace_back(a.name().toString(), a.value().toString());
            // Taken before the move: the element stays at its address when its owner changes, so
            // the pointer on the stack remains valid.
            GelezenElement* nieuw = element.get();
            if (stapel.empty())
                document.root = std::move(element);
            else
                stapel.back()->kinderen.push_back(std::move(element));
            stapel.push_back(nieuw);
        } else if (lezer.isEndElement()) {
            stapel.pop_back();
        }
    }
    if (lezer.hasError())
        document.fout = lezer.errorString();
    return document;
}
