#pragma once
// A test's stand-in for the machine's printers. While it lives it is the
// Spooler in force: it lists the printers it was given, answers which paper
// they take, and keeps every job it is asked to print, with the pages as they
// would come out, so a test can check what reached the printer.
//
//     printer::RecordingSpooler printers({"Kantoor", "Archief"});
//     ... run the code under test ...
//     EXPECT_EQ(printers.Jobs().at(0).job.device, "Archief");

#include "platform/printer/PrintDocument.h"
#include "platform/printer/Spooler.h"

#include <optional>
#include <set>

namespace printer {

class RecordingSpooler : public Spooler {
public:
    struct Printed {
        PrintJob job;
        PrintDocument pages;  // only the job's pages, in order
    };

    explicit RecordingSpooler(std::vector<std::string> devices = {"Printer"});
    ~RecordingSpooler() override;
    RecordingSpooler(const RecordingSpooler&) = delete;
    RecordingSpooler& operator=(const RecordingSpooler&) = delete;

    // The paper codes the printers take; by default every code that names a size.
    void SetPaperSizes(std::set<int> paperCodes) { paperCodes_ = std::move(paperCodes); }
    // From now on every job fails, as with a printer that is switched off.
    void RefuseJobs() { refuse_ = true; }

    const std::vector<Printed>& Jobs() const { return jobs_; }

    std::vector<std::string> Devices() override { return devices_; }
    std::string DefaultDevice() override;
    bool SupportsPaperSize(const std::string& device, int paperCode) override;
    bool Print(const PrintDocument& document, const PrintJob& job) override;

private:
    std::vector<std::string> devices_;
    std::optional<std::set<int>> paperCodes_;
    bool refuse_ = false;
    std::vector<Printed> jobs_;
    Spooler* previous_;
};

}  // namespace printer
