/*
 * Holds a database connection and runs queries, saves and deletions over it. Both setters lead to
 * Establish, which connects through Connect when the target is new, derives the kind of database
 * and shows a failure. The members for target, string and kind describe the current connection, so
 * they change along with it. The other methods need a connection set first and differ in how they
 * tell of a failure: by a return value, a message, an error number with its text, or a question to
 * the user through AskAfterFailure.
 */
#include "frame/clsDataBase.h"

#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "frame/frmDataError.h"
#include "platform/ado/Error.h"
#include "platform/ado/OdbcEngine.h"
#include "platform/ui/Modal.h"
#include "QebFunc/ADO.h"

#include <optional>

clsDataBase::~clsDataBase()
{
    // An exception that leaves a destructor ends the program, so a failing Close is swallowed.
    try {
        if (connection_ && connection_->State() == ado::adStateOpen) connection_->Close();
    } catch (...) {
    }
    connection_.reset();
    databaseType_ = dbNone;
    connectionString_.clear();
}

bool clsDataBase::Active() const
{
    return connection_ && connection_->State() == ado::adStateOpen;
}

// True only when a server connection was lost and Reopen brought it back. False therefore also
// means that the server still answers, or that there is nothing to reopen: a file, no connection,
// or no server product.
bool clsDataBase::Reconnect()
{
    if (file_ || !connection_ || connection_->ServerProduct().empty()) return false;
    try {
        // A round trip that reads no table; only its success or failure counts.
        connection_->Execute("SELECT 1");
        return false;
    } catch (const std::exception&) {
        // No answer: the connection is lost.
    }
    return connection_->Reopen();
}

void clsDataBase::SetConnectionString(const std::string& connectionString)
{
    Establish(connectionString, false);
}

void clsDataBase::SetDatabaseFile(const std::string& path)
{
    Establish(path, true);
}

// `target` is a connection string, or for a file its path.
void clsDataBase::Establish(const std::string& target, bool file)
{
    std::optional<std::string> failure;
    // target_ is filled only after a successful open, so a string that failed differs from it and
    // is tried again on the next call.
    if (target != target_ || file != file_) {
        try {
            Connect(target, file);
        } catch (const ado::Error& error) {
            // The text is kept until the end, so that the members are settled before the message
            // box appears.
            failure = error.Description();
        }
    }
    // Setting the same string again re-derives the type, or drops a
    // connection that has been closed in the meantime.
    if (connection_) {
        if (connection_->State() == ado::adStateOpen) {
            DeriveType();
        } else {
            // A failed open ends up here too: the unusable connection goes, and the next Connect
            // makes a new one.
            connection_.reset();
            connectionString_.clear();
            target_.clear();
        }
    }
    if (failure) ui::MsgBox("Fout bij het verbinden!\r\rMELDING : " + *failure, ui::vbCritical, kProgramTitle);
}

namespace {

// A server that stops answering is told once in a run, when the first call
// on it runs out of time; what fails after that is told where it fails
// (the settings at the end), or goes on quietly as without a server.
void TellServerSilenceOnce()
{
    // Connect comes here for each server connection, but the notice needs setting only once. Both
    // flags are static and so shared by all objects of the class.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    ado::OdbcEngine::SetSilenceNotice([](const std::string& text) {
        static bool told = false;
        if (told) return;
        // Set before the box is shown, so a second notice that arrives while it is open is
        // dropped.
        told = true;
        ui::MsgBox("De server van de Tarvo4 database antwoordt niet!\r\rMELDING : " + text, ui::vbCritical,
                   kProgramTitle);
    });
}

}  // namespace

