#include "frame/clsINI.h"
#include "QebFunc/UtilsText.h"

#include "frame/Err.h"
#include "QebFunc/FormPosition.h"
#include "frame/Guard.h"
#include "QebFunc/IniRows.h"
#include "frame/ProgramNames.h"
#include "frame/clsDataBase.h"
#include "platform/ado/Error.h"
#include "platform/ado/TextCompare.h"
#include "platform/ui/Modal.h"
#include "QebFunc/ADO.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>
#include <map>

namespace {

// The form a grid sits on: its top-level window, or the window inside the
// main window's workspace.
const QWidget& FormOf(const QWidget& grid)
{
    const QWidget* form = &grid;
    while (form->parentWidget() && !form->isWindow() &&
           !qobject_cast<const QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    return *form;
}

// The whole settings table for writing, or none with the reason.
ado::RecordsetPtr OpenTable(clsDataBase& dataBase, std::string& reason)
{
    try {
        if (!dataBase.Connection()) ado::Raise(ado::err::kObjectClosed, "Er is geen verbinding met de database.");
        auto table = std::make_shared<ado::Recordset>();
        table->Open("SELECT * FROM INI", *dataBase.Connection(), ado::adOpenDynamic, ado::adLockOptimistic);
        return table;
    } catch (const std::exception& error) {
        reason = error.what();
        return nullptr;
    }
}

}  // namespace

clsINI::~clsINI()
{
    try {
        // After a failed save the user has heard why; the same writes would
        // only fail and be told again.
        if (edited_ && !saveFailed_) SaveSettings();
    } catch (...) {
    }
}

std::string clsINI::CacheKey(const Key& key)
{
    return ado::FoldCase(key.user + "|" + key.section + "|" + key.entry);
}

void clsINI::MarkPending(const Key& key)
{
    const std::string wanted = CacheKey(key);
    const bool listed = std::any_of(pending_.begin(), pending_.end(),
                                    [&](const Key& k) { return CacheKey(k) == wanted; });
    if (!listed) pending_.push_back(key);
}

ado::Variant clsINI::Variable(const std::string& user, const std::string& section,
                              const std::string& entry, const ado::Variant& defaultValue)
{
    const Key key{user, section, entry};
    const ado::Variant fallback = defaultValue.IsMissing() ? ado::Variant(std::string()) : defaultValue;
    auto cached = cache_.find(CacheKey(key));
    if (cached == cache_.end()) {
        if (!dataBase_ || !dataBase_->Connection()) throw Err::Numbered(Err::kObjectNotSet, "clsINI");
        const ado::Variant read = IniRows::ReadIniRow(*dataBase_->Connection(), user, section, entry, fallback, true);
        cached = cache_.emplace(CacheKey(key), read).first;
        stored_.emplace(CacheKey(key), IniRows::ValueText(read));
    }
    return cached->second.IsEmpty() ? fallback : cached->second;
}

void clsINI::SetVariable(const std::string& user, const std::string& section, const std::string& entry,
                         const ado::Variant& value)
{
    const Key key{user, section, entry};
    cache_[CacheKey(key)] = value;
    MarkPending(key);
    edited_ = true;
    saveFailed_ = false;
}

// Whether the setting's value is other than the table held when this store
// last read or wrote it; a setting it never read counts as changed.
bool clsINI::Changed(const Key& key) const
{
    const std::string folded = CacheKey(key);
    const auto stored = stored_.find(folded);
    if (stored == stored_.end()) return true;
    const auto cached = cache_.find(folded);
    return cached == cache_.end() || IniRows::ValueText(cached->second) != stored->second;
}

ado::Variant clsINI::ReadSettings(const std::string& section, const std::string& entry,
                                  const ado::Variant& defaultValue)
{
    ado::Variant result;
    Guard guard("clsINI.ReadSettings");
    guard.Run([&] {
        if (!section.empty() && !entry.empty()) result = Variable(kSettingsUser, section, entry, defaultValue);
    });
    return result;
}

bool clsINI::WriteSettings(const std::string& section, const std::string& entry, const ado::Variant& value)
{
    bool result = false;
    Guard guard("clsINI.WriteSettings");
    guard.Run([&] {
        if (section.empty() || entry.empty()) return;
        SetVariable(kSettingsUser, section, entry, value);
        result = true;
    });
    return result;
}

ado::Variant clsINI::ReadColumns(const std::string& user, const std::string& gridID, const std::string& suffix)
{
    ado::Variant result;
    Guard guard("clsINI.ReadColumns");
    guard.Run([&] { result = Variable(user, "Columns", gridID + suffix, std::string()); });
    return result;
}

bool clsINI::WriteColumns(const std::string& user, const std::string& gridID, const std::string& suffix,
                          const std::string& columns)
{
    bool result = false;
    Guard guard("clsINI.WriteColumns");
    guard.Run([&] { SetVariable(user, "Columns", gridID + suffix, columns); });
    guard.Run([&] { result = true; });
    return result;
}

std::string clsINI::GridID(const QWidget& grid)
{
    return FormOf(grid).objectName().toStdString() + "." + grid.objectName().toStdString();
}

// Every step goes on after an error: a value that cannot be read or applied
// leaves the window as it is.
void clsINI::ReadPosition(QWidget& window, std::string& entry)
{
    if (entry.empty()) entry = Utils::TrimBlanks(window.objectName().toStdString());
    std::string stored;
    try {
        // Never placed before: the window takes a first place of its own,
        // and the row is added with it as what the table holds. It is no
        // change of this run, so it alone is never written back; a move or
        // resize by the user is, when the window is closed.
        if (!HasStoredValue({kSettingsUser, "Position", entry})) FormPosition::PlaceUnstored(window);
        stored = Variable(kSettingsUser, "Position", entry, FormPosition::Of(window)).ToText();
    } catch (const std::exception&) {
        return;
    }
    if (const auto position = FormPosition::Parse(stored)) position->ApplyTo(window);
}

// Whether the setting has a value in the cache or in the table, read
// without adding a row for it.
bool clsINI::HasStoredValue(const Key& key) const
{
    if (const auto cached = cache_.find(CacheKey(key)); cached != cache_.end()) return !cached->second.IsEmpty();
    if (!dataBase_ || !dataBase_->Connection()) throw Err::Numbered(Err::kObjectNotSet, "clsINI");
    const ado::Variant read =
        IniRows::ReadIniRow(*dataBase_->Connection(), key.user, key.section, key.entry, ado::Variant(), false);
    return !read.IsEmpty() && !IniRows::ValueText(read).empty();
}

void clsINI::WritePosition(QWidget& window, std::string& entry)
{
    Guard guard("clsINI.WritePosition");
    guard.Run([&] {
        if (entry.empty()) entry = Utils::TrimBlanks(window.objectName().toStdString());
    });
    guard.Run([&] { SetVariable(kSettingsUser, "Position", entry, FormPosition::Of(window)); });
}

void clsINI::LoadSettings()
{
    Guard guard("clsINI.LoadSettings");
    ado::RecordsetPtr rows;
    guard.Run([&] {
        if (!dataBase_) throw Err::Numbered(Err::kObjectNotSet, "clsINI");
        rows = dataBase_->Recordset("SELECT * FROM INI WHERE ([User] = ?) OR ([User] = ?)", ado::adOpenDynamic,
                                    ado::adLockReadOnly, {kProgramTitle, kSettingsUser});
    });
    guard.Run([&] {
        if (!rows) return;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const auto text = [&](const char* field) {
                return ADO::CheckNull(rows->Fields(field), std::string()).ToText();
            };
            SetVariable(text("User"), text("Section"), text("Entry"), text("Data"));
        }
    });
    guard.Run([&] { dataBase_->CloseRecordset(rows); });
}

