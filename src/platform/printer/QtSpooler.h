#pragma once
// The machine's printers, as the print system (CUPS) reports them to Qt.

#include "platform/printer/Spooler.h"

namespace printer {

class QtSpooler : public Spooler {
public:
    std::vector<std::string> Devices() override;
    std::string DefaultDevice() override;
    bool SupportsPaperSize(const std::string& device, int paperCode) override;
    bool Print(const PrintDocument& document, const PrintJob& job) override;
};

}  // namespace printer