void clsDataBase::Connect(const std::string& target, bool file)
{
    // Hooked before the open, so that a server that is silent during connecting can be reported as
    // well.
    if (!file) TellServerSilenceOnce();
    if (!connection_) {
        connection_ = std::make_unique<ado::Connection>();
    } else {
        if (connection_->State() == ado::adStateOpen) connection_->Close();
        databaseType_ = dbNone;
    }
    // Cleared before the open because it may throw; otherwise these would go on naming the
    // previous database.
    target_.clear();
    connectionString_.clear();
    if (file) connection_->OpenFile(target);
    else connection_->Open(target);
    target_ = target;
    file_ = file;
    connectionString_ = connection_->ConnectionString();
}

// A PostgreSQL server counts as the server kind, as a server by that name
// would.
void clsDataBase::DeriveType()
{
    // A database opened by path counts as the Access kind, whatever its connection string says.
    if (file_) {
        databaseType_ = dbAccess;
        return;
    }
    const std::string& reported = connection_->ConnectionString();
    // When none of the names is found, databaseType_ keeps the value it had.
    if (reported.find("SQL Server") != std::string::npos || connection_->ServerProduct() == "PostgreSQL")
        databaseType_ = dbSqlServer;
    else if (reported.find("MS Access") != std::string::npos) databaseType_ = dbAccess;
}

// Gives -1 both without a connection and after a database error, whose text is not passed on;
// callers that need the reason must use another method.
long clsDataBase::Execute(const std::string& sql, const std::vector<ado::Variant>& parameters)
{
    long records = -1;
    try {
        if (connection_) records = connection_->Execute(sql, parameters);
    } catch (const ado::Error&) {
    }
    return records;
}

// valueOnError answers for a missing connection, a failed query and a result without rows. Only a
// query with parameters opens its own recordset here; one without goes through ADO::TableValue.
ado::Variant clsDataBase::TableValue(const std::string& sql, const std::string& field,
                                     const ado::Variant& valueOnError,
                                     const std::vector<ado::Variant>& parameters)
{
    ado::Variant result;
    Guard guard("clsDataBase.TableValue");
    guard.Run([&] {
        if (!connection_) {
            result = valueOnError;
        } else if (parameters.empty()) {
            result = ADO::TableValue(*connection_, sql, field, valueOnError);
        } else {
            // Set in advance, so a query that finds no row needs no branch: with 0 as
            // valueOnError, IsEOF is true and 0 is returned.
            result = valueOnError;
            try {
                ado::Recordset rs;
                rs.Open(sql, *connection_, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText,
                        parameters);
                if (rs.State() == ado::adStateOpen && !rs.IsEOF())
                    result = ADO::CheckNull(rs.Fields(field), valueOnError);
            } catch (const ado::Error&) {
                result = valueOnError;
            }
        }
    });
    return result;
}

ado::RecordsetPtr clsDataBase::Recordset(const std::string& sql, ado::CursorTypeEnum cursor,
                                         ado::LockTypeEnum lock,
                                         const std::vector<ado::Variant>& parameters)
{
    try {
        // Raised as a database error so that a missing connection ends in the same message as a
        // failing query.
        if (!connection_) ado::Raise(ado::err::kObjectClosed);
        auto recordset = std::make_shared<ado::Recordset>();
        recordset->Open(sql, *connection_, cursor, lock, ado::adCmdText, parameters);
        // A statement that yields no rows leaves the recordset closed. The caller then gets null
        // without a message, so null alone does not prove a failure.
        if (recordset->State() == ado::adStateOpen) return recordset;
        return nullptr;
    } catch (const ado::Error& error) {
        ui::MsgBox("Er is een fout opgetreden bij het opvragen van gegevens uit de database!\r\r"
                   "Code : " + std::to_string(error.Number()) + "\rMelding : " + error.Description(),
                   ui::vbCritical, kProgramTitle);
        return nullptr;
    }
}

void clsDataBase::CloseRecordset(ado::RecordsetPtr& recordset)
{
    try {
        ADO::CloseRecordset(recordset);
    } catch (...) {
    }
    // Outside the try, so the caller's pointer is empty even when closing failed.
    recordset.reset();
}

