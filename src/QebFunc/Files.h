#pragma once
// Files: names and places on disk — the program's folders, fresh temporary
// files, whether a file or folder exists, the folder, name and extension of a
// path — and folder creation, renaming and file deletion with optional messages.
//
// Paths use "/" as separator. A folder name "with its closing separator" ends
// in exactly one "/".

#include <string>
#include <vector>

class QWidget;

namespace Files {

enum eDirInfo { diSystemDir = 1, diWinDir = 2, diTempDir = 3, diTempFile = 4 };

// File attribute bits as the program passes them to ExistFile.
enum eAttributes {
    atReadOnly = 1,
    atHidden = 2,   // a name beginning with a point
    atSystem = 4,   // devices, pipes, sockets: anything neither a file nor a folder
    atFolder = 16,
    atArchive = 32,
    atDefault = 37,
};

// diSystemDir, diWinDir: the system's program and settings folders.
// diTempDir: the program's private temp folder (mode 0700, made when missing),
//   under the system temp folder; working copies live and are recovered there.
// diTempFile: a new empty file in that folder, created exclusively, named from
//   the first three characters of sBestand, four hexadecimal digits and ".tmp";
//   no other call gives out the same name while the file exists.
// Folders end in "/". Any other setting, or a failure, gives an empty text.
std::string DirInfo(int eSetting, const std::string& sBestand = {});

// Whether an entry matches sFile ("*" and "?" allowed in its last component) and
// passes the attribute filter: hidden, system entries and folders only count
// when their bit is in Attributes. Never fails; false for an empty or blank name.
bool ExistFile(const std::string& sFile, int Attributes = atDefault);

// The program's own text for a system error of a file operation (an errno
// value), as its file messages show it: "Schijf vol", "Toegang geweigerd", ...
std::string ErrorText(int code);

// Whether the file or folder can be changed: it is not marked read-only and
// the system lets this user write it. A mark counts even where the system
// would let the user write anyway (as it lets the administrator).
bool Writable(const std::string& path);

// The path made absolute against the current folder, with "." and ".."
// taken out; symbolic links stay as they are. Empty stays empty.
std::string AbsolutePath(const std::string& path);

// A new empty file beside `path` for a copy that is to take its place, made
// exclusively: "." + the file's name + "." + ComputerTag() + "." +
// this process's id + "-" + four hexadecimal digits + `suffix` (".tmp"
// unless given). The name tells which process on which computer made it.
// Only its owner may read or write it (mode 0600). This program holds a lock
// on it for as long as it bears that name, which the system ends when the
// program ends, however it ends. Empty when none can be made.
std::string NewTempBeside(const std::string& path, const std::string& suffix = ".tmp");

// Lets go of the lock on a file NewTempBeside made, once it has been moved
// into its place, before anything opens it there.
void LetGoOfTemp(const std::string& path);

// Removes, in `folder`, the files that NewTempBeside made with `suffix` (for
// a file named `name`, or for any file when `name` is empty) together with
// their journals, when no program holds them: their maker ended, on whichever
// computer. Where the file system cannot tell of locks, they stay.
void RemoveStaleTempFiles(const std::string& folder, const std::string& name = {},
                          const std::string& suffix = ".tmp");

// What the names of temporary files and marks of use carry to say which
// computer made them: the computer's machine id, which every installation
// has of its own, where a host name is often shared by cloned desktops and
// a process id means something on one computer only. Without a machine id:
// "h" + a digest of the host name and the hardware addresses of the network
// interfaces.
std::string ComputerTag();

// This computer's name as the planner knows it, for messages only.
std::string HostName();

// When the process of this id on this computer started, in clock ticks since
// the start of the system; 0 when it does not run or cannot be read.
unsigned long long ProcessStart(long long pid);

// Whether the process of this id on this computer has ended; another user's
// process counts as running, and so does this one.
bool ProcessEnded(long long pid);

// Removes a database file with the journal files the engine keeps beside it;
// errors are ignored.
void RemoveDatabaseFile(const std::string& path);

// The extension of the last component of the path, without its point; empty
// when that component has no point.
std::string ExtractExt(const std::string& sFilename);

// The last component of the path, without its extension unless bExt.
std::string ExtractFile(const std::string& sPath, bool bExt);

// The folder of the path, up to its last "/"; a bare name is taken for a
// folder. With its closing "/" when bTrail. An empty text stays empty.
std::string ExtractPath(const std::string& sPath, bool bTrail = true);

// Several chosen files as one text, the way the file dialogs hand them back:
// the folder followed by each name, every part after the first preceded by
// one NUL character. One path comes back as it is.
std::string JoinFileNames(const std::vector<std::string>& paths);

// sPath with a closing "/" added (bTrail) or one removed.
std::string CheckDirName(const std::string& sPath, bool bTrail = true);

// Creates one folder (its parent must exist); false when it already exists.
bool CreateDir(const std::string& sPath, bool bErrorMsg = false);

// Renames or moves a folder within its file system.
bool RenameDir(const std::string& sPath, const std::string& sNewPath, bool bErrorMsg = false);

// Deletes the file, or every file that matches a name with wildcards.
bool DeleteFile(const std::string& sFile, bool bErrorMsg = false);

// Whether sPath names an existing file; when it does not and bDialog is set,
// lets the user choose one in the open dialog (title sTitle, filter in the form
// "description|pattern|..."); with bCheck a cancel asks whether to go on
// searching. sPath becomes the choice, or empty when none was made.
bool SearchFile(bool bDialog, std::string& sPath, const std::string& sTitle,
                const std::string& sFilter, bool bCheck = false);

}  // namespace Files
