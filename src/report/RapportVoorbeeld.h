#pragma once
// The preview window as the output device sees it: a modal window over the
// main window that shows an ended document from a given page and returns when
// the user hides it. The report windows implement it; tests fake it.

#include <QString>

namespace printer {
class PrintSurface;
}

class RapportVoorbeeld {
public:
    virtual ~RapportVoorbeeld() = default;

    virtual void SetCaption(const QString& caption) = 0;
    // Shows the document of `surface` at `pagina`, placed over the main window.
    virtual void ToonModaal(const printer::PrintSurface& surface, int pagina) = 0;
};
