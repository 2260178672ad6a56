#pragma once
// Writes the ended document of a print surface as a PDF file, page for page in
// the pages' own paper sizes. An existing file is replaced only once the new
// one is complete, so a failed conversion leaves it as it was.

#include <QString>

namespace printer {

class PrintDocument;
class PrintSurface;

class PdfConverter {
public:
    // False, writing nothing, when the document has no pages or the file
    // cannot be written; then ErrorText() says why.
    bool ConvertDocument(const PrintSurface& surface, const QString& path);
    bool ConvertDocument(const PrintDocument& document, const QString& title, const QString& path);

    QString ErrorText() const { return error_; }

private:
    QString error_;
};

}  // namespace printer
