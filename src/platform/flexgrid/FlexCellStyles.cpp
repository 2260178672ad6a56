/*
 * Turns one style into another by copying it, changing one setting and storing the copy under a
 * number, with a use count per entry. Changed first looks for the same change among the remembered
 * ones and shares its result; otherwise it runs Apply, Add and Remember. Release puts the number
 * of a style without uses on a free list, from which Add takes numbers before it grows the table.
 */
#include "platform/flexgrid/FlexCellStyles.h"

namespace flex {

namespace {

// An Empty (or Null) colour takes the cell's own colour back: the cell
// shows the grid's colour again, alternate rows included.
void ApplyColour(std::optional<Colour>& colour, const ado::Variant& value)
{
    if (value.IsEmpty() || value.IsNull())
        colour.reset();
    else
        colour = Colour(value.ToLong());
}

void Apply(CellStyle& s, int setting, const ado::Variant& value)
{
    switch (setting) {
    case cellAlignment: s.alignment = int(value.ToLong()); break;
    case cellPictureAlignment: s.pictureAlignment = int(value.ToLong()); break;
    case cellChecked: s.checked = int(value.ToLong()); break;
    case cellBackColor: ApplyColour(s.backColor, value); break;
    case cellForeColor: ApplyColour(s.foreColor, value); break;
    case cellFloodPercent: s.floodPercent = int(value.ToLong()); break;
    case cellFloodColor: s.floodColor = Colour(value.ToLong()); break;
    case cellFontName: s.fontName = value.ToText(); break;
    case cellFontSize: s.fontSize = value.ToDouble(); break;
    case cellBold: s.bold = value.ToBool(); break;
    case cellItalic: s.italic = value.ToBool(); break;
    case cellUnderline: s.underline = value.ToBool(); break;
    case cellStrikethru: s.strikethru = value.ToBool(); break;
    case cellFontWidth: s.fontWidth = value.ToDouble(); break;
    case cellData: s.data = value; break;
    case cellPicture: if (value.IsEmpty() || value.IsNull()) s.picture = QImage(); break;
    default: break;  // read-only settings
    }
}

bool SameValue(const ado::Variant& a, const ado::Variant& b)
{
    try {
        // The types are compared first because == treats equal numbers of different kinds as the
        // same: a Long 1 and a Double 1.0 stay separate changes.
        return a.Type() == b.Type() && a == b;
    } catch (...) {
        return false;
    }
}

constexpr std::size_t kRememberedChanges = 64;

}  // namespace

// Entry 0 stands for "no style" and is never handed out.
FlexCellStyles::FlexCellStyles() : entries_(1) {}

FlexCellStyles::~FlexCellStyles() = default;

FlexCellStyles::Id FlexCellStyles::Changed(Id from, int setting, const ado::Variant& value, const QImage* picture)
{
    const qint64 pictureKey = picture ? picture->cacheKey() : 0;
    for (const Change& change : changes_)
        if (change.from == from && change.setting == setting && change.picture == pictureKey &&
            SameValue(change.value, value))
            return Share(change.to);
    const CellStyle* base = Get(from);
    auto style = base ? std::make_unique<CellStyle>(*base) : std::make_unique<CellStyle>();
    if (picture)
        style->picture = *picture;
    else
        Apply(*style, setting, value);
    // A conversion that throws has left before this point, so the table and the counts are
    // unchanged.
    const Id to = Add(std::move(style));
    // The use held on from keeps its number from going to another style while this change can
    // still match. A new style ends up with two uses, the caller's and this one.
    Remember({Share(from), setting, value, pictureKey, Share(to)});
    return to;
}

FlexCellStyles::Id FlexCellStyles::Share(Id id)
{
    if (id != none) ++entries_[id].uses;
    return id;
}

void FlexCellStyles::Release(Id id)
{
    if (id == none) return;
    Entry& entry = entries_[id];
    if (--entry.uses > 0) return;
    entry.style.reset();
    free_.push_back(id);
}

void FlexCellStyles::Replace(Id& held, Id with)
{
    if (held == with) {
        // The caller's use of with is surplus here, as held already has one: a count of 3 becomes
        // 2.
        Release(with);
        return;
    }
    Release(held);
    held = with;
}

FlexCellStyles::Id FlexCellStyles::Add(std::unique_ptr<const CellStyle> style)
{
    Id id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = Id(entries_.size());
        entries_.emplace_back();
    }
    entries_[id].style = std::move(style);
    entries_[id].uses = 1;
    return id;
}

void FlexCellStyles::Remember(Change change)
{
    if (changes_.size() < kRememberedChanges) {
        changes_.push_back(std::move(change));
        return;
    }
    // Slots fill in order, so once 64 are taken slot 0 is the oldest; the 65th change replaces it,
    // the 66th slot 1.
    Change& oldest = changes_[nextChange_];
    Release(oldest.from);
    Release(oldest.to);
    oldest = std::move(change);
    nextChange_ = (nextChange_ + 1) % kRememberedChanges;
}

}  // namespace flex
