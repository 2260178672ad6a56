#pragma once
// The report subsystem's general helpers: file and folder names, a settings
// store under a root of the helper's own, windows, lists and fonts, help,
// starting a program and mailing a file, texts and numbers in the user's or
// a fixed notation, files in database fields, the busy pointer. The program
// has one instance (LibAlgemeen(), mRapportGlobal.h). Where the utility
// library or the report-definition library already does the same, these
// hand over to it, so both stay one behaviour.
//
// Paths use "/" as this platform does. Several members are kept for callers
// outside the report windows and are not used by the program itself.

#include "platform/ado/Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QTabWidget;
class QWidget;

namespace ado {
class Field;
}

class clsRapportLibAlgemeen {
public:
    // --- paths and files -----------------------------------------------------
    static bool IsInIDE() { return false; }
    // The last part of the path, without its extension unless bExt.
    std::string ExtractFile(const std::string& sPath, bool bExt) const;
    // The folder of the path, ending in "/".
    std::string ExtractPath(const std::string& sPath) const;
    std::string CheckDirName(const std::string& sPath, bool bTrail = false) const;
    bool ExistFile(const std::string& name) const;
    // 1 system folder, 2 settings folder, 3 temp folder, 4 a new temp file
    // named from sBestand; "" otherwise.
    std::string DirInfo(int eSetting, const std::string& sBestand = {}) const;
    // Free bytes on the disk that holds the path; 0 when unknown.
    std::int64_t GetDiskRoom(const std::string& Drive) const;
    void GetFileDate(const std::string& FileName, std::string& CreationTime, std::string& LastWriteTime,
                     std::string& LastAccessTime) const;
    // This platform has no short names: the path itself.
    std::string GetDosname(const std::string& sFilenaam) const { return sFilenaam; }
    bool TestWritable(std::string sMap) const;
    // Paths here carry no drive letters to translate: the path itself.
    std::string GetUNCPath(const std::string& Directory) const { return Directory; }
    std::string ShortenPathName(const std::string& Path, int Width) const;
    // -1 when the folder was made, 0 otherwise.
    long MaakDirectory(std::string sDir) const;
    // 0 when the file's bytes went into the field, 1 when not.
    long Blob_DocToDbField(const std::string& FileName, ado::Field& DocField) const;
    long Blob_DbFieldToDoc(const ado::Field& DocField, const std::string& FileName) const;

    // --- settings store ---------------------------------------------------------
    void RegSetRoot(const std::string& Root) { RegRoot = Root; }
    std::string RegGetStr(int bUser, const std::string& sHeader, const std::string& sVar, std::string sDefault) const;
    std::int32_t RegGetLng(int bUser, const std::string& sHeader, const std::string& sVar, std::int32_t lDefault) const;
    double RegGetDbl(int bUser, const std::string& sHeader, const std::string& sVar, double dDefault) const;
    void RegSetStr(int bUser, const std::string& sHeader, const std::string& sVar, const std::string& sVal) const;
    void RegSetLng(int bUser, const std::string& sHeader, const std::string& sVar, std::int32_t lVal) const;
    void RegSetDbl(int bUser, const std::string& sHeader, const std::string& sVar, double dVal) const;
    // The root key as a number: HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE.
    static constexpr long HKEY_CURRENT_USER = long(0x80000001);
    static constexpr long HKEY_LOCAL_MACHINE = long(0x80000002);
    ado::Variant RegQueryValue(long lHoofdKey, const std::string& sKeyNaam, const std::string& sValueNaam,
                               const ado::Variant& vDefault) const;
    // 0 when read; -1 for a missing value or one of another type.
    long RegQueryValueExX(long lHoofdKey, const std::string& sKeyNaam, const std::string& szValueName,
                          ado::Variant& vValue) const;
    void RegSetKeyValue(long lHoofdKey, const std::string& sKeyName, const std::string& sValueName,
                        const ado::Variant& vValueSetting, long lValueType) const;
    // Type 1 text, 4 a 32-bit number; any other type writes nothing.
    long RegSetValueEx(long lHoofdKey, const std::string& sKeyName, const std::string& sValueName, long lType,
                       const ado::Variant& vValue) const;
    void RegCreateNewKey(long lHoofdKey, const std::string& sNieuweKey) const;
    // Row 0 the types ("1" text, "4" number), row 1 the names; column 0 empty.
    std::vector<std::vector<std::string>> RegGetAllValues(int bUser, const std::string& sKey) const;
    // Element 0 empty, then the names of the sub-keys.
    std::vector<std::string> RegGetSubKeys(int bUser, const std::string& sKey) const;

