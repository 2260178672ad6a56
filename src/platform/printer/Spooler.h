#pragma once
// What knows the printers of the machine and sends a document to one. The
// program has one in force at a time: the system's printers through Qt
// (QtSpooler), or a test's RecordingSpooler that lists made-up printers and
// keeps the jobs it is given, so that printing is tested without paper.

#include <string>
#include <vector>

namespace printer {

class PrintDocument;

// One print job: pages fromPage..toPage (counting from 1) of a document.
struct PrintJob {
    std::string device;  // the printer's name; empty: the default printer
    std::string title;
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    int duplex = 1;      // Duplex
    int paperBin = 0;    // the printer's paper source code; 0: its own choice

    bool operator==(const PrintJob&) const = default;
};

class Spooler {
public:
    virtual ~Spooler() = default;

    virtual std::vector<std::string> Devices() = 0;
    virtual std::string DefaultDevice() = 0;
    // Whether the printer takes the paper with this paper code (256: a size of the user's own).
    virtual bool SupportsPaperSize(const std::string& device, int paperCode) = 0;
    // Prints the job's pages without asking anything; false when the printer refused.
    virtual bool Print(const PrintDocument& document, const PrintJob& job) = 0;

    // The one in force: the last installed, else the system's printers.
    static Spooler& Current();
    // Puts `spooler` in force (nullptr: the system's printers) and answers the
    // one installed before, so that it can be put back.
    static Spooler* Install(Spooler* spooler);
};

}  // namespace printer
