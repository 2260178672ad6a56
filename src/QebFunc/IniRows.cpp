/*
 * Reads and writes single settings rows, either by a query on a connection or by a search through
 * an open table. Select and Find both deliver a RowAt, and Read and Write work on it without
 * knowing which of the two made it. ReadQuietly and WriteQuietly run the locating and the work in
 * one try block, so a standard exception ends as the default value or as false. The recordset of a
 * RowAt is closed after each call, whether it succeeded or failed.
 */
#include "QebFunc/IniRows.h"
#include "QebFunc/UtilsText.h"

#include "platform/ado/Error.h"
#include "platform/ado/TextCompare.h"
#include "QebFunc/ADO.h"

namespace IniRows {

namespace {

// The three markers are filled by position in the order user, section, entry, and the comparison
// ignores case as EqualsNoCase does in Find.
const char* const kSelectRow =
    "SELECT * FROM INI WHERE ([User] = ? COLLATE NOCASE) AND ([Section] = ? COLLATE NOCASE) "
    "AND ([Entry] = ? COLLATE NOCASE)";

// The settings row the key names, found in a recordset that stands on it
// when `found` is set.
struct RowAt {
    // Stays null until a row has been looked up, which CloseQuietly allows for.
    ado::RecordsetPtr rows;
    bool found = false;
};

// Section and entry are trimmed just as AddRow stores them, while the user is taken as given. When
// several rows match, the recordset stands on the first.
RowAt Select(ado::Connection& connection, const std::string& user, const std::string& section,
             const std::string& entry)
{
    RowAt at{std::make_shared<ado::Recordset>()};
    at.rows->Open(kSelectRow, connection, ado::adOpenDynamic, ado::adLockOptimistic, ado::adCmdText,
                  {user, Utils::TrimBlanks(section), Utils::TrimBlanks(entry)});
    at.found = at.rows->State() == ado::adStateOpen && !at.rows->IsEOF();
    return at;
}

// A Null field counts as empty text, so it can be compared like any other.
std::string TextOf(ado::Recordset& rows, const char* field)
{
    return ADO::CheckNull(rows.Fields(field), std::string()).ToText();
}

// A clone of the table, standing on the key's row when there is one; the
// table itself keeps its position and filter.
RowAt Find(ado::Recordset& table, const std::string& user, const std::string& section,
           const std::string& entry)
{
    // Work happens on the clone, so closing it afterwards leaves the caller's table open.
    RowAt at{table.Clone(ado::adLockUnspecified)};
    const std::string trimmedSection = Utils::TrimBlanks(section);
    const std::string trimmedEntry = Utils::TrimBlanks(entry);
    // Stops at the first match, so the clone still stands on that row when Read or Write uses it.
    // Without a match it ends past the last row and found stays false.
    for (at.rows->MoveFirst(); !at.rows->IsEOF(); at.rows->MoveNext()) {
        if (ado::EqualsNoCase(TextOf(*at.rows, "User"), user) &&
            ado::EqualsNoCase(TextOf(*at.rows, "Section"), trimmedSection) &&
            ado::EqualsNoCase(TextOf(*at.rows, "Entry"), trimmedEntry)) {
            at.found = true;
            break;
        }
    }
    return at;
}

// Call it only when no row matched, since it does not look for duplicates itself. Trimming section
// and entry here lets the next lookup, which trims them too, find the row.
void AddRow(ado::Recordset& rows, const std::string& user, const std::string& section,
            const std::string& entry, const std::string& data)
{
    rows.AddNew();
    rows.Fields("User").SetValue(user);
    rows.Fields("Section").SetValue(Utils::TrimBlanks(section));
    rows.Fields("Entry").SetValue(Utils::TrimBlanks(entry));
    rows.Fields("Data").SetValue(data);
    rows.Update();
}

// Also runs inside the catch blocks, where a second exception would escape to the caller in place
// of the quiet result.
void CloseQuietly(const ado::RecordsetPtr& rows)
{
    try {
        if (rows && rows->State() == ado::adStateOpen) rows->Close();
    } catch (const std::exception&) {
    }
}

// A row whose Data is Null gives the default and is not changed. A missing row is inserted only
// when `add` is set and the rows are not read-only; the caller then gets the default itself, not
// the text that was stored for it.
ado::Variant Read(RowAt at, const std::string& user, const std::string& section,
                  const std::string& entry, const ado::Variant& defaultValue, bool add)
{
    ado::Variant result = defaultValue;
    if (at.rows->State() == ado::adStateOpen) {
        if (at.found)
            result = ADO::CheckNull(at.rows->Fields("Data"), defaultValue);
        else if (add && at.rows->LockType() != ado::adLockReadOnly)
            AddRow(*at.rows, user, section, entry, ValueText(defaultValue));
    }
    // An exception above skips this line; ReadQuietly then closes the recordset through its own
    // RowAt, which shares the same pointer.
    CloseQuietly(at.rows);
    return result;
}

void Write(RowAt at, const std::string& user, const std::string& section, const std::string& entry,
           const ado::Variant& value)
{
    if (at.rows->State() == ado::adStateOpen) {
        const std::string text = ValueText(value);
        // A missing row is added and a present one updated, so saving the same key again does not
        // make a second row.
        if (!at.found) {
            if (at.rows->LockType() != ado::adLockReadOnly) AddRow(*at.rows, user, section, entry, text);
        } else if (Utils::TrimBlanks(text) != TextOf(*at.rows, "Data")) {
            // Reached only when the trimmed new text differs from the stored one, which spares an
            // update: with "5" stored and "5 " given, the row is left alone. When a write is
            // needed, the text goes in untrimmed.
            at.rows->Fields("Data").SetValue(text);
            at.rows->Update();
        }
    }
    CloseQuietly(at.rows);
}

template <class Locate>
ado::Variant ReadQuietly(Locate locate, const std::string& user, const std::string& section,
                         const std::string& entry, const ado::Variant& defaultValue, bool add)
{
    // Declared outside the try block so that the handler can still close it. If the lookup itself
    // throws, `rows` is still null.
    RowAt at;
    try {
        // The lookup is passed in as a callable so that it runs here, where a failing query or
        // clone is caught as well.
        at = locate();
        return Read(at, user, section, entry, defaultValue, add);
    } catch (const std::exception&) {
        CloseQuietly(at.rows);
        // The default is also returned when the row was missing and inserting it failed.
        return defaultValue;
    }
}

// Returns true when no exception came up, also when the stored text was already equal and nothing
// had to be written.
template <class Locate>
bool WriteQuietly(Locate locate, const std::string& user, const std::string& section,
                  const std::string& entry, const ado::Variant& value, std::string* failure)
{
    RowAt at;
    try {
        at = locate();
        Write(at, user, section, entry, value);
        return true;
    } catch (const std::exception& error) {
        CloseQuietly(at.rows);
        // The caller's text is set only on failure; on success it keeps whatever it held before.
        if (failure) *failure = error.what();
        return false;
    }
}

}  // namespace

// Empty, Null and missing values all become empty text, so a Null default is stored as "" when its
// row is inserted.
std::string ValueText(const ado::Variant& value)
{
    if (value.IsEmpty() || value.IsNull() || value.IsMissing()) return {};
    return value.ToText();
}

ado::Variant ReadIniRow(ado::Connection& connection, const std::string& user,
                        const std::string& section, const std::string& entry,
                        const ado::Variant& defaultValue, bool add)
{
    // Capturing by reference is sound because the lookup runs before ReadQuietly returns, while
    // the arguments still exist.
    return ReadQuietly([&] { return Select(connection, user, section, entry); }, user, section,
                       entry, defaultValue, add);
}

ado::Variant ReadIniRow(ado::Recordset& table, const std::string& user, const std::string& section,
                        const std::string& entry, const ado::Variant& defaultValue, bool add)
{
    return ReadQuietly([&] { return Find(table, user, section, entry); }, user, section, entry,
                       defaultValue, add);
}

bool WriteIniRow(ado::Connection& connection, const std::string& user, const std::string& section,
                 const std::string& entry, const ado::Variant& value, std::string* failure)
{
    return WriteQuietly([&] { return Select(connection, user, section, entry); }, user, section,
                        entry, value, failure);
}

bool WriteIniRow(ado::Recordset& table, const std::string& user, const std::string& section,
                 const std::string& entry, const ado::Variant& value, std::string* failure)
{
    return WriteQuietly([&] { return Find(table, user, section, entry); }, user, section, entry,
                        value, failure);
}

}  // namespace IniRows
