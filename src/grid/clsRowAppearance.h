#pragma once
// The look of one level, element kind or sort option of a database, read
// from and written as an appearance string.
//
// An appearance string is a run of items "[" + key + "=" + value + "]":
//   FNM font name, FSZ font size in hundredths of a point ("825" = 8.25),
//   FWD font width, FBD/FIT/FUN/FST bold, italic, underline, strikethrough
//   ("Y" on, anything else off), CFR/CBK fore and back colour (red +
//   256 x green + 65536 x blue), ALG the grid's cell alignment, FMT a column
//   format. The grid writes FWD and applies FMT; this record does neither.
//
// The record's reader is the tolerant one: text between items and blanks
// inside the brackets are skipped, and a "]" before the next "[" ends the
// reading with what was read so far.

#include <string>

class clsRowAppearance {
public:
    // The text last assigned, or last composed by PropertyBag().
    const std::string& Appearance() const { return appearance_; }
    // Composes the string from the fields (FNM, FSZ, FBD, FIT, FUN, FST,
    // CFR, CBK, ALG), keeps it as Appearance and returns it.
    std::string PropertyBag();
    // Keeps the text unchanged as Appearance and reads its items into the
    // fields; a later item of a key overrides an earlier one.
    void SetPropertyBag(const std::string& sValue);

    long Level() const { return level_; }
    void SetLevel(long level) { level_ = level; }
    long Kind() const { return kind_; }
    void SetKind(long kind) { kind_ = kind; }

    long ForeColor = 0;
    long BackColor = 0;
    long Alignment = 0;
    std::string FontName;
    double FontSize = 0;  // points
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;

private:
    void ReadItem(const std::string& key, const std::string& value);

    long level_ = 0;
    long kind_ = 0;
    std::string appearance_;
};
