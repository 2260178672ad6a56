#pragma once
// What shows a modal interaction and waits for the user's answer. The program
// has one in force at a time: the Qt widgets of QtBackend, or a test's Script
// that answers without a screen. Every window and service reaches it through
// the functions of Modal.h, so that each of them can be driven by a test.

#include "platform/ui/FileRequest.h"
#include "platform/ui/MessageRequest.h"
#include "platform/ui/Requests.h"

#include <cstdint>
#include <optional>
#include <string>

class QDialog;

namespace ui {

class Backend {
public:
    virtual ~Backend() = default;

    virtual MsgBoxResult ShowMessage(const MessageRequest& request) = 0;
    // The choosers answer nothing when the user cancels.
    virtual std::optional<std::string> AskText(const InputRequest& request) = 0;
    virtual std::optional<FileChoice> AskFiles(const FileRequest& request) = 0;
    virtual std::optional<std::string> AskFolder(const FolderRequest& request) = 0;
    virtual std::optional<std::uint32_t> AskColor(const ColorRequest& request) = 0;
    virtual std::optional<Font> AskFont(const FontRequest& request) = 0;
    virtual std::optional<PageSetup> AskPrintSetup(const PrintDialogRequest& request) = 0;
    // Shows a window of the program's own modally; answers its result code.
    virtual int ShowModal(QDialog& dialog) = 0;

    // The one in force: the last installed, else the Qt widgets.
    static Backend& Current();
    // Puts `backend` in force (nullptr: the Qt widgets) and answers the one
    // installed before, so that it can be put back.
    static Backend* Install(Backend* backend);
};

}  // namespace ui
