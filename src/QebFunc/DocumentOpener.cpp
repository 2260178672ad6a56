#include "QebFunc/DocumentOpener.h"

#include <QDesktopServices>

namespace Shell {

namespace {

class DesktopOpener : public DocumentOpener {
public:
    bool Open(const QUrl& address) override { return QDesktopServices::openUrl(address); }
};

DocumentOpener* installed = nullptr;

}  // namespace

DocumentOpener& DocumentOpener::Current()
{
    if (installed)
        return *installed;
    static DesktopOpener desktop;
    return desktop;
}

DocumentOpener* DocumentOpener::Install(DocumentOpener* opener)
{
    DocumentOpener* previous = installed;
    installed = opener;
    return previous;
}

}  // namespace Shell