bool clsINI::SaveSettings()
{
    bool saved = true;
    Guard guard("clsINI.SaveSettings");
    guard.Run([&] {
        if (edited_) saved = WritePending();
    });
    return saved && !guard.Left();
}

// The changed settings go through one recordset on the whole table, opened
// quietly: the one message below tells of any failure. A setting whose write
// fails stays pending and the store stays edited, so nothing is lost while
// reported saved.
bool clsINI::WritePending()
{
    if (!dataBase_) throw Err::Numbered(Err::kObjectNotSet, "clsINI");
    std::string reason;
    // A server restarted while the program ran dropped its connection: it
    // is connected to again once before the failure is told.
    if (!WriteChanged(reason) && dataBase_->Reconnect()) WriteChanged(reason);
    edited_ = saveFailed_ = !pending_.empty();
    if (edited_)
        ui::MsgBox(failureHeading_ + "\r\rMELDING : " + reason, ui::vbCritical, kProgramTitle);
    return !edited_;
}

// Writes the changed pending settings in one transaction: all of them or
// none, so that a write cut off part-way (a row another session holds, a
// server that stops answering) leaves the table as it was and not a mix that
// no workstation had. On a failure every changed setting stays pending, with
// the first failure's reason. True when all were written.
bool clsINI::WriteChanged(std::string& reason)
{
    reason.clear();
    std::vector<Key> changed;
    for (const Key& key : pending_)
        if (Changed(key)) changed.push_back(key);
    if (changed.empty()) {
        pending_.clear();
        return true;
    }
    ado::RecordsetPtr table = OpenTable(*dataBase_, reason);
    // A database file already in a transaction (a command's) takes the
    // writes into that one.
    const bool inTransaction = table && Begin();
    std::map<std::string, std::string> written;
    bool failed = !table;
    for (const Key& key : changed) {
        if (failed) break;
        const ado::Variant& value = cache_[CacheKey(key)];
        if (IniRows::WriteIniRow(*table, key.user, key.section, key.entry, value, &reason))
            written[CacheKey(key)] = IniRows::ValueText(value);
        else
            failed = true;
    }
    dataBase_->CloseRecordset(table);
    if (inTransaction) failed = !End(!failed, reason);
    if (failed) {
        pending_ = std::move(changed);
        return false;
    }
    for (auto& [key, text] : written) stored_[key] = std::move(text);
    pending_.clear();
    return true;
}

bool clsINI::Begin()
{
    try {
        dataBase_->Connection()->BeginTrans();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Commits when `keep`, else takes every write back; false when the writes
// did not stay.
bool clsINI::End(bool keep, std::string& reason)
{
    try {
        if (keep) {
            dataBase_->Connection()->CommitTrans();
            return true;
        }
        dataBase_->Connection()->RollbackTrans();
    } catch (const std::exception& error) {
        // A server that cut the connection took the transaction back itself.
        if (reason.empty()) reason = error.what();
    }
    return false;
}
