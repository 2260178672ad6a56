#pragma once
// The maker's web site, which the about box opens in the user's browser.

#include <string>

namespace Utils {

// The address of a page of the web site; page 1 is the home page, the only
// page there is. The home page's address is a setting of the registry store
// (HKEY_LOCAL_MACHINE "Software\Tarvo4\Algemeen", value "WebSite"), so an
// installation can point it elsewhere; other pages have no address.
std::string WebSiteAddress(int page);

// Opens the page in the desktop's browser. Reports nothing: a page without an
// address, or a browser that does not start, leaves things as they are.
void OpenWebSite(int page);

}  // namespace Utils
