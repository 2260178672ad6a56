#pragma once
// One message box as the program asks for it: the text, the caption and a
// style number made of the platform's constants (buttons + icon + default
// button), so that a call reads as it always did:
//     ui::MsgBox("Verwijderen selectie?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, "Tarvo4")
// The answers carry the platform's numbers as well.

#include <string>
#include <vector>

namespace ui {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageRequest {
    std::string text;  // as written; CR, LF and CR LF each break the line on screen
    std::string caption;
    int style = vbOKOnly;

    MsgBoxStyle Buttons() const;  // vbOKOnly to vbRetryCancel; an unknown set is vbOKOnly
    MsgBoxStyle Icon() const;     // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
    std::vector<MsgBoxResult> Offered() const;  // the buttons, left to right
    MsgBoxResult DefaultAnswer() const;         // the button Enter presses
    // Closing the box without a button: Cancel where it is offered, else the
    // answer that goes no further (OK alone, No, Abort). The platform kept such
    // boxes from closing at all; a window manager here may still close them.
    MsgBoxResult EscapeAnswer() const;
    bool Offers(MsgBoxResult answer) const;
};

}  // namespace ui
