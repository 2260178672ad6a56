#include "plan/PlanCopy.h"

#include "frame/ProgramNames.h"
#include "frame/StorageMessages.h"
#include "plan/PlanFile.h"
#include "plan/PlanUpgrade.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StorageFailure.h"
#include "platform/ado/TextCompare.h"
#include "platform/ui/Modal.h"
#include "QebFunc/Files.h"

#include <QDir>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace PlanCopy {

namespace {

std::function<void(std::string_view)>& TheHook()
{
    static std::function<void(std::string_view)> hook;
    return hook;
}

std::function<void(std::string_view)>& TheStepListener()
{
    static std::function<void(std::string_view)> listener;
    return listener;
}

void Tell(const std::string& text) { ui::MsgBox(text, ui::vbCritical, kProgramTitle); }

void TellCopyFailed(const std::string& reason)
{
    Tell("Er is een fout opgetreden bij het kopiëren van de database!\r\rMELDING : " + reason);
}

void RemoveQuietly(const std::string& path)
{
    std::error_code ignored;
    if (!path.empty()) fs::remove(path, ignored);
}

bool FlushPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    const int reason = errno;  // the caller tells why the flush failed
    ::close(fd);
    errno = reason;
    return flushed;
}

bool FlushFile(const std::string& path) { return FlushPath(path, O_RDONLY); }

// The bytes of `from` written over the existing file `to`, which keeps its
// own mode (a plain file copy would give it the source's mode first).
bool CopyContents(const std::string& from, const std::string& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool copied = out >= 0;
    char buffer[1 << 16];
    while (copied) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        for (ssize_t done = 0; copied && done < got;) {
            const ssize_t put = ::write(out, buffer + done, std::size_t(got - done));
            if (put < 0 && errno == EINTR) continue;
            copied = put > 0;
            if (copied) done += put;
        }
    }
    int reason = copied ? 0 : errno;
    if (out >= 0 && ::close(out) != 0 && copied) copied = false, reason = errno;
    ::close(in);
    errno = reason;
    return copied;
}

// The folder's entry of a renamed file reaches the disk with the folder.
void FlushFolderOf(const std::string& path)
{
    FlushPath(Files::ExtractPath(path, true), O_RDONLY | O_DIRECTORY);
}

// A new empty file beside `destination` (see Files::NewTempBeside). Its name
// starts with a point and never matches a working copy's pattern, so a copy
// cut off by the end of the program is not offered for restoring; the next
// copy to the same destination removes it once its maker has ended.
std::string TempBeside(const std::string& destination)
{
    Files::RemoveStaleTempFiles(Files::ExtractPath(destination, true), Files::ExtractFile(destination, true));
    return Files::NewTempBeside(destination);
}

// The mode a new file gets from this process: all may read and write, less
// what the user's file-creation mask takes away.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The mode of a new plan in `folder`: that of any new file, and in a shared
// folder (setgid, its group may write) also writable for that group, as the
// planners who share the folder save over each other's plans.
mode_t NewPlanMode(const std::string& folder)
{
    mode_t mode = NewFileMode();
    struct stat shared {};
    if (::stat(folder.c_str(), &shared) == 0 && (shared.st_mode & S_ISGID) && (shared.st_mode & S_IWGRP))
        mode |= S_IRGRP | S_IWGRP;
    return mode;
}

// The new file takes the permission bits, group and (where this process may
// give it) owner of the file it replaces, so that colleagues on a shared
// folder keep their access; a new destination gets the mode of a new plan.
void TakeOverAttributes(const std::string& workFile, const std::string& destination)
{
    struct stat old {};
    if (::stat(destination.c_str(), &old) != 0) {
        ::chmod(workFile.c_str(), NewPlanMode(Files::ExtractPath(destination, true)));
        return;
    }
    (void)!::chown(workFile.c_str(), static_cast<uid_t>(-1), old.st_gid);
    (void)!::chown(workFile.c_str(), old.st_uid, static_cast<gid_t>(-1));
    ::chmod(workFile.c_str(), old.st_mode & 07777);
}

