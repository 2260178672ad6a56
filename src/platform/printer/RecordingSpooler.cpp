/*
 * Keeps print jobs in memory instead of printing them. The constructor puts the object in force
 * and the destructor puts the earlier spooler back, so nested ones must end in reverse order.
 * Print cuts the page range as a real job would, then copies each page's size and commands.
 */
#include "platform/printer/RecordingSpooler.h"

#include "platform/printer/PaperSizes.h"

#include <algorithm>

namespace printer {

RecordingSpooler::RecordingSpooler(std::vector<std::string> devices)
    : devices_(std::move(devices)), previous_(Spooler::Install(this))
{
}

RecordingSpooler::~RecordingSpooler()
{
    Spooler::Install(previous_);
}

std::string RecordingSpooler::DefaultDevice()
{
    return devices_.empty() ? std::string() : devices_.front();
}

bool RecordingSpooler::SupportsPaperSize(const std::string& device, int paperCode)
{
    if (std::find(devices_.begin(), devices_.end(), device) == devices_.end())
        return false;
    // Once a set is given it alone decides, so an empty set refuses every code.
    if (paperCodes_)
        return paperCodes_->count(paperCode) > 0;
    return PaperSizes::PageSize(paperCode).isValid();
}

bool RecordingSpooler::Print(const PrintDocument& document, const PrintJob& job)
{
    const std::string device = job.device.empty() ? DefaultDevice() : job.device;
    const bool known = std::find(devices_.begin(), devices_.end(), device) != devices_.end();
    const int first = std::max(1, job.fromPage);
    const int last = std::min(document.PageCount(), job.toPage);
    if (refuse_ || !known || first > last || job.copies <= 0)
        return false;
    Printed printed{job, {}};
    // The job is kept with the name of the printer actually used, even when it asked for the
    // default.
    printed.job.device = device;
    for (int page = first; page <= last; ++page) {
        // Copied pages are numbered anew: pages 3..4 are kept as 1 and 2, while the job keeps its
        // own range.
        printed.pages.AddPage(document.PageSize(page));
        for (const PageCommand& command : document.Commands(page))
            printed.pages.Add(printed.pages.PageCount(), command);
    }
    jobs_.push_back(std::move(printed));
    return true;
}

}  // namespace printer
