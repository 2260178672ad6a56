/*
 * Passes settings reads and writes on to IniRows, and keeps window placements as rows reached
 * through those same calls. LoadPosition and SavePosition build the same key from the section and
 * the window's object name, so what one stores the other finds. Loading takes the stored line
 * apart itself instead of using FormPosition::Parse, so one unreadable part does not discard the
 * rest.
 */
#include "QebFunc/INI.h"

#include "QebFunc/FormPosition.h"
#include "QebFunc/IniRows.h"
#include "QebFunc/Twips.h"
#include "QebFunc/UtilsText.h"

#include <QWidget>

namespace INI {

namespace {

const char* const kSection = "Position";

// The object name is the key, so it must be set before loading or saving, and windows with the
// same name share one row per user.
std::string EntryOf(const QWidget& window)
{
    return Utils::TrimBlanks(window.objectName().toStdString());
}

// Parts count from 1. In "100|x|300" part 2 gives 0 and part 3 still gives 300.
long Part(const std::string& value, int number)
{
    return FormPosition::LeadingWhole(Utils::StringPart(value, "|", number));
}

}  // namespace

ado::Variant ReadSetting(ado::Connection& objData, const std::string& sUser, const std::string& sSection,
                         const std::string& sEntry, const ado::Variant& vDefault, bool bAdd)
{
    return IniRows::ReadIniRow(objData, sUser, sSection, sEntry, vDefault, bAdd);
}

ado::Variant ReadSetting(ado::Recordset& objData, const std::string& sUser, const std::string& sSection,
                         const std::string& sEntry, const ado::Variant& vDefault, bool bAdd)
{
    return IniRows::ReadIniRow(objData, sUser, sSection, sEntry, vDefault, bAdd);
}

bool WriteSetting(ado::Connection& objData, const std::string& sUser, const std::string& sSection,
                  const std::string& sEntry, const ado::Variant& vValue)
{
    return IniRows::WriteIniRow(objData, sUser, sSection, sEntry, vValue);
}

bool WriteSetting(ado::Recordset& objData, const std::string& sUser, const std::string& sSection,
                  const std::string& sEntry, const ado::Variant& vValue)
{
    return IniRows::WriteIniRow(objData, sUser, sSection, sEntry, vValue);
}

void LoadPosition(ado::Connection& cnData, const std::string& sUser, QWidget& frmForm)
{
    // The current placement serves as the default, so a failed read leaves the window about where
    // it is.
    const std::string value =
        IniRows::ValueText(ReadSetting(cnData, sUser, kSection, EntryOf(frmForm), FormPosition::Of(frmForm), true));
    QWidget& frame = FormPosition::FrameOf(frmForm);
    frame.move(Twips::ToPixels(Part(value, 1)), Twips::ToPixels(Part(value, 2)));
    if (!FormPosition::TakesSize(frmForm)) return;
    // A size of 0 gives the window the smallest size it allows.
    frame.resize(Twips::ToPixels(Part(value, 3)), Twips::ToPixels(Part(value, 4)));
    if (FormPosition::TakesState(frmForm)) FormPosition::SetState(frmForm, Part(value, 5));
}

// The result of the write is dropped, so a refused write does not reach the caller.
void SavePosition(ado::Connection& cnData, const std::string& sUser, QWidget& frmForm)
{
    WriteSetting(cnData, sUser, kSection, EntryOf(frmForm), FormPosition::Of(frmForm));
}

}  // namespace INI
