/*
 * Cleans up the start path and hands the choice to the ui layer; the owner argument is not used.
 */
#include "report/mRapportXHook.h"

#include "platform/ui/Modal.h"

namespace mRapportXHook {

std::string BrowseForFolder(QWidget*, const std::string& sTitle, const std::string& StartDir)
{
    std::string start = StartDir;
    // The size test keeps a lone "/" intact, while "/data/" becomes "/data".
    if (start.size() > 1 && start.back() == '/') start.pop_back();
    return ui::ChooseFolder(sTitle, start).value_or(std::string());
}

}  // namespace mRapportXHook
