#pragma once
// The modal interactions on screen, with Qt's own dialogs (the same look and
// Dutch labels on every desktop), each owned by the window that is active.
// While the busy lock shows the hourglass, a dialog shows the arrow.

#include "platform/ui/Backend.h"

namespace ui {

class QtBackend : public Backend {
public:
    MsgBoxResult ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> AskText(const InputRequest& request) override;
    std::optional<FileChoice> AskFiles(const FileRequest& request) override;
    std::optional<std::string> AskFolder(const FolderRequest& request) override;
    std::optional<std::uint32_t> AskColor(const ColorRequest& request) override;
    std::optional<Font> AskFont(const FontRequest& request) override;
    std::optional<PageSetup> AskPrintSetup(const PrintDialogRequest& request) override;
    int ShowModal(QDialog& dialog) override;
};

}  // namespace ui
