#pragma once
// One column definition of a grid: what the column shows and how, and its
// text form, one group of the column-definition string:
//   full form:  [CAP=..][FLD=..][POS=..][WDT=..][ALG=..][FMT=..][TYP=..]
//               [HID=Y|N][EDT=Y|N][BUT=Y|N][HYP=Y|N][CHK=Y|N][TAG=..]
//   short form: [CAP=..][FLD=..][POS=..][WDT=..][TAG=..]
// Texts are stored as they are, without escaping: a "]" or "}" in a caption,
// field, format or tag cannot be read back. The full form is what a window's
// design and the settings store keep; the short form is the layout that a
// grid hands out and takes back (only caption, field, position, width, tag).

#include <string>

class clsColumn {
public:
    enum eColumnsMode { cmFull = 0, cmShort = 1 };

    std::string Caption;
    std::string DataField;  // the bound field, or the column's name; its key
    long Position = 0;      // display order, 1 for the first column
    bool Hidden = true;
    bool Editeable = false;
    bool Checkbox = false;
    bool Button = false;
    bool Hyperlink = false;
    std::string SortOrder;  // not stored
    std::string ColFormat;
    long ColAlignment = 0;  // 0..8, left top .. right bottom
    long ColDataType = 0;
    long Width = 0;  // twips
    std::string Tag;
    std::string ComboList;  // not stored: the column's drop-down list

    // The column as one group's text, without braces: the full form for
    // eMode 0, the short form for any other mode.
    std::string PropertyBag(int eMode) const;
    // Reads a column text. Keys are matched in upper case only; a key that
    // occurs twice takes its later value; what cannot be read is passed over
    // and what was read so far is kept. A text starting with "|" reads
    // nothing. The keys of the full form alone are read only for eMode 0.
    void SetPropertyBag(int eMode, const std::string& sValue);

private:
    void ReadKeyGroup(int eMode, const std::string& group);
};
