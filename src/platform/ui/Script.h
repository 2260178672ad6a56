#pragma once
// A test's stand-in for the user at the screen. While a Script lives it is the
// Backend in force: every modal interaction is recorded in Log() and answered
// by the next scripted step, in order, without showing anything.
//
//     ui::Script script;
//     script.Reply(ui::vbYes).PickFile("/tmp/plan.mjp");
//     ... run the code under test ...
//     EXPECT_EQ(script.Pending(), 0u);
//     EXPECT_EQ(script.Messages().at(0).text, "...");
//
// An interaction that finds no step, or a step of another kind, is recorded
// and then thrown as Script::Error, so a test never waits on a dialog.

#include "platform/ui/Backend.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace ui {

class Script : public Backend {
public:
    using Interaction = std::variant<MessageRequest, InputRequest, FileRequest, FolderRequest,
                                     ColorRequest, FontRequest, PrintDialogRequest,
                                     WindowRequest>;

    class Error : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    Script();
    ~Script() override;
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // The steps, each answering the next interaction of its kind.
    Script& Reply(MsgBoxResult answer);  // a message box; the answer must be one it offers
    Script& Type(std::string text);      // an input box, confirmed with OK
    // A file dialog; filterIndex 0 keeps the filter the dialog started with.
    Script& PickFile(std::string path, int filterIndex = 0);
    Script& PickFiles(std::vector<std::string> paths, int filterIndex = 0);
    Script& PickFolder(std::string path);
    Script& PickColor(std::uint32_t color);
    Script& PickFont(Font font);
    Script& PickPrintSetup(PageSetup setup);  // a print dialog, confirmed
    // A modal window: the window is shown (offscreen in tests) and handed to
    // `act`, which works its controls; a window still open afterwards is
    // rejected. The interaction answers the window's result code.
    Script& Window(std::function<void(QDialog&)> act);
    Script& Window(int result);  // closes the window with this result code
    // Cancels an input box, a file, folder, colour, font or print dialog or a window.
    Script& Cancel();

    std::size_t Pending() const { return steps_.size(); }
    const std::vector<Interaction>& Log() const { return log_; }
    std::vector<MessageRequest> Messages() const;

    MsgBoxResult ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> AskText(const InputRequest& request) override;
    std::optional<FileChoice> AskFiles(const FileRequest& request) override;
    std::optional<std::string> AskFolder(const FolderRequest& request) override;
    std::optional<std::uint32_t> AskColor(const ColorRequest& request) override;
    std::optional<Font> AskFont(const FontRequest& request) override;
    std::optional<PageSetup> AskPrintSetup(const PrintDialogRequest& request) override;
    int ShowModal(QDialog& dialog) override;

private:
    struct ReplyStep { MsgBoxResult answer; };
    struct TextStep { std::string text; };
    struct FilesStep { FileChoice choice; };
    struct FolderStep { std::string path; };
    struct ColorStep { std::uint32_t color; };
    struct FontStep { Font font; };
    struct PrintSetupStep { PageSetup setup; };
    struct WindowStep { std::function<void(QDialog&)> act; };
    struct CancelStep {};
    using Step = std::variant<ReplyStep, TextStep, FilesStep, FolderStep, ColorStep, FontStep,
                              PrintSetupStep, WindowStep, CancelStep>;

    Script& Add(Step step);
    // Records the interaction and takes the next step, which must be an S or,
    // where the interaction can be cancelled, a CancelStep (answered: nothing).
    template <class S>
    std::optional<S> Take(Interaction asked, bool cancellable = true);
    [[noreturn]] void Refuse(const std::string& why) const;

    std::deque<Step> steps_;
    std::vector<Interaction> log_;
    Backend* previous_;
};

}  // namespace ui
