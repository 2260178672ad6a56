#pragma once
// What opens a document or web address with the desktop's default handler.
// The program has one in force at a time: the desktop's own, or a test's
// stand-in that records what it was asked to open and opens nothing.

#include <QUrl>

namespace Shell {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;

    // Hands the address to its handler; false when none would take it.
    virtual bool Open(const QUrl& address) = 0;

    // The one in force: the last installed, else the desktop's handler.
    static DocumentOpener& Current();
    // Puts `opener` in force (nullptr: the desktop's handler) and answers the
    // one installed before, so that it can be put back.
    static DocumentOpener* Install(DocumentOpener* opener);
};

}  // namespace Shell
