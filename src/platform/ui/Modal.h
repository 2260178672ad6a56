#pragma once
// The program's modal interactions: every message box, question, input box,
// file, folder, colour, font and print dialog and modal window goes through these
// functions, never straight to QMessageBox or QFileDialog. They hand the
// request to the Backend in force, so a test answers them with a Script.

#include "platform/ui/Backend.h"

namespace ui {

// `style` adds up MsgBoxStyle constants: buttons + icon + default button.
MsgBoxResult MsgBox(std::string text, int style = vbOKOnly, std::string caption = {});

std::optional<std::string> InputBox(std::string prompt, std::string title = {},
                                    std::string defaultText = {});

std::optional<FileChoice> ChooseFile(const FileRequest& request);
std::optional<std::string> ChooseFolder(std::string title, std::string initDir = {});
std::optional<std::uint32_t> ChooseColor(std::uint32_t initial);
std::optional<Font> ChooseFont(const FontRequest& request);
std::optional<PageSetup> ChoosePrintSetup(const PrintDialogRequest& request);

int ShowModal(QDialog& dialog);

}  // namespace ui
