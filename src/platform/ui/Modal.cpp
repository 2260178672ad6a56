/*
 * Packs loose arguments into request structs, or passes a ready request on, and returns the answer
 * of the Backend that is current at the moment of the call. No state is kept here between calls.
 */
#include "platform/ui/Modal.h"

namespace ui {

MsgBoxResult MsgBox(std::string text, int style, std::string caption)
{
    // The braces fill the struct in member order (text, caption, style), which is not the order of
    // the parameters.
    return Backend::Current().ShowMessage({std::move(text), std::move(caption), style});
}

std::optional<std::string> InputBox(std::string prompt, std::string title, std::string defaultText)
{
    return Backend::Current().AskText({std::move(prompt), std::move(title), std::move(defaultText)});
}

std::optional<FileChoice> ChooseFile(const FileRequest& request)
{
    return Backend::Current().AskFiles(request);
}

std::optional<std::string> ChooseFolder(std::string title, std::string initDir)
{
    return Backend::Current().AskFolder({std::move(title), std::move(initDir)});
}

std::optional<std::uint32_t> ChooseColor(std::uint32_t initial)
{
    return Backend::Current().AskColor({initial});
}

std::optional<Font> ChooseFont(const FontRequest& request)
{
    return Backend::Current().AskFont(request);
}

std::optional<PageSetup> ChoosePrintSetup(const PrintDialogRequest& request)
{
    return Backend::Current().AskPrintSetup(request);
}

int ShowModal(QDialog& dialog)
{
    return Backend::Current().ShowModal(dialog);
}

}  // namespace ui
