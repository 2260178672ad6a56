/*
 * Answers modal interactions from a queue of prepared steps instead of a user. The builder methods
 * append to the queue; each Ask or Show method passes its request to Take, which logs it, checks
 * that the front step is of the matching kind and removes it. A step that does not fit ends in
 * Refuse, which throws with a description of the interaction logged last, so logging has to come
 * before any check. Messages filters the same log.
 */
#include "platform/ui/Script.h"

#include <QDialog>

namespace ui {

namespace {

// Merges several lambdas into one callable, so that std::visit picks the one whose parameter
// matches the alternative held.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Every lambda has to return std::string, since std::visit accepts one return type only; hence the
// explicit conversions of plain literals. A new alternative in Interaction needs a lambda here
// before this compiles.
std::string Describe(const Script::Interaction& interaction)
{
    return std::visit(
        Overloaded{
            [](const MessageRequest& r) { return "message box \"" + r.caption + "\": " + r.text; },
            [](const InputRequest& r) { return "input box \"" + r.title + "\": " + r.prompt; },
            [](const FileRequest& r) {
                return std::string(r.save ? "save" : "open") + " dialog \"" + r.title + "\"";
            },
            [](const FolderRequest& r) { return "folder dialog \"" + r.title + "\""; },
            [](const ColorRequest&) { return std::string("colour dialog"); },
            [](const FontRequest&) { return std::string("font dialog"); },
            [](const PrintDialogRequest& r) {
                return std::string(r.kind == pdPrinter ? "printer" : "page set-up") + " dialog";
            },
            [](const WindowRequest& r) { return "window " + r.name + " \"" + r.title + "\""; },
        },
        interaction);
}

}  // namespace

// Whatever Install returns is kept for the destructor to put back, so nested scripts must end in
// reverse order of creation.
Script::Script() : previous_(Backend::Install(this)) {}

Script::~Script()
{
    Backend::Install(previous_);
}

Script& Script::Add(Step step)
{
    steps_.push_back(std::move(step));
    return *this;
}

Script& Script::Reply(MsgBoxResult answer) { return Add(ReplyStep{answer}); }
Script& Script::Type(std::string text) { return Add(TextStep{std::move(text)}); }
Script& Script::PickFile(std::string path, int filterIndex)
{
    return PickFiles({std::move(path)}, filterIndex);
}
Script& Script::PickFiles(std::vector<std::string> paths, int filterIndex)
{
    return Add(FilesStep{{std::move(paths), filterIndex}});
}
Script& Script::PickFolder(std::string path) { return Add(FolderStep{std::move(path)}); }
Script& Script::PickColor(std::uint32_t color) { return Add(ColorStep{color}); }
Script& Script::PickFont(Font font) { return Add(FontStep{std::move(font)}); }
Script& Script::PickPrintSetup(PageSetup setup) { return Add(PrintSetupStep{std::move(setup)}); }
Script& Script::Window(std::function<void(QDialog&)> act) { return Add(WindowStep{std::move(act)}); }
Script& Script::Window(int result)
{
    return Window([result](QDialog& dialog) { dialog.done(result); });
}
Script& Script::Cancel() { return Add(CancelStep{}); }

std::vector<MessageRequest> Script::Messages() const
{
    std::vector<MessageRequest> messages;
    for (const auto& interaction : log_)
        if (const auto* message = std::get_if<MessageRequest>(&interaction))
            messages.push_back(*message);
    return messages;
}

void Script::Refuse(const std::string& why) const
{
    throw Error("Unscripted " + Describe(log_.back()) + " (" + why + ")");
}

// An empty result means a CancelStep was taken; every mismatch throws. On a mismatch the step
// stays in the queue and still counts in Pending(), while the interaction is already in the log.
template <class S>
std::optional<S> Script::Take(Interaction asked, bool cancellable)
{
    log_.push_back(std::move(asked));
    if (steps_.empty())
        Refuse("no step left");
    if (cancellable && std::holds_alternative<CancelStep>(steps_.front())) {
        steps_.pop_front();
        return std::nullopt;
    }
    const S* step = std::get_if<S>(&steps_.front());
    if (!step)
        Refuse("the next step answers another kind of interaction");
    // Copied before pop_front, which destroys the element that `step` points into.
    S taken = *step;
    steps_.pop_front();
    return taken;
}

MsgBoxResult Script::ShowMessage(const MessageRequest& request)
{
    // Not cancellable, so a CancelStep is refused as the wrong kind and `step` always holds a
    // value here.
    const auto step = Take<ReplyStep>(request, false);
    if (!request.Offers(step->answer))
        Refuse("the box has no button for answer " + std::to_string(step->answer));
    return step->answer;
}

std::optional<std::string> Script::AskText(const InputRequest& request)
{
    const auto step = Take<TextStep>(request);
    if (!step)
        return std::nullopt;
    return step->text;
}

std::optional<FileChoice> Script::AskFiles(const FileRequest& request)
{
    auto step = Take<FilesStep>(request);
    if (!step)
        return std::nullopt;
    FileChoice choice = std::move(step->choice);
    // These checks run after the step has left the queue, so a refusal here has used it up.
    if (choice.paths.empty())
        Refuse("a file step without a path");
    if (choice.paths.size() > 1 && !request.Has(cdlOFNAllowMultiselect))
        Refuse("several files picked in a dialog that takes one");
    // With a request whose filterIndex is 2, PickFile(path) answers filter 2 and PickFile(path, 1)
    // answers filter 1.
    if (choice.filterIndex == 0)
        choice.filterIndex = request.filterIndex;
    return choice;
}

std::optional<std::string> Script::AskFolder(const FolderRequest& request)
{
    const auto step = Take<FolderStep>(request);
    if (!step)
        return std::nullopt;
    return step->path;
}

std::optional<std::uint32_t> Script::AskColor(const ColorRequest& request)
{
    const auto step = Take<ColorStep>(request);
    if (!step)
        return std::nullopt;
    return step->color;
}

std::optional<Font> Script::AskFont(const FontRequest& request)
{
    const auto step = Take<FontStep>(request);
    if (!step)
        return std::nullopt;
    return step->font;
}

std::optional<PageSetup> Script::AskPrintSetup(const PrintDialogRequest& request)
{
    const auto step = Take<PrintSetupStep>(request);
    if (!step)
        return std::nullopt;
    return step->setup;
}

int Script::ShowModal(QDialog& dialog)
{
    const auto step = Take<WindowStep>(
        WindowRequest{dialog.objectName().toStdString(), dialog.windowTitle().toStdString()});
    // Clears the result of an earlier run, so a dialog that is used again cannot report a stale
    // code.
    dialog.setResult(0);
    dialog.show();
    // The window's step is already off the queue, so dialogs opened from within `act` take the
    // steps that follow it. After a CancelStep nothing acts and the window falls through to
    // reject.
    if (step)
        step->act(dialog);
    // A window that `act` closed with done(2) is no longer visible and keeps its 2; one left open
    // is rejected and gives 0.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

}  // namespace ui
