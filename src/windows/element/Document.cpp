/*
 * Adds and deletes the rows that link files to an element. Both entry points fetch a recordset
 * through Working, narrow it with a FilterKeeper for the length of the job and do their database
 * work inside a Guard. Adding first asks for files in a dialog that opens in the folder kept in
 * the settings, and afterwards stores the folder of the first chosen file there.
 */
#include "windows/element/Document.h"

#include "QebFunc/Files.h"
#include "frame/Err.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "frame/SelectFile.h"
#include "frame/clsINI.h"
#include "windows/element/ElementFilesHost.h"

namespace Document {
namespace {

constexpr long kTableDocument = 50;
const char* const kFilter =
    "Alle bestanden|*.*|Office bestanden|*.doc;*.xls;*.ppt;*.mdb|Grafische bestanden|*.jpg;*.gif;*.bmp";

// For the column ID_Element and id 7 this gives "(ID_Element = 7)".
std::string IdCriterion(const char* column, long id) { return std::string("(") + column + " = " + std::to_string(id) + ")"; }

// The recordset written: the lent one or the plan's own, so that the plan's
// undo list records each row. A clone would not be listened to.
ado::Recordset& Working(ElementFilesHost& host, ado::Recordset* lent, ado::RecordsetPtr& own)
{
    if (lent) return *lent;
    own = host.PlanTable(kTableDocument);
    if (!own) throw Err(Err::kObjectNotSet, "De documenten van de begroting zijn niet beschikbaar.");
    return *own;
}

// Puts a filter on the recordset and restores the earlier one on every way out of the scope,
// exceptions included. Declare it after the pointer that holds the recordset, so that it is
// destroyed first.
class FilterKeeper {
public:
    FilterKeeper(ado::Recordset& rs, const std::string& criterion) : rs_(rs), filter_(rs.Filter())
    {
        rs_.SetFilter(criterion);
    }
    ~FilterKeeper()
    {
        // An exception leaving a destructor would end the program, so a failed restore is
        // swallowed.
        try {
            rs_.SetFilter(filter_);
        } catch (...) {
        }
    }
    FilterKeeper(const FilterKeeper&) = delete;
    FilterKeeper& operator=(const FilterKeeper&) = delete;

private:
    ado::Recordset& rs_;
    std::string filter_;
};

void AddRow(ado::Recordset& rs, long id, long lElementID, const std::string& file)
{
    rs.AddNew();
    rs.Fields("ID_Document").SetValue(ado::Variant(id));
    rs.Fields("ID_Element").SetValue(ado::Variant(lElementID));
    rs.Fields("sCode").SetValue(Files::ExtractFile(file, false));
    rs.Fields("sOmschrijving").SetValue(std::string());
    rs.Fields("sLocatie").SetValue(file);
    rs.Update();
}

}  // namespace

int Document_Add(ElementFilesHost& host, ado::Recordset* rsDocument, long lElementID)
{
    int added = 0;
    Guard guard("Document.Document_Add");
    clsINI* settings = host.Settings();
    std::string sPath;
    guard.Run([&] {
        sPath = Files::CheckDirName(
            settings ? settings->Variable(kSettingsUser, "Paden", "Documenten", host.ProgramFolder()).ToText()
                     : host.ProgramFolder(),
            true);
    });
    if (guard.Left()) return 0;
    // sPath goes in as the folder to open in and comes back holding the chosen files.
    if (!Utils::SelectFile(false, sPath, "Selecteer een bestand", kFilter, true)) return 0;
    const auto files = Utils::SplitFileNames(sPath);
    // The index and the count live outside the guarded body: were the body run again after the
    // second of three files failed, it would go on at index 1 and not link the first file twice.
    std::size_t next = 0;
    guard.Run([&] {
        ado::RecordsetPtr own;
        ado::Recordset& rs = Working(host, rsDocument, own);
        FilterKeeper keep(rs, IdCriterion("ID_Element", lElementID));
        for (; next < files.size(); ++next) {
            if (Files::ExtractFile(files[next], true).empty()) continue;
            AddRow(rs, host.NewID(), lElementID, files[next]);
            ++added;
        }
    });
    // The folder is stored even when adding rows failed, since the choice itself was made.
    if (!files.empty() && settings)
        settings->SetVariable(kSettingsUser, "Paden", "Documenten",
                              Files::CheckDirName(Files::ExtractPath(files.front(), true), false));
    return added;
}

bool Document_Delete(ElementFilesHost& host, ado::Recordset* rsDocument, long lDocumentID, long lElementID)
{
    // Without a usable ID there is nothing to delete, which counts as success.
    if (lDocumentID <= 0 && lElementID <= 0) return true;
    // The document ID wins when both are given: 12 with element 7 deletes only document 12.
    const std::string criterion =
        lDocumentID > 0 ? IdCriterion("ID_Document", lDocumentID) : IdCriterion("ID_Element", lElementID);
    Guard guard("Document.Document_Delete");
    return guard.Run([&] {
        ado::RecordsetPtr own;
        ado::Recordset& rs = Working(host, rsDocument, own);
        FilterKeeper keep(rs, criterion);
        // MoveLast needs a row to go to, so an empty selection leaves here.
        if (rs.IsEOF() && rs.IsBOF()) return;
        rs.MoveLast();
        // Walking from the last row back means a deletion does not shift the rows still to be
        // visited; stepping back from the first one reaches BOF and ends the loop.
        while (!rs.IsBOF()) {
            rs.Delete();
            rs.MovePrevious();
        }
    });
}

}  // namespace Document
