#pragma once
// The settings store over the table `INI` of one database. A setting is read
// from the table once and kept in a cache; a setting missing from the table
// is inserted at once with the caller's default. Settings set are listed as
// pending, and SaveSettings writes back those whose value differs from what
// the table held when this store read it (or last wrote it): a setting only
// read, or set back to that value, is never written, so a store does not
// overwrite what others sharing the table (workstations on one server
// database) changed meanwhile. A store released with unsaved changes saves
// them first, unless its last save failed and nothing was set since.
//
// Keys are user, section and entry; they compare without regard to case.
// Two value formats are shared with the rest of the program:
//   form position (section "Position", entry = window name):
//       Left|Top|Width|Height|WindowState, whole twips, state 0/1/2;
//   column layout (section "Columns", entry = grid ID + suffix): the grid's
//       full column-definition string; the grid ID is the window's name +
//       "." + the grid's name, and the suffix is empty except for the plan
//       window's element grid ("." + view key, e.g. "frmPlan.vsPlan.Bedragen").

#include "platform/ado/Variant.h"

#include <string>
#include <unordered_map>
#include <vector>

class QWidget;
class clsDataBase;

class clsINI {
public:
    clsINI() = default;
    ~clsINI();
    clsINI(const clsINI&) = delete;
    clsINI& operator=(const clsINI&) = delete;

    // The settings user's setting; empty when section or entry is empty.
    ado::Variant ReadSettings(const std::string& section, const std::string& entry,
                              const ado::Variant& defaultValue = ado::Variant::Missing());
    // False when section or entry is empty.
    bool WriteSettings(const std::string& section, const std::string& entry, const ado::Variant& value);

    // The stored column layout of a grid, or the empty text (a row with empty
    // Data is then added, and the grid keeps its own columns).
    ado::Variant ReadColumns(const std::string& user, const std::string& gridID,
                             const std::string& suffix);
    bool WriteColumns(const std::string& user, const std::string& gridID, const std::string& suffix,
                      const std::string& columns);
    // The window's name + "." + the grid's name.
    static std::string GridID(const QWidget& grid);

    // Places the window as stored under "Position"/entry; an empty entry
    // becomes the window's name. A window without a stored place takes the
    // first place FormPosition::PlaceUnstored gives it, and a row is added
    // at once with that placement, which this run has then not changed; a
    // damaged value leaves the window as it is.
    void ReadPosition(QWidget& window, std::string& entry);
    void WritePosition(QWidget& window, std::string& entry);

    // A value read or set before comes from the cache; a first read takes
    // it from the table (inserting a missing row with the default). A value
    // without content (Empty) reads as the default; the empty text is a value.
    ado::Variant Variable(const std::string& user, const std::string& section, const std::string& entry,
                          const ado::Variant& defaultValue = ado::Variant::Missing());
    // Sets the value in the cache; it reaches the table at the next save.
    void SetVariable(const std::string& user, const std::string& section, const std::string& entry,
                     const ado::Variant& value);

    // The first line of the message that tells of a failed save; a store
    // whose table lies in a document's working copy names the document.
    void SetFailureHeading(std::string heading) { failureHeading_ = std::move(heading); }

    clsDataBase* DataBase() const { return dataBase_; }
    void SetDataBase(clsDataBase* dataBase) { dataBase_ = dataBase; }
    bool Edited() const { return edited_; }
    std::size_t PendingCount() const { return pending_.size(); }

    // Lists every row of the settings user and of "Tarvo4" as set.
    void LoadSettings();
    // Writes the pending settings when one has been set since the last save.
    // At the first failure the rest is not tried: the settings stay pending,
    // the store stays edited, and the user is told once; the result is then
    // false.
    bool SaveSettings();

private:
    struct Key {
        std::string user;
        std::string section;
        std::string entry;
    };

    static std::string CacheKey(const Key& key);
    void MarkPending(const Key& key);
    bool Changed(const Key& key) const;
    bool HasStoredValue(const Key& key) const;
    bool WritePending();
    bool WriteChanged(std::string& reason);
    bool Begin();
    bool End(bool keep, std::string& reason);

    clsDataBase* dataBase_ = nullptr;
    std::unordered_map<std::string, ado::Variant> cache_;  // by folded key
    std::vector<Key> pending_;
    // The text of each setting as the table held it when read or last
    // written, by folded key.
    std::unordered_map<std::string, std::string> stored_;
    bool edited_ = false;
    bool saveFailed_ = false;  // the last save failed and nothing was set since
    std::string failureHeading_ = "De instellingen konden niet worden opgeslagen!";
};
