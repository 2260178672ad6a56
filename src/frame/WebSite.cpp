#include "frame/WebSite.h"

#include "QebFunc/Shell.h"
#include "frame/Registry.h"
#include "platform/ui/Script.h"

#include <exception>

namespace Utils {

namespace {

const char* const kHomePage = "https://www.brenx8.nl/";

}  // namespace

std::string WebSiteAddress(int page)
{
    if (page != 1) return {};
    return Registry::RegGetStr(Registry::HKEY_LOCAL_MACHINE, "Tarvo4", "Algemeen", "WebSite", kHomePage);
}

void OpenWebSite(int page)
{
    try {
        const std::string address = WebSiteAddress(page);
        if (address.empty()) return;
        Shell::ExecuteCommand(nullptr, "open", address, "", "", Shell::SW_SHOWNORMAL);
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
        // The about box stays as it is; there is nothing the user could do about it.
    }
}

}  // namespace Utils
