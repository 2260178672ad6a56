#pragma once
// Stands in for the desktop's handler of documents and web addresses for as
// long as it lives: it records what it was asked to open and opens nothing.

#include "QebFunc/DocumentOpener.h"

#include <QUrl>

#include <vector>

namespace testing_support {

class RecordingOpener : public Shell::DocumentOpener {
public:
    RecordingOpener() : previous_(Install(this)) {}
    ~RecordingOpener() override { Install(previous_); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    bool Open(const QUrl& address) override
    {
        opened.push_back(address);
        return handles;
    }

    std::vector<QUrl> opened;
    bool handles = true;  // whether a handler takes what it is given

private:
    DocumentOpener* previous_;
};

}  // namespace testing_support
