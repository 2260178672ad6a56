#pragma once
// The smaller modal requests: the input box, the folder browser, the colour and
// font dialogs, and a modal window of the program's own. Each is a plain value
// so that a test script can record it and a test can read it back.

#include <cstdint>
#include <string>

namespace ui {

struct InputRequest {
    std::string prompt;  // line breaks as in message texts
    std::string title;
    std::string defaultText;
};

struct FolderRequest {
    std::string title;
    std::string initDir;  // empty: the dialog's own choice
};

// Colours are the numbers the program stores: 0x00BBGGRR, red in the low byte.
struct ColorRequest {
    std::uint32_t initial = 0;
};

struct Font {
    std::string name;
    double size = 0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const Font&) const = default;
};

// The font dialog flags the program passes, with the platform's numbers; only
// cdlCFEffects changes what the dialog does (without it, underline and
// strike-through come back as they went in).
enum FontDialogFlags : int {
    cdlCFScreenFonts = 0x1,
    cdlCFPrinterFonts = 0x2,
    cdlCFBoth = 0x3,
    cdlCFEffects = 0x100,
};

struct FontRequest {
    Font initial;
    int flags = cdlCFScreenFonts | cdlCFEffects;
};

// The print dialogs: the choice of a printer, or the page set-up of paper,
// orientation and margins. Paper sizes are printers' paper codes (9 is A4),
// orientation 0 portrait and 1 landscape, margins in twips.
enum PrintDialogKind : int {
    pdPrinter = 0,
    pdPageSetup = 1,
};

struct PageSetup {
    std::string device;
    int paperSize = 9;
    int orientation = 0;
    double marginLeft = 1440;
    double marginRight = 1440;
    double marginTop = 1440;
    double marginBottom = 1440;

    bool operator==(const PageSetup&) const = default;
};

struct PrintDialogRequest {
    int kind = pdPageSetup;  // PrintDialogKind
    PageSetup initial;
};

// A modal window of the program's own, named by its object name and caption.
struct WindowRequest {
    std::string name;
    std::string title;
};

}  // namespace ui
