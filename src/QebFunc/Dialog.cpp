#include "QebFunc/Dialog.h"

#include "QebFunc/Files.h"

#include "platform/ui/FileRequest.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

namespace Dialog {

namespace {

ui::FileRequest Request(const std::string& sFilename, const std::string& sFilter, int Flags,
                        const std::string& sDialogTitle)
{
    ui::FileRequest request;
    request.save = false;
    request.title = sDialogTitle;
    // The filter list reads the same with or without its closing "|".
    request.filter = sFilter;
    request.filterIndex = 1;
    if (!sFilename.empty()) {
        // A bare name has no folder of its own: the dialog's default folder.
        if (sFilename.find('/') != std::string::npos) request.initDir = Files::ExtractPath(sFilename, true);
        request.fileName = Files::ExtractFile(sFilename, true);
    }
    request.flags = Flags;
    return request;
}

}  // namespace

bool GetFileName(QWidget* /*hWnd*/, std::string& sFilename, const std::string& sFilter, int Flags,
                 const std::string& sDialogTitle)
{
    std::optional<ui::FileChoice> choice;
    try {
        choice = ui::ChooseFile(Request(sFilename, sFilter, Flags, sDialogTitle));
    } catch (const ui::Script::Error&) {
        throw;  // a test that did not expect the dialog must hear of it
    } catch (const std::exception&) {
        choice.reset();  // a failing dialog counts as a cancel
    }
    if (!choice || choice->paths.empty() || choice->Path().empty()) {
        sFilename.clear();
        return false;
    }
    sFilename = Files::JoinFileNames(choice->paths);
    return true;
}

}  // namespace Dialog