bool clsDataBase::SaveRecordset(ado::Recordset& recordset, long& errorNumber, std::string& errorText)
{
    // Must be read before the connection is attached; afterwards the recordset would look
    // connected in any case.
    const bool detached = !recordset.IsConnected();
    try {
        if (!connection_) ado::Raise(ado::err::kObjectClosed);
        recordset.SetActiveConnection(connection_.get());
        recordset.UpdateBatch(ado::adAffectAll);
        // A recordset that came in detached goes back detached.
        if (detached) recordset.SetActiveConnection(nullptr);
        return true;
    } catch (const ado::Error& error) {
        errorNumber = error.Number();
        errorText = error.Description();
        // Detaching may fail as well; its own try keeps that error from escaping, and the number
        // and text already stored remain those of the first failure.
        try {
            if (detached && recordset.State() == ado::adStateOpen) recordset.SetActiveConnection(nullptr);
        } catch (const ado::Error&) {
        }
        return false;
    }
}

// Returns 0 on success, otherwise the choice made in the error dialog, on which the caller must
// act: nothing is retried here.
long clsDataBase::UpdateRecordset(ado::Recordset& recordset)
{
    try {
        // Old errors are removed first, since AskAfterFailure lists all that the connection holds.
        if (connection_) connection_->ClearErrors();
        // A batch recordset writes all its pending rows; another kind has at most the current row
        // in edit, and Update is skipped when there is none.
        if (recordset.LockType() == ado::adLockBatchOptimistic) recordset.UpdateBatch(ado::adAffectAll);
        else if (recordset.EditMode() != ado::adEditNone) recordset.Update();
        return 0;
    } catch (const ado::Error& error) {
        return AskAfterFailure(error);
    }
}

// The counterpart of UpdateRecordset, with the same return values: it drops the pending changes
// instead of writing them.
long clsDataBase::CancelRecordset(ado::Recordset& recordset)
{
    try {
        if (connection_) connection_->ClearErrors();
        if (recordset.LockType() == ado::adLockBatchOptimistic) recordset.CancelBatch(ado::adAffectAll);
        else if (recordset.EditMode() != ado::adEditNone) recordset.CancelUpdate();
        return 0;
    } catch (const ado::Error& error) {
        return AskAfterFailure(error);
    }
}

// Every error text of the connection, each followed by a line break; the
// failure's own text when the connection holds none.
long clsDataBase::AskAfterFailure(const std::exception& failure)
{
    std::string message;
    if (connection_)
        for (const auto& error : connection_->Errors()) message += error.description + "\r";
    if (message.empty()) message = failure.what();
    frmDataError dialog;
    dialog.SetErrorMessage(message);
    const int choice = ui::ShowModal(dialog);
    // The dialog closes only through its buttons; anything else keeps the
    // changes, as trying again does.
    return choice == 0 ? frmDataError::deRetry : choice;
}

// Works on a clone, so the filter and the moves leave the caller's current row and own filter
// alone. Returns the number deleted, which after an error is the count reached so far.
long clsDataBase::DeleteRecords(ado::Recordset& recordset, const std::string& filter)
{
    long deleted = 0;
    try {
        auto clone = recordset.Clone(ado::adLockUnspecified);
        clone->SetFilter(filter);
        // MoveLast fails on an empty set. With no match the clone is at BOF already, so the loop
        // below does not run and 0 is returned.
        if (!(clone->IsBOF() && clone->IsEOF())) clone->MoveLast();
        // Goes from the last row to the first: with three matches it deletes the third, second and
        // first, then MovePrevious reaches BOF and ends the loop with deleted at 3.
        while (!clone->IsBOF()) {
            clone->Delete(ado::adAffectCurrent);
            clone->MovePrevious();
            ++deleted;
        }
        clone->Close();
    } catch (const ado::Error&) {
    }
    return deleted;
}