std::string Quoted(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::vector<std::string> Columns(ado::Connection& connection, const std::string& table, const std::string& schema)
{
    ado::Recordset rs;
    rs.Open("SELECT name FROM pragma_table_info(?, ?)", connection, ado::adOpenForwardOnly, ado::adLockReadOnly,
            ado::adCmdText, {table, schema});
    std::vector<std::string> names;
    for (; !rs.IsEOF(); rs.MoveNext()) names.push_back(rs.Fields(0).Value().ToText());
    return names;
}

// The destination's columns that the source's table has too, in the
// destination's order, quoted and joined by ", ". Empty when both tables have
// the same columns in the same order: then the rows are copied whole, which
// lets the engine move them record by record without rebuilding them.
std::string CommonColumns(ado::Connection& connection, const std::string& table)
{
    const std::vector<std::string> source = Columns(connection, table, "main");
    if (source.empty()) ado::Raise(ado::err::kTableNotFound, "De tabel '" + table + "' ontbreekt in de brondatabase.");
    const std::vector<std::string> copy = Columns(connection, table, "kopie");
    if (std::equal(source.begin(), source.end(), copy.begin(), copy.end(),
                   [](const std::string& a, const std::string& b) { return ado::EqualsNoCase(a, b); }))
        return {};
    std::string list;
    for (const std::string& column : Columns(connection, table, "kopie")) {
        for (const std::string& present : source) {
            if (!ado::EqualsNoCase(present, column)) continue;
            list += (list.empty() ? "" : ", ") + Quoted(column);
            break;
        }
    }
    if (list.empty()) ado::Raise(ado::err::kTableNotFound, "De tabel '" + table + "' ontbreekt in de kopie.");
    return list;
}

// Fills the work file with the source's rows. Rows the template may carry
// are cleared first, so no row is ever doubled.
void FillTables(ado::Connection& source, const std::string& workFile)
{
    source.Attach(workFile, "kopie");
    try {
        // The work file is thrown away when the copy fails and flushed as a
        // whole before it is put in place, so it needs no journal of its own.
        source.Execute("PRAGMA kopie.journal_mode = OFF");
        source.Execute("PRAGMA kopie.synchronous = OFF");
        source.BeginTrans();
        for (const std::string& table : PlanFile::Tables()) {
            const std::string columns = CommonColumns(source, table);
            source.Execute("DELETE FROM kopie." + table);
            if (columns.empty())
                source.Execute("INSERT INTO kopie." + table + " SELECT * FROM main." + table);
            else
                source.Execute("INSERT INTO kopie." + table + " (" + columns + ") SELECT " + columns +
                               " FROM main." + table);
        }
        source.CommitTrans();
    } catch (const std::exception&) {
        try {
            source.RollbackTrans();
        } catch (const std::exception&) {
        }
        try {
            source.Detach("kopie");
        } catch (const std::exception&) {
        }
        throw;
    }
    source.Detach("kopie");
}

// Whether the source's tables and indexes are the template's to the letter:
// then the copy can take the source page by page, which gives the same rows
// at the speed of a file copy.
bool SameSchema(ado::Connection& source, const std::string& workFile)
{
    const char* const schema = "SELECT type, name, tbl_name, sql FROM %s.sqlite_master";
    auto of = [&](const char* alias) {
        std::string sql = schema;
        return sql.replace(sql.find("%s"), 2, alias);
    };
    source.Attach(workFile, "kopie");
    long differences = 0;
    try {
        ado::Recordset rs;
        rs.Open("SELECT (SELECT COUNT(*) FROM (" + of("main") + " EXCEPT " + of("kopie") + ")) + (SELECT COUNT(*) FROM (" +
                    of("kopie") + " EXCEPT " + of("main") + "))",
                source, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
        differences = long(rs.Fields(0).Value().ToLong());
    } catch (const std::exception&) {
        differences = -1;
    }
    source.Detach("kopie");
    return differences == 0;
}

std::string VersionRefusal(const std::string& path, int version)
{
    return "De begroting '" + path + "' is gemaakt met een nieuwere versie van " + kProgramTitle + " (versie " +
           std::to_string(version) + ") en kan niet worden geopend!";
}

bool Current(ado::Connection& source)
{
    return PlanUpgrade::Version(source) >= PlanFile::kCurrentVersion && PlanUpgrade::Missing(source).empty();
}

// The source raised to the current schema in a scratch copy (`scratch`,
// reopened on `source`), so that a file the upgrade cannot make a plan of is
// refused without a change. Empty when it succeeded, else the reason.
std::string UpgradeInScratch(ado::Connection& source, std::string& scratch)
{
    scratch = Files::DirInfo(Files::diTempFile, "Kwo");
    if (scratch.empty()) return "Geen tijdelijk bestand beschikbaar.";
    source.Execute("VACUUM INTO ?", {scratch});
    source.Close();
    source.OpenFile(scratch);
    long found = 0;
    long reached = 0;
    PlanUpgrade::ConvertBegroting(source, found, reached);
    const std::string missing = PlanUpgrade::Missing(source);
    if (missing.empty()) return {};
    return "De begroting kan niet worden bijgewerkt naar versie " + std::to_string(PlanFile::kCurrentVersion) +
           ". Ontbreekt: " + missing;
}

// An older plan that was copied is raised to the current schema in its own
// file too, where that file can be changed; the copy does not depend on it.
void UpgradeInPlace(const std::string& path)
{
    if (!PlanFile::Writable(path)) return;
    try {
        ado::Connection file;
        file.OpenFile(path);
        long found = 0;
        long reached = 0;
        PlanUpgrade::ConvertBegroting(file, found, reached);
    } catch (const std::exception&) {
    }
}

// A journal beside the plan file that is no regular file of its own (a pipe,
// a device, a link) is never read: the engine would wait on a pipe for ever,
// and would play a linked file back into the plan.
std::string StrangeJournal(const std::string& sSource)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        struct stat seen {};
        const std::string journal = sSource + suffix;
        if (::lstat(journal.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) return journal;
    }
    return {};
}

int OpenSource(const std::string& sSource, ado::Connection& source)
{
    if (const std::string journal = StrangeJournal(sSource); !journal.empty()) {
        Tell("Kan de brondatabase niet openen!\r\rMELDING : Naast het bestand '" + sSource + "' staat '" +
             Files::ExtractFile(journal, true) + "', dat geen gewoon bestand is.");
        return crSourceNotOpened;
    }
    try {
        source.OpenFile(sSource);
    } catch (const ado::Error& error) {
        Tell("Kan de brondatabase niet openen!\r\rMELDING : " + error.Description());
        return crSourceNotOpened;
    }
    // A library has the plan's tables and more: upgraded as a plan, it would
    // be changed in place into neither.
    if (PlanFile::IsLibrary(source)) {
        Tell("Kan de brondatabase niet openen!\r\rMELDING : Het bestand '" + sSource +
             "' is een Tarvo4 basisbestand (bibliotheek) en geen Tarvo4 begroting.");
        return crSourceNotOpened;
    }
    if (!PlanFile::IsPlan(source)) {
        Tell("Kan de brondatabase niet openen!\r\rMELDING : Het bestand '" + sSource +
             "' is geen Tarvo4 begroting.");
        return crSourceNotOpened;
    }
    // Damage is not carried into the copy. A page the engine cannot read is
    // told as the engine's own failure to read one is.
    if (!PlanFile::Intact(source)) {
        Tell("Kan de brondatabase niet openen!\r\rMELDING : " +
             StorageMessages::Text({ado::StorageFailure::Cause::Damaged, sSource}));
        return crSourceNotOpened;
    }
    // A version row that names no version would otherwise be read as the
    // oldest and rewritten.
    if (PlanUpgrade::VersionDamaged(source)) {
        Tell("Kan de brondatabase niet openen!\r\rMELDING : Het bestand '" + sSource + "' is beschadigd.");
        return crSourceNotOpened;
    }
    const int version = PlanUpgrade::Version(source);
    if (version > PlanFile::kCurrentVersion) {
        Tell(VersionRefusal(sSource, version));
        return crSourceNotOpened;
    }
    return crDone;
}

// The engine's own words for a full disk, in whatever step it ran out.
bool DiskFull(const std::string& failure)
{
    return failure.find("disk is full") != std::string::npos || failure.rfind("De schijf is vol", 0) == 0;
}

int Fill(const std::string& sSource, const std::string& workFile)
{
    ado::Connection source;
    const int opened = OpenSource(sSource, source);
    if (opened != crDone) return opened;
    Passed("checked");
    AtHook("checked");
    std::string scratch;
    std::string failure;
    bool upgraded = false;
    try {
        if (!Current(source)) {
            failure = UpgradeInScratch(source, scratch);
            upgraded = failure.empty();
        }
        if (failure.empty()) {
            if (SameSchema(source, workFile)) source.CopyTo(workFile);
            else FillTables(source, workFile);
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    source.Close();
    Files::RemoveDatabaseFile(scratch);
    if (failure.empty() && !FlushFile(workFile)) failure = ReasonText(errno, Files::ExtractPath(workFile, true));
    if (failure.empty()) {
        if (upgraded) UpgradeInPlace(sSource);
        return crDone;
    }
    // The engine blames its main file for a write into the attached copy:
    // the copy's own folder tells the cause.
    const std::string folder = Files::ExtractPath(workFile, true);
    if (const int trouble = ado::StorageFailure::FolderTrouble(folder)) failure = ReasonText(trouble, folder);
    else if (DiskFull(failure)) failure = ReasonText(ENOSPC, folder);
    TellCopyFailed(failure);
    return crFailed;
}

// The folder where working copies are made, also when it cannot be made:
// then the system's temporary folder under which it belongs.
std::string TempFolderName()
{
    const std::string folder = Files::DirInfo(Files::diTempDir, "");
    return folder.empty() ? QDir::tempPath().toStdString() + "/" : folder;
}

}  // namespace

void SetHook(std::function<void(std::string_view point)> hook) { TheHook() = std::move(hook); }

void SetStepListener(std::function<void(std::string_view point)> listener)
{
    TheStepListener() = std::move(listener);
}

void Passed(std::string_view step)
{
    if (TheStepListener()) TheStepListener()(step);
}

void AtHook(std::string_view point)
{
    if (TheHook()) TheHook()(point);
}

bool SameFile(const std::string& first, const std::string& second)
{
    std::error_code error;
    return fs::exists(first, error) && fs::exists(second, error) && fs::equivalent(first, second, error);
}

std::string ReasonText(int code, const std::string& folder)
{
    return StorageMessages::CauseText(code, folder).value_or(Files::ErrorText(code));
}

// The bytes go through the program's own loop, which keeps the system's
// reason: the library's file copy gives a write that the disk cut short as
// an input/output error, where the disk is full. The copy takes the
// source's permission bits, as a file copy does.
bool CopyFlushed(const std::string& from, const std::string& to, std::error_code* why)
{
    std::error_code error;
    struct stat source {};
    const int fd = ::stat(from.c_str(), &source) == 0 ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600) : -1;
    if (fd < 0 || ::close(fd) != 0 || !CopyContents(from, to) || ::chmod(to.c_str(), source.st_mode & 07777) != 0 ||
        !FlushFile(to))
        error.assign(errno, std::generic_category());
    if (!error) return true;
    if (why) *why = error;
    RemoveQuietly(to);
    return false;
}

int BuildCopy(const std::string& templatePath, const std::string& sSource, const std::string& destination,
              std::string& workFile)
{
    workFile.clear();
    std::error_code error;
    if (const auto kind = ado::StorageFailure::OtherKind(sSource)) {
        Tell("Kan de brondatabase niet openen!\r\rMELDING : '" + sSource + "' is " + StorageMessages::KindText(*kind) +
             " en geen Tarvo4 begroting.");
        return crSourceNotOpened;
    }
    if (!fs::is_regular_file(sSource, error)) {
        Tell("Het bronbestand '" + sSource + "' is niet aangetroffen!");
        return crSourceMissing;
    }
    if (SameFile(sSource, destination)) {
        Tell("Kan het bestand niet naar zichzelf kopiëren!");
        return crNotDeletable;
    }
    if (const auto kind = ado::StorageFailure::OtherKind(destination)) {
        Tell(StorageMessages::TargetNotAFileText(destination, *kind));
        return crNotDeletable;
    }
    const std::string folder = Files::ExtractPath(destination, true);
    const std::string work = PlanFile::FolderWritable(folder) ? TempBeside(destination) : std::string();
    if (work.empty()) {
        Tell("Kan het doelbestand niet verwijderen!\r\rMELDING : In de map '" + folder +
             "' kan geen bestand worden gemaakt: " + ReasonText(errno ? errno : EACCES, folder));
        return crNotDeletable;
    }
    if (!CopyContents(templatePath, work)) {
        const int reason = errno;
        Files::RemoveDatabaseFile(work);
        // Only a cause of the destination's disk: a missing template says so
        // by the message itself.
        const bool diskCause = reason == ENOSPC || reason == EDQUOT || reason == EFBIG || reason == EROFS;
        const auto cause = diskCause ? StorageMessages::CauseText(reason, folder) : std::nullopt;
        Tell("Kan de database-template niet kopiëren!" + (cause ? "\r\rMELDING : " + *cause : std::string()));
        return crTemplateNotCopied;
    }
    AtHook("template");
    const int filled = Fill(sSource, work);
    if (filled != crDone) {
        Files::RemoveDatabaseFile(work);
        return filled;
    }
    Passed("copied");
    AtHook("copied");
    workFile = work;
    return crDone;
}

int PlaceFile(const std::string& workFile, const std::string& destination, bool* destinationTouched)
{
    if (destinationTouched) *destinationTouched = false;
    TakeOverAttributes(workFile, destination);
    std::error_code error;
    fs::rename(workFile, destination, error);
    Files::LetGoOfTemp(workFile);
    if (!error) {
        FlushFolderOf(destination);
        return crDone;
    }
    if (error == std::errc::cross_device_link) {
        if (destinationTouched) *destinationTouched = true;
        const bool copied = CopyFlushed(workFile, destination);
        Files::RemoveDatabaseFile(workFile);
        if (copied) return crDone;
    } else {
        Files::RemoveDatabaseFile(workFile);
    }
    TellCopyFailed(error.message());
    return crFailed;
}

bool Unfilled(const std::string& workingCopy)
{
    std::error_code error;
    return fs::is_regular_file(workingCopy, error) && fs::file_size(workingCopy, error) == 0 && !error;
}

int CopyDatabase(const std::string& templatePath, const std::string& sSource, std::string& sDestination)
{
    bool madeDestination = false;
    if (sDestination.empty()) {
        sDestination = Files::DirInfo(Files::diTempFile, "Kw4");
        if (sDestination.empty()) {
            const int reason = errno ? errno : EACCES;
            const std::string folder = TempFolderName();
            Tell("Kan het doelbestand niet verwijderen!\r\rMELDING : In de tijdelijke map '" + folder +
                 "' kan geen bestand worden gemaakt: " + ReasonText(reason, folder));
            return crNotDeletable;
        }
        madeDestination = true;
    }
    std::string work;
    int result = BuildCopy(templatePath, sSource, sDestination, work);
    if (result == crDone) result = PlaceFile(work, sDestination);
    // A working-copy name made here is no working copy until the copy is in.
    if (result != crDone && madeDestination) Files::RemoveDatabaseFile(sDestination);
    return result;
}

}  // namespace PlanCopy
