#pragma once
// The folder dialog of the report helpers: the user picks a folder, starting
// at a given one.

#include <string>

class QWidget;

namespace mRapportXHook {

// The chosen folder, "" when the user cancels. The dialog opens on StartDir
// (without its closing "/").
std::string BrowseForFolder(QWidget* owner, const std::string& sTitle, const std::string& StartDir);

}  // namespace mRapportXHook
