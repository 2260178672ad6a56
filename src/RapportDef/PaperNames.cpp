/*
 * Translates paper codes into names through a fixed table and joins the names of the supported
 * codes into one list. The position in the table is the only link between code and name.
 */
#include "RapportDef/PaperNames.h"

#include "platform/printer/PrintSurface.h"

#include <array>

namespace PaperNames {

namespace {

// Code n stands at index n - 1, so code 9 finds "A4, 210 x 297 mm" at index 8. An entry inserted
// or removed halfway shifts the names of all later codes. Too few entries would still compile and
// leave null pointers at the end, which Name cannot turn into a string.
const std::array<const char*, 41> kNames = {
    "Letter, 8\u00BD x 11 in.",
    "Letter Small, 8\u00BD x 11 in.",
    "Tabloid, 11 x 17 in.",
    "Ledger, 17 x 11 in.",
    "Legal, 8 \u00BD x 14 in.",
    "Statement, 5 1/2 x 8 1/2 in.",
    "Executive, 7 1/2 x 10 1/2 in.",
    "A3, 297 x 420 mm",
    "A4, 210 x 297 mm",
    "A4 Small, 210 x 297 mm",
    "A5, 148 x 210 mm",
    "B4, 250 x 354 mm",
    "B5, 182 x 257 mm",
    "Folio, 8 \u00BD x 13 in.",
    "Quarto, 215 x 275 mm",
    "10 x 14 in.",
    "11 x 17 in.",
    "Note, 8 \u00BD x 11 in.",
    "Envelope #9, 3 7/8 x 8 7/8 in.",
    "Envelope #10, 4 1/8 x 9 \u00BD in.",
    "Envelope #11, 4 \u00BD x 10 3/8 in.",
    "Envelope #12, 4 \u00BD x 11 in.",
    "Envelope #14, 5 x 11 \u00BD in.",
    "C size sheet",
    "D size sheet",
    "E size sheet",
    "Envelope DL, 110 x 220 mm",
    "Envelope C5, 162 x 229 mm",
    "Envelope C3, 324 x 458 mm",
    "Envelope C4, 229 x 324 mm",
    "Envelope C6, 114 x 162 mm",
    "Envelope C65, 114 x 229 mm",
    "Envelope B4, 250 x 353 mm",
    "Envelope B5, 176 x 250 mm",
    "Envelope B6, 176 x 125 mm",
    "Envelope, 110 x 230 mm",
    "Envelope Monarch, 3 7/8 x 7 \u00BD in.",
    "Envelope, 3 5/8 x 6 \u00BD in.",
    "U.S. Standard Fanfold, 14 7/8 x 11 in.",
    "German Standard Fanfold, 8 \u00BD x 12 in.",
    "German Legal Fanfold, 8 1/2 x 13 in.",
};

}  // namespace

std::string Name(int paperCode)
{
    // The range is tested before the index is formed, so 0, 42 and negative codes give an empty
    // name.
    return paperCode >= 1 && paperCode <= int(kNames.size()) ? kNames[std::size_t(paperCode - 1)] : "";
}

std::string ComboList(const printer::PrintSurface& surface)
{
    // One entry looks like "#9;A4, 210 x 297 mm|". The last entry keeps its bar too, and the list
    // stays empty when no code is supported.
    std::string list;
    for (int code = 1; code <= int(kNames.size()); ++code)
        if (surface.PaperSizeSupported(code)) list += "#" + std::to_string(code) + ";" + Name(code) + "|";
    return list;
}

}  // namespace PaperNames