    // --- windows, lists and fonts -------------------------------------------------
    void SetWindowTopmost(QWidget* hwnd, QWidget* hWndOwner) const;
    void NextTab(QTabWidget& Ctrl, int& KeyCode, int& Shift) const;
    int GetScrollbarSize(int Bar) const;
    // The system's keyboard speed is the desktop's to set: nothing happens.
    void SetKeyboardspeedHigh() const {}
    // The tab stops (dialog units) the columns get: the list shows its
    // lines with those stops.
    std::vector<int> SetListBoxTabs(QListWidget& LB, const std::vector<std::int16_t>& MaxTextWidth) const;
    void SetTextBoxReadOnly(QWidget& Ctrl) const;
    void SetButton(QWidget& frm, QWidget& Ctr, int Nr, int Place, int CtrWidth) const;
    void SetComboWidth(QComboBox& Ctrl, long Width) const;
    void SetComboHeight(QComboBox& Ctrl, int MaxLines) const;
    void CenterForm(const QWidget& Owner, QWidget& frmSource) const;
    void SetTextBoxHiLite(QWidget& Ctrl) const;
    void VulFont(QComboBox& cboFontname, QComboBox& cboFontsize) const;
    // The index of the first entry with that item data, 0 when none has it.
    int ListIndexByItemData(const QComboBox& cbo, const ado::Variant& vItemData) const;

    // --- help, programs and mail -------------------------------------------------
    // The page of a help context: 50203 gives "05/5_2_3.htm"; "" for 0.
    static std::string HelpTopic(long lContext);
    void Help(QWidget* hwnd, const std::string& sHelpBestand, long lContext) const;
    void HelpQuit(QWidget* hwnd, const std::string& sHelpBestand) const;
    void HelpOnHelp(QWidget* hwnd, const std::string& sHelpBestand) const;
    void HelpOnderwerpen(const std::string& sHelpBestand) const;
    // Runs the command (no shell) and waits for it: -1, or 0 when it could
    // not be started.
    long SyncShell(const std::string& PathName, int WindowStyle) const;
    // Hands the file to the user's mail program as a new message "Begroting
    // " + name, with the file attached under the name FileName gives it.
    void SendMail(const std::string& FileName, const std::string& RealFilename) const;
    void Status(const std::string& Tekst = {}) const;
    std::string SelectMap(QWidget* hwnd, const std::string& sTitle, const std::string& StartDir) const;
    // The mail program SendMail starts; tests put a stand-in here.
    std::string MailProgramma = "xdg-email";

    // --- texts and numbers ---------------------------------------------------------
    std::string DatumEnEeuw(const std::string& Datum) const;
    std::string MaakPostnummer(const std::string& Post) const;
    std::string Vulaan(const std::string& Tekst, int Aantal) const;
    std::string VoorloopNul(const ado::Variant& Getal, int Aantal) const;
    double ValX(const std::string& Getal) const;
    std::string StrX(const ado::Variant& Getal) const;
    double RoundX(double Uval, int Places) const;
    void QuickSort(std::vector<ado::Variant>& vData, long Low, long Hi) const;
    std::string GetSettingitem(const std::string& Setting, int Nr) const;
    std::string replaceall(std::string searchstring, const std::string& findstring, const std::string& replacestring,
                           bool bCaseSensitive) const;
    void VerwijderOptie(std::string& Instelling, const std::string& Optie) const;
    bool fnStr2Boolean(const std::string& text) const;
    std::int16_t fnStr2Integer(const ado::Variant& value) const;
    float fnStr2Single(const ado::Variant& vIn) const;
    std::string LeesOpmaak(const std::string& settings, const std::string& item, const std::string& option) const;
    std::string LeesOptie(const std::string& settings, const std::string& key) const;
    bool fnJN2Bool(const std::string& text) const;

    // --- pointer, user and the rest -------------------------------------------------
    // True when the pointer lies on the widget, its edges included.
    bool MouseOverButton(const QWidget& control) const;
    void Hourglass() const;
    void HourglassOff() const;
    void Zandloper() const { Hourglass(); }
    void ZandloperUit() const { HourglassOff(); }
    static bool IsWinNT() { return true; }
    void setcursor(int) const {}
    std::string GetUser() const;
    std::string GetAppVersion(int Major, int Minor, int Revision) const;
    void Wait(long fCounts) const;
    // No automation servers here: nothing, and bGelukt false.
    void* GetOrCreateObject(const std::string& ObjName, bool& bGelukt) const;
    void SetLog(const std::string&) const {}

    std::string RegRoot;
};
