#pragma once
// INI: settings rows and window placements read and written straight through
// a connection (or a recordset on the INI table), without the cache of the
// program's settings store: every call goes to the table at once. Rows and
// placements have the store's format (see IniRows and FormPosition).

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <string>

class QWidget;

namespace INI {

// The row's Data, or vDefault when it is missing, Null or anything fails;
// with bAdd a missing row is inserted at once with the default.
ado::Variant ReadSetting(ado::Connection& objData, const std::string& sUser, const std::string& sSection,
                         const std::string& sEntry, const ado::Variant& vDefault, bool bAdd = true);
ado::Variant ReadSetting(ado::Recordset& objData, const std::string& sUser, const std::string& sSection,
                         const std::string& sEntry, const ado::Variant& vDefault, bool bAdd = true);

// Writes the value as text at once; false when the table refused it.
bool WriteSetting(ado::Connection& objData, const std::string& sUser, const std::string& sSection,
                  const std::string& sEntry, const ado::Variant& vValue);
bool WriteSetting(ado::Recordset& objData, const std::string& sUser, const std::string& sSection,
                  const std::string& sEntry, const ado::Variant& vValue);

// Places the window as its row "Position"/<window name> of sUser says; a
// missing row is inserted with the window's current placement. Each part of
// the stored value is read on its own: a missing part reads as 0. The size
// and state apply as FormPosition::TakesSize and TakesState say.
void LoadPosition(ado::Connection& cnData, const std::string& sUser, QWidget& frmForm);
// Stores the window's placement in that row at once.
void SavePosition(ado::Connection& cnData, const std::string& sUser, QWidget& frmForm);

}  // namespace INI
