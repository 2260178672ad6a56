/*
 * A repeating timer refreshes the timestamps of a plan's working copy, then has the open database
 * connection rebuild the file if it is gone. The connection and plan name come from callbacks at
 * the moment of use, so neither is stored. A rebuild or its failure is shown in a message box.
 */
#include "plan/WorkingCopyKeeper.h"

#include "frame/ProgramNames.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ui/Modal.h"
#include "QebFunc/Files.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

WorkingCopyKeeper::WorkingCopyKeeper(std::string workingCopy, std::function<ado::Connection*()> connection,
                                     std::function<std::string()> planName, std::chrono::milliseconds every)
    : workingCopy_(std::move(workingCopy)), connection_(std::move(connection)), planName_(std::move(planName))
{
    timer_.setInterval(every);
    // The lambda holds `this`; the connection ends with the member timer, so it cannot outlive the
    // keeper.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        Touch();
        Restore();
    });
    timer_.start();
}

void WorkingCopyKeeper::Touch() const
{
    // A null time sets access and modification time to now; the result is ignored, so a missing
    // journal is passed over.
    for (const std::string& path : {workingCopy_, workingCopy_ + "-journal", Files::ExtractPath(workingCopy_, true)})
        ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
}

bool WorkingCopyKeeper::Restore()
{
    ado::Connection* connection = connection_ ? connection_() : nullptr;
    // Without a connection there is nothing to rebuild from, which counts as success.
    if (!connection) return true;
    try {
        // The private folder is made again as the program makes it, for
        // its user alone.
        std::error_code error;
        // With `error` passed, a failed check does not throw but reads as a missing folder.
        if (!std::filesystem::exists(Files::ExtractPath(workingCopy_, true), error))
            Files::DirInfo(Files::diTempDir, "");
        if (!connection->RebuildRemovedFile()) return true;
    } catch (const ado::Error& error) {
        ui::MsgBox("Kan de werkkopie van de begroting '" + planName_() + "' niet opnieuw maken!\r\rMELDING : " +
                       error.Description(),
                   ui::vbCritical, kProgramTitle);
        return false;
    }
    ui::MsgBox("De werkkopie van de begroting '" + planName_() + "' in de tijdelijke map '" +
                   Files::ExtractPath(workingCopy_, true) +
                   "' was verwijderd, bijvoorbeeld door het opruimen van die map. Deze is opnieuw gemaakt uit de "
                   "geopende begroting; er is niets verloren gegaan.",
               ui::vbInformation, kProgramTitle);
    return true;
}
