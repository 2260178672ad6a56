/*
 * Asks the user for a file to open or save and takes a multiple choice apart into full paths.
 * SelectFile has Prepare turn its arguments into a dialog request and passes that to Choose, which
 * loops until there is an acceptable name or a cancel. On saving, MayReplaceFile decides whether
 * the name is acceptable. The caller's path is input for the proposal and is overwritten only
 * after a successful choice.
 */
#include "frame/SelectFile.h"

#include "QebFunc/Files.h"
#include "frame/ProgramNames.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>

namespace Utils {

namespace {

// The overwrite question is asked here, after the filter's extension is on
// the name, so the dialog itself does not ask.
constexpr int kSaveFlags = ui::cdlOFNHideReadOnly | ui::cdlOFNExplorer | ui::cdlOFNLongNames;
constexpr int kOpenFlags =
    ui::cdlOFNHideReadOnly | ui::cdlOFNFileMustExist | ui::cdlOFNExplorer | ui::cdlOFNLongNames;

// Multiple selection applies to opening only; a save request ignores it. The filter index counts
// from 1, so 1 selects the first entry.
ui::FileRequest Prepare(bool bSave, const std::string& sPath, const std::string& sTitle,
                        const std::string& sFilter, bool bMultiSelect)
{
    ui::FileRequest request;
    request.save = bSave;
    request.title = sTitle;
    request.filter = sFilter;
    request.filterIndex = 1;
    request.flags = bSave ? kSaveFlags : kOpenFlags;
    if (!bSave && bMultiSelect) request.flags |= ui::cdlOFNAllowMultiselect;
    if (!sPath.empty()) {
        request.initDir = Files::ExtractPath(sPath, true);
        request.fileName = Files::ExtractFile(sPath, true);
    }
    return request;
}

// Shows the dialog until the user has a file or cancels.
std::optional<std::string> Choose(ui::FileRequest request)
{
    for (;;) {
        const auto choice = ui::ChooseFile(request);
        if (!choice || choice->paths.empty() || choice->Path().empty()) return std::nullopt;
        // Opening ends here: the extension and overwrite steps below concern save names only.
        if (!request.save) return Files::JoinFileNames(choice->paths);
        const std::string name = ui::FileFilter::WithChosenExtension(choice->Path(), request.filter, choice->filterIndex);
        if (MayReplaceFile(name)) return name;
        // After a No the dialog reopens on the completed name with the same filter entry;
        // otherwise the first entry's extension would be applied on the next round.
        request.initDir = Files::ExtractPath(name, true);
        request.fileName = Files::ExtractFile(name, true);
        request.filterIndex = choice->filterIndex;
    }
}

}  // namespace

bool MayReplaceFile(const std::string& path)
{
    // A folder of this name counts as existing too, so it also raises the question.
    if (!QFileInfo::exists(QString::fromStdString(path))) return true;
    const std::string question =
        Files::ExtractFile(path, true) + " bestaat al.\rWilt u het bestand vervangen?";
    return ui::MsgBox(question, ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, kProgramTitle) ==
           ui::vbYes;
}

bool SelectFile(bool bSave, std::string& sPath, const std::string& sTitle, const std::string& sFilter,
                bool bMultiSelect)
{
    const ui::FileRequest request = Prepare(bSave, sPath, sTitle, sFilter, bMultiSelect);
    std::optional<std::string> chosen;
    try {
        // Ahead of the general handler, so that a script error reaches the caller instead of
        // passing for a cancel.
        chosen = Choose(request);
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
        // Once the dialog is up a failure counts as a cancel: the caller keeps its path.
        return false;
    }
    if (!chosen) return false;
    sPath = *chosen;
    return true;
}

std::vector<std::string> SplitFileNames(const std::string& sPath)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = sPath.find('\0'); at != std::string::npos; at = sPath.find('\0', start)) {
        parts.push_back(sPath.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(sPath.substr(start));
    if (parts.size() == 1) {
        // One part means there was no NUL: the text is a single path, or no path when empty.
        if (parts.front().empty()) parts.clear();
        return parts;
    }
    // For "/photos", "a.jpg", "b.jpg" the result is "/photos/a.jpg" and "/photos/b.jpg". The names
    // are appended directly, so the folder must end in its separator.
    const std::string folder = Files::CheckDirName(parts.front(), true);
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < parts.size(); ++i) paths.push_back(folder + parts[i]);
    return paths;
}

}  // namespace Utils
