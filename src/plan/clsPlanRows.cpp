// clsPlan: the rows of the element grid: filling one from the plan's
// records, a new element's row at its place among its siblings, the level
// number of a row, and the row's colours, which are also its edit rules.
#include "plan/clsPlan.h"

#include "QebFunc/ADO.h"
#include "QebFunc/UtilsText.h"
#include "frame/PassOver.h"
#include "frame/frxImages.h"
#include "grid/Grid.h"
#include "model/Structs.h"
#include "plan/PlanWindow.h"
#include "platform/ado/Error.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>

namespace {

constexpr long kReadOnly = -2147483633L;  // the system colour of button faces
constexpr long kWhite = 0xFFFFFF;

ado::Variant Field(ado::Recordset& rs, const char* name, const ado::Variant& whenNull)
{
    return ADO::CheckNull(rs.Fields(name), whenNull);
}

}  // namespace

// Each row reads a dozen fields: each is looked up by name once, and then
// found by the address of its name.
ado::Field& clsPlan::RowColumns::FindField(ado::Recordset& rs, const char* name) const
{
    auto follows = [this](FoundField& slot) -> ado::Field& {
        if (last_) last_->next = &slot;
        last_ = &slot;
        return *slot.field;
    };
    const auto mixed = (reinterpret_cast<std::uintptr_t>(name) ^ (reinterpret_cast<std::uintptr_t>(&rs) >> 4)) *
                       std::uintptr_t(0x9E3779B97F4A7C15ULL);
    const std::size_t first = std::size_t(mixed >> 58) & (slots_.size() - 1);
    for (std::size_t i = 0, at = first; i < 4; ++i, at = (at + 1) & (slots_.size() - 1)) {
        FoundField& slot = slots_[at];
        if (slot.rs == &rs && slot.name == name) return follows(slot);
        if (!slot.rs) {
            slot = {&rs, name, &rs.Fields(name)};
            return follows(slot);
        }
    }
    last_ = nullptr;  // the list moves as it grows: none of it is followed
    for (const FoundField& found : found_)
        if (found.rs == &rs && found.name == name) return *found.field;
    ado::Field& field = rs.Fields(name);
    found_.push_back({&rs, name, &field});
    return field;
}

namespace {

template <class Columns>
ado::Variant Field(const Columns& columns, ado::Recordset& rs, const char* name, const ado::Variant& whenNull)
{
    return ADO::CheckNull(columns.FieldOf(rs, name), whenNull);
}

// As Field, read in place rather than copied (a fill reads every row's
// texts): the value holds until the recordset moves or its row changes, or
// `made` (where a value the row does not hold whole is made) is read into
// again. `whenNull` must outlive the answer.
template <class Columns>
const ado::Variant& FieldView(const Columns& columns, ado::Recordset& rs, const char* name,
                              const ado::Variant& whenNull, ado::Variant& made)
{
    const ado::Field& field = columns.FieldOf(rs, name);
    try {
        const ado::Variant& value = field.ValueIn(made);
        return value.IsNull() ? whenNull : value;
    } catch (const ado::Error&) {
        return whenNull;
    }
}

const ado::Variant& NoText()
{
    static const ado::Variant none{std::string()};
    return none;
}

const ado::Variant& NoNumber()
{
    static const ado::Variant zero{0.0};
    return zero;
}

// The text a link type shows; nullptr for a type without one. Made once:
// every link's row shows one of them.
const ado::Variant* KoppelTypeText(const ado::Variant& type)
{
    static const ado::Variant normal("Normaal"), production("Productie"), fixed("Vast");
    const std::string text = type.IsText() ? std::string() : type.ToText();
    const std::string_view code = type.IsText() ? type.AsText() : std::string_view(text);
    if (code == "N") return &normal;
    if (code == "R") return &production;
    if (code == "V") return &fixed;
    return nullptr;
}

const char* ImageKeyOf(int kind)
{
    switch (kind) {
    case Structs::dkObject: return "MAP";
    case Structs::dkAction: return "BOOK_CLOSE";
    case Structs::dkBudgetLine: return "PROPERTIES";
    case Structs::dkResource: return "OPTION";
    case Structs::dkDefect: return "GEBREK";
    case Structs::dkSortCode:
    case Structs::dkSortOption: return "SORTEERCODE";
    default: return nullptr;
    }
}

// The picture of a kind, made once: every row of the kind shares it (and so
// its cell style).
const QImage* KindPicture(const char* imageKey)
{
    static std::map<std::string, QImage> pictures;
    auto found = pictures.find(imageKey);
    if (found == pictures.end()) {
        const ImageList& images = frxImages::Instance().imlGrid();
        if (!images.Exists(imageKey)) return nullptr;
        found = pictures.emplace(imageKey, images.Picture(imageKey).toImage()).first;
    }
    return &found->second;
}

bool Computed(Grid& grid, long col, long row)
{
    bool computed = true;
    PassOver([&] {
        if (col < 0) return;
        const flex::CellStyle* style = grid.vsGrid().Data().Style(row, col);
        if (!style) return;
        const ado::Variant& data = style->data;
        computed = data.IsEmpty() || data.IsNull() || data.ToBool();
    });
    return computed;
}

}  // namespace

// The looks of a fill's rows: by appearance, and the looks a cell's colour
// or picture gives. The cells of a kind of row start from a few looks and
// are coloured alike: a cell that starts from a look coloured before takes
// the look that gave, as the grid would make it, without the grid's search
// for the change.
struct clsPlan::RowColumns::Looks {
    // The looks by kind and level or sort option, each read once; kinds
    // whose appearances read alike share one look.
    std::map<std::pair<long, long>, const std::vector<Grid::AppearanceItem>*> byKey;
    std::map<std::string, std::vector<Grid::AppearanceItem>> byText;
    // A change of one setting (a colour, a picture, an alignment, data of
    // a truth value) of a look: the setting, and its value as a number with
    // its type (data keeps its value as given).
    struct Change {
        flex::FlexGridData::Look from;
        int setting;
        ado::VarType type;
        long value;
        const QImage* picture;
        flex::FlexGridData::Look to;
    };
    // Never more than kMostChanges, their room taken at once: a look handed
    // out from here stays where it is.
    std::vector<Change> changes;
    static constexpr std::size_t kMostChanges = 64;
    Looks() { changes.reserve(kMostChanges); }

    const Change* Known(const flex::FlexCellStyles* owner, flex::FlexCellStyles::Id from, int setting,
                        ado::VarType type, long value, const QImage* picture) const
    {
        for (const auto& known : changes)
            if (known.value == value && known.setting == setting && known.type == type && known.picture == picture &&
                known.from.id() == from && known.from.owner() == owner)
                return &known;
        return nullptr;
    }
    void Remember(flex::FlexGridData::Look&& from, int setting, ado::VarType type, long value, const QImage* picture,
                  flex::FlexGridData::Look&& to)
    {
        if (changes.size() < kMostChanges)
            changes.push_back({std::move(from), setting, type, value, picture, std::move(to)});
    }

    // Gives the cell the look the change gives its look; `change` makes it
    // where that look is not known yet.
    template <class Make>
    void Change(flex::FlexGridData& data, long row, long col, int setting, long value, const QImage* picture,
                const Make& change)
    {
        flex::FlexGridData::Look from = data.CellLook(row, col);
        if (const auto* known = Known(from.owner(), from.id(), setting, ado::VarType::Long, value, picture)) {
            data.SetCellLook(row, col, known->to);
            return;
        }
        change();
        Remember(std::move(from), setting, ado::VarType::Long, value, picture, data.CellLook(row, col));
    }

    // The look a cell that had the look `had` takes from a setting, as the
    // grid makes it (SetCell); those of a whole number or a truth value are
    // remembered, others kept in `spare`.
    const flex::FlexGridData::Look& Set(flex::FlexGridData& data, flex::FlexCellStyles::Id had, int setting,
                                        const ado::Variant& value, flex::FlexGridData::Look& spare)
    {
        const ado::VarType type = value.Type();
        const bool kept = type == ado::VarType::Long || type == ado::VarType::Bool;
        const long number = type == ado::VarType::Bool ? long(value.AsBool()) : kept ? long(value.AsLong()) : 0;
        if (kept)
            if (const auto* known = Known(data.LookOf(flex::FlexCellStyles::none).owner(), had, setting, type, number,
                                          nullptr))
                return known->to;
        flex::FlexGridData::Look from = data.LookOf(had);
        spare = data.ChangedLook(from, setting, value);
        if (!kept || changes.size() >= kMostChanges) return spare;
        Remember(std::move(from), setting, type, number, nullptr, flex::FlexGridData::Look(spare));
        return changes.back().to;
    }

    void Colour(Grid& grid, long col, long row, long colour)
    {
        if (col < 0) return;
        PassOver([&] {
            flex::FlexGridData& data = grid.vsGrid().Data();
            Change(data, row, col, flex::cellBackColor, colour, nullptr,
                   [&] { data.SetCell(flex::cellBackColor, row, col, colour); });
        });
    }

    // What a row's colours give it besides its appearance: its cells'
    // colours, in the order given, and its kind's picture in the first cell.
    struct Paint {
        std::array<std::pair<long, long>, 16> colours{};
        std::size_t count = 0;
        const QImage* picture = nullptr;
        void Add(long col, long colour)
        {
            if (col < 0) return;
            if (count == colours.size()) throw std::length_error("RowColors: more coloured cells than kept");
            colours[count++] = {col, colour};
        }
    };

    // What a row's colouring depends on besides its own looks: the grid, the
    // look of its appearance, its kind and where it stands. Whether a price
    // is computed and whether a defect is resolved are read from the row's
    // looks.
    struct Start {
        const flex::FlexGridData* grid;
        const std::vector<Grid::AppearanceItem>* look;
        long kind;
        bool topLevel;    // an object at the top of the outline
        bool hasChild;    // a priced row with rows below it
        bool defects;     // the defects view
        bool keepsMarks;  // the years of an action keep the colours of their marked cells
        bool operator==(const Start&) const = default;
    };
    // A row's whole looks before and after its colouring from a start. A
    // row that holds the same looks before, from the same start, ends with
    // the same looks: they are given at once. A look that sets a column's
    // format is applied the plain way every time: it changes the column, not
    // the row.
    struct Learned {
        Start start;
        flex::FlexGridData::RowLooks before, after;
    };
    std::vector<Learned> learned;
    static constexpr std::size_t kMostLearned = 64;

    template <class Colour>
    void Give(bool learn, flex::FlexGridData& data, long row, const Start& start, const Colour& colour)
    {
        if (!learn) {
            colour();
            return;
        }
        for (const Learned& known : learned)
            if (known.start == start && data.ChangeRowLooks(row, known.before, known.after)) return;
        const bool formats = std::any_of(start.look->begin(), start.look->end(), [](const Grid::AppearanceItem& item) {
            return item.setting == Grid::kColumnFormat;
        });
        if (formats || learned.size() >= kMostLearned) {
            colour();
            return;
        }
        flex::FlexGridData::RowLooks before = data.LooksOfRow(row);
        colour();
        learned.push_back({start, std::move(before), data.LooksOfRow(row)});
    }

    // A row's colours the plain way, setting by setting and cell by cell.
    void PaintRow(Grid& grid, long row, const std::vector<Grid::AppearanceItem>& look, const Paint& paint);
    static void PaintYears(Grid& taken, long row, const std::vector<Grid::AppearanceItem>& look, bool action);
};

// A row's appearance and its paint, cell by cell.
void clsPlan::RowColumns::Looks::PaintRow(Grid& grid, long row, const std::vector<Grid::AppearanceItem>& look,
                                          const Paint& paint)
{
    PassOver([&] { grid.SetRowAppearance(row, -1, look); });
    for (std::size_t i = 0; i < paint.count; ++i) Colour(grid, paint.colours[i].first, row, paint.colours[i].second);
    if (const QImage* picture = paint.picture)
        PassOver([&] {
            flex::FlexGridData& data = grid.vsGrid().Data();
            Change(data, row, 0, flex::cellPicture, 0, picture, [&] {
                data.SetCellPicture(row, 0, *picture);
                data.SetCell(flex::cellPictureAlignment, row, 0, 1L);
            });
        });
}

// The years of a row take its appearance; an action's marked years keep
// their colours.
void clsPlan::RowColumns::Looks::PaintYears(Grid& taken, long row, const std::vector<Grid::AppearanceItem>& look,
                                            bool action)
{
    PassOver([&] {
        if (!action) {
            taken.SetRowAppearance(row, -1, look);
            return;
        }
        flex::FlexGrid& years = taken.vsGrid();
        std::vector<std::pair<long, ado::Variant>> marked;
        for (long col = 0; col < years.Cols(); ++col) {
            const ado::Variant data = years.Cell(flex::cellData, row, col);
            if (!data.IsEmpty() && !data.IsNull() && data.ToDouble() != 0)
                marked.emplace_back(col, years.Cell(flex::cellBackColor, row, col));
        }
        taken.SetRowAppearance(row, -1, look);
        for (const auto& [col, colour] : marked) years.SetCell(flex::cellBackColor, row, col, colour);
    });
}

std::vector<long> clsPlan::RowsOf(const clsKey& key) const
{
    std::vector<long> rows;
    Grid* grid = PlanGridOrNull();
    if (!grid) return rows;
    if (viewMode_ <= 0) {
        clsKey plain = key;
        plain.Data = 0;
        const long row = grid->vsGrid().Data().GetNode(plain.ToString());
        if (row >= 1) rows.push_back(row);
        return rows;
    }
    const std::string prefix = Structs::DataKindToKey(key.Kind) + std::to_string(key.ID) + "|";
    const flex::FlexGridData& data = grid->vsGrid().Data();
    for (long row = data.FindRow(prefix, 1, -1, false, false); row >= 1;
         row = data.FindRow(prefix, row + 1, -1, false, false))
        rows.push_back(row);
    return rows;
}

long clsPlan::RowOfKey(const std::string& keyText) const
{
    Grid* grid = PlanGridOrNull();
    return grid ? grid->vsGrid().Data().GetNode(keyText) : -1;
}

clsPlan::RowColumns::~RowColumns() = default;

// The element grid's columns that a row fill writes, looked up once.
clsPlan::RowColumns::RowColumns(const Grid& grid)
    : tree(grid.ColIndex("sTree")),
      code(grid.ColIndex("sCode")),
      description(grid.ColIndex("mOmschrijving")),
      unit(grid.ColIndex("sEenheid")),
      quantity(grid.ColIndex("dAantal")),
      price(grid.ColIndex("dPrijs")),
      cost(grid.ColIndex("dKosten")),
      factor(grid.ColIndex("dHoeveelheid")),
      linkType(grid.ColIndex("sKoppelType")),
      cycle(grid.ColIndex("nCyclus")),
      yearType(grid.ColIndex("nJaarType")),
      startYear(grid.ColIndex("nStartjaar")),
      endYear(grid.ColIndex("nEindjaar")),
      importance(grid.ColIndex("nBelang")),
      extent(grid.ColIndex("nOmvang")),
      condition(grid.ColIndex("nConditie")),
      intensity(grid.ColIndex("nIntensiteit")),
      weight(grid.ColIndex("nZwaarte")),
      resolved(grid.ColIndex("bVerholpen")),
      looks(std::make_unique<Looks>())
{
    for (long col = 0; col < grid.vsGrid().Cols(); ++col)
        if (grid.vsGrid().ColKey(col).starts_with("sc_")) sortCodes.push_back(col);
    sortCodesAndCycle = sortCodes;
    for (long col : {cycle, yearType, startYear, endYear})
        if (col >= 0) sortCodesAndCycle.push_back(col);
}

void clsPlan::FillPlanRow(const clsKey& key, ado::Recordset* own, ado::Recordset* link, ado::Recordset* sortLink,
                          bool bColors, bool bTaken)
{
    Grid* grid = PlanGridOrNull();
    if (!grid) return;
    rowsAsRead_ = false;
    const RowColumns columns(*grid);
    for (long row : RowsOf(key)) FillRow(columns, row, key, own, link, sortLink, bColors, bTaken);
}

namespace {

// The texts of one row's cells, gathered as a fill reads them and written in
// one call: the row is looked up once and takes its new cells at once. A
// value read in place holds until the write (no recordset moves meanwhile):
// each that is made gets a `made` of its own. A setting of a cell whose
// text is gathered (the tree cell's alignment, the price's data) goes in
// with the texts, its look made once per fill by the fill's `Looks`.
template <class Looks>
class RowTexts final : public flex::FlexGridData::Restyle {
public:
    RowTexts(Looks& looks, flex::FlexGridData& data) : looks_(looks), data_(data) {}
    void Add(Grid& grid, long row, long col, const ado::Variant& value)
    {
        if (count_ == cells_.size()) Write(grid, row);
        cells_[count_++] = {col, &value};
    }
    // The setting given to the gathered cell of the column; false where the
    // column has no text gathered (or the row more settings than kept).
    bool Set(long col, int setting, const ado::Variant& value)
    {
        if (settings_ == changes_.size()) return false;
        for (std::size_t i = 0; i < count_; ++i)
            if (cells_[i].col == col && !cells_[i].restyled) {
                cells_[i].restyled = true;
                Setting& given = changes_[settings_++];
                given.cell = i;
                given.setting = setting;
                given.value = value;
                return true;
            }
        return false;
    }
    ado::Variant& Made()
    {
        if (made_ == spare_.size()) throw std::length_error("RowTexts: more values made than kept");
        return spare_[made_++];
    }
    void Write(Grid& grid, long row)
    {
        if (count_ > 0) grid.SetCellTexts(row, std::span<const Grid::CellValueView>(cells_.data(), count_), *this);
        count_ = 0;
        settings_ = 0;
    }
    const flex::FlexGridData::Look& LookFor(std::size_t cell, flex::FlexCellStyles::Id had) override
    {
        for (std::size_t i = 0; i + 1 < settings_; ++i)
            if (changes_[i].cell == cell) return looks_.Set(data_, had, changes_[i].setting, changes_[i].value, changes_[i].spare);
        Setting& last = changes_[settings_ - 1];  // asked only for a cell given a setting
        return looks_.Set(data_, had, last.setting, last.value, last.spare);
    }

private:
    struct Setting {
        std::size_t cell;
        int setting;
        ado::Variant value;
        flex::FlexGridData::Look spare;  // a look the fill's Looks do not keep
    };
    Looks& looks_;
    flex::FlexGridData& data_;
    std::array<Grid::CellValueView, 12> cells_;
    std::size_t count_ = 0;
    std::array<Setting, 2> changes_;
    std::size_t settings_ = 0;
    std::array<ado::Variant, 12> spare_;
    std::size_t made_ = 0;
};

}  // namespace

void clsPlan::FillRow(const RowColumns& columns, long row, const clsKey& key, ado::Recordset* own,
                      ado::Recordset* link, ado::Recordset* sortLink, bool bColors, bool bTaken)
{
    Grid* found = PlanGridOrNull();
    if (!found) return;
    Grid& grid = *found;
    RowTexts<RowColumns::Looks> texts(*columns.looks, grid.vsGrid().Data());
    // A column the view lacks is passed over, and so is a field that fails.
    // The value is only read for a column the view has.
    auto put = [&](long col, const auto& value) {
        if (col >= 0) PassOver([&] { texts.Add(grid, row, col, value()); });
    };
    auto field = [&](ado::Recordset& rs, const char* name, const ado::Variant& whenNull) {
        return [&rs, name, &whenNull, &columns, &texts]() -> const ado::Variant& {
            return FieldView(columns, rs, name, whenNull, texts.Made());
        };
    };
    // A setting of a cell whose text is gathered goes in with it.
    auto setting = [&](long col, int which, const ado::Variant& value) {
        if (col >= 0)
            PassOver([&] {
                if (!learnRowLooks_ || !texts.Set(col, which, value)) grid.vsGrid().SetCell(which, row, col, value);
            });
    };
    // The code's value, for as long as the code is written.
    ado::Variant codeMade;
    // A full read writes the sort codes' cells into an element's row after
    // its fill, and an action's cycle cells (not in the defects view, which
    // shows neither): the row takes their room with its own cells, so that
    // it need not move to take them. Such a cell mostly holds a short
    // number or code.
    if (own && viewMode_ != -3 && key.Kind != Structs::dkSortOption) {
        constexpr std::size_t kBytesOfLaterCell = 6;
        const std::vector<long>& later = key.Kind == Structs::dkAction ? columns.sortCodesAndCycle : columns.sortCodes;
        if (!later.empty())
            PassOver([&] { grid.vsGrid().Data().ReserveRoom(row, later.size() * kBytesOfLaterCell); });
    }
    if (key.Kind == Structs::dkSortOption) {
        if (own) {
            const ado::Variant& code = FieldView(columns, *own, "sOptie", NoText(), codeMade);
            put(columns.tree, [&]() -> const ado::Variant& { return code; });
            setting(columns.tree, flex::cellAlignment, 1L);
            put(columns.code, [&]() -> const ado::Variant& { return code; });
            put(columns.description, field(*own, "sOmschrijving", NoText()));
            PassOver([&] { texts.Write(grid, row); });
            if (bColors) PassOver([&] { RowColors(columns, key, row, true); });
        }
        return;
    }
    if (own) {
        const ado::Variant& code = FieldView(columns, *own, "sCode", NoText(), codeMade);
        put(columns.tree, [&]() -> const ado::Variant& { return code; });
        setting(columns.tree, flex::cellAlignment, 1L);
        put(columns.code, [&]() -> const ado::Variant& { return code; });
        put(columns.description, field(*own, "mOmschrijving", NoText()));
        if (key.Kind != Structs::dkDefect) {
            put(columns.unit, field(*own, "sEenheid", NoText()));
            put(columns.quantity, field(*own, "dAantal", NoNumber()));
        } else {
            // A defect shows no unit nor quantity; one typed there goes
            // when its row is written again, not to stand beside a file
            // that holds another (after an undo, or a factor typed).
            const auto none = []() -> const ado::Variant& { return NoText(); };
            put(columns.unit, none);
            put(columns.quantity, none);
        }
        if (key.Kind >= Structs::dkAction && key.Kind <= Structs::dkResource) {
            put(columns.price, field(*own, "dPrijs", NoNumber()));
            put(columns.cost, field(*own, "dKosten", NoNumber()));
            setting(columns.price, flex::cellData, Field(columns, *own, "bBerekend", true).ToBool());
        }
    }
    // A link's cells go in with the element's: what follows reads none of
    // them, nor any text of the row.
    if (link)
        PassOver([&] {
            const long parent = long(Field(columns, *link, "ID_Parent", 0L).ToLong());
            if (parent <= 0 || grid.RowOutlineLevel(row) <= 0) return;
            put(columns.factor, field(*link, "dHoeveelheid", NoNumber()));
            static const ado::Variant normalType("N");
            const ado::Variant* type = KoppelTypeText(FieldView(columns, *link, "sType", normalType, texts.Made()));
            if (type) put(columns.linkType, [&]() -> const ado::Variant& { return *type; });
        });
    PassOver([&] { texts.Write(grid, row); });
    if (own) {
        if (key.Kind == Structs::dkAction && bTaken && mrsCyclus)
            PassOver([&] {
                if (cycleIndex_.Position(mrsCyclus, key.ID))
                    FillTaskRow(key, Field(columns, *own, "dKosten", 0.0).ToDouble(), *mrsCyclus);
            });
        if (key.Kind == Structs::dkDefect && mrsGebrek)
            PassOver([&] {
                if (gebrekIndex_.Position(mrsGebrek, key.ID)) FillGebrekRow(key, *mrsGebrek);
            });
        if (bColors) PassOver([&] { RowColors(columns, key, row, true); });
    }
    if (sortLink && mrsSorteerCode)
        PassOver([&] {
            const long sortID = long(Field(columns, *sortLink, "ID_Sorteer", 0L).ToLong());
            if (!ADO::GetRecord(*mrsSorteerCode, "(ID_Sorteer = " + std::to_string(sortID) + ")")) return;
            const std::string code =
                Utils::TrimBlanks(Field(columns, *mrsSorteerCode, "sSorteerCode", std::string()).ToText());
            PassOver([&] { grid.SetValue("sc_" + code, row, flex::cellText, sortLink->Fields("ID_Optie").Value()); });
        });
}

long clsPlan::AddTreeRow(const clsKey& parent, const clsKey& child, ado::Recordset* element, ado::Recordset* link)
{
    long inserted = -1;
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    ElementRowsMoved(child);
    if (grid && taken && element && ShowsKind(child.Kind)) {
        try {
            long row = -1;
            long level = 0;
            if (child.Kind == Structs::dkObject && (parent.Kind < 1 || parent.ID <= 0)) {
                row = grid->Rows();
            } else if (child.Kind >= Structs::dkObject && child.Kind <= Structs::dkDefect && parent.ID > 0) {
                const long parentRow = RowOfKey(parent.ToString());
                if (parentRow >= 1) {
                    level = grid->RowOutlineLevel(parentRow) + 1;
                    const std::string code = Utils::TrimBlanks(Field(*element, "sCode", std::string()).ToText());
                    row = FindInsertRow(parentRow + 1, code, level);
                }
            }
            if (row >= 1) {
                rowsAsRead_ = false;
                grid->AddRow({}, row < grid->Rows() ? row : 0);
                grid->SetRowData(row, child.ToString());
                grid->SetRowOutlineLevel(row, level);
                grid->SetIsSubtotal(row, true);
                taken->AddRow({}, row < taken->Rows() ? row : 0);
                // A row added under a folded parent is folded away in both.
                taken->SetRowHidden(row, grid->RowHidden(row));
                inserted = row;
                FillPlanRow(child, element, link, nullptr, true, true);
            }
        } catch (const ui::Script::Error&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    SetEdited(true);
    return inserted;
}

bool clsPlan::ShowsKind(long kind) const
{
    if (viewMode_ == -3) return kind == Structs::dkObject || kind == Structs::dkDefect;
    return kind >= Structs::dkObject && kind <= Structs::dkResource;
}

long clsPlan::FindInsertRow(long startRow, const std::string& code, long level) const
{
    long row = startRow > 0 ? startRow : 1;
    Grid* grid = PlanGridOrNull();
    if (!grid) return row;
    try {
        const flex::FlexGridData& data = grid->vsGrid().Data();
        const long codeCol = grid->ColIndex("sCode");
        for (; row < data.Rows(); ++row) {
            const long rowLevel = data.RowOutlineLevel(row);
            if (rowLevel < level) break;
            if (rowLevel > level || codeCol < 0) continue;
            if (Utils::TrimBlanks(data.TextMatrix(row, codeCol)) > code) break;
        }
    } catch (const std::exception&) {
    }
    return row;
}

long clsPlan::GetLevel(long& row) const
{
    Grid* grid = PlanGridOrNull();
    if (!grid) return 0;
    if (row <= 0 || row >= grid->Rows()) row = grid->Row();
    long level = grid->RowOutlineLevel(row) + 1;
    if (viewMode_ <= 0) return level;
    // Asked for every row of a sort view while it is filled: only the kind
    // of the row's key is read, where the grid holds the key's text.
    const ado::Variant& data = grid->vsGrid().Data().RowData(row);
    const int kind = clsKey::KindOf(data.IsText() ? data.AsText() : std::string_view(grid->RowData(row)));
    if (kind == Structs::dkSortOption) return 0;
    if (long(sorteercodes_.size()) < level) return level;
    const long depth = level;
    for (long index = 0; index < depth; ++index)
        if (sorteercodes_[std::size_t(index)].Kind == Structs::dkSortCode) --level;
    return level;
}

void clsPlan::ReadOnlyCols::Add(long col)
{
    if (col < 0) return;
    if (count == cols.size()) throw std::length_error("ReadOnlyColumns: more cells than kept");
    cols[count++] = col;
}

bool clsPlan::ReadOnlyCols::Has(long col) const
{
    return col >= 0 && std::find(cols.begin(), cols.begin() + long(count), col) != cols.begin() + long(count);
}

// An object's price and every cost are sums; a computed price of an element
// with children is theirs; a top object has no factor nor link; the defects
// view works out an object's scores, and a resolved defect keeps its own;
// only an action has a cycle.
clsPlan::ReadOnlyCols clsPlan::ReadOnlyColumns(Grid& grid, const RowColumns& columns, const clsKey& key,
                                               long row, bool hasChildRow) const
{
    ReadOnlyCols readOnly;
    switch (key.Kind) {
    case Structs::dkObject:
        readOnly.Add(columns.price);
        if (grid.RowOutlineLevel(row) == 0) {
            readOnly.Add(columns.factor);
            readOnly.Add(columns.linkType);
        }
        if (viewMode_ == -3)
            for (long col : {columns.importance, columns.extent, columns.condition, columns.intensity,
                             columns.weight, columns.resolved})
                readOnly.Add(col);
        break;
    case Structs::dkBudgetLine:
    case Structs::dkResource:
    case Structs::dkAction:
        if (hasChildRow && Computed(grid, columns.price, row)) readOnly.Add(columns.price);
        break;
    case Structs::dkDefect: {
        bool resolved = false;
        PassOver([&] {
            if (columns.resolved >= 0)
                resolved = grid.vsGrid().Cell(flex::cellChecked, row, columns.resolved).ToLong() == 1;
        });
        if (resolved)
            for (long col : {columns.importance, columns.extent, columns.condition, columns.intensity, columns.weight})
                readOnly.Add(col);
        break;
    }
    default: break;
    }
    readOnly.Add(columns.cost);
    if (key.Kind != Structs::dkAction)
        for (long col : {columns.cycle, columns.yearType, columns.startYear, columns.endYear}) readOnly.Add(col);
    return readOnly;
}

bool clsPlan::ReadOnlyCell(const clsKey& key, long row, const std::string& colKey)
{
    Grid* found = PlanGridOrNull();
    if (!found || row < 1 || row > found->Rows() - 1) return true;
    const long col = found->ColIndex(colKey);
    return col >= 0 && ReadOnlyColumns(*found, RowColumns(*found), key, row, HasChildRow(*found, row)).Has(col);
}

bool clsPlan::HasChildRow(Grid& grid, long row)
{
    bool hasChild = false;
    PassOver([&] { hasChild = grid.vsGrid().GetNodeRow(row, 2) > 0; });
    return hasChild;
}

void clsPlan::RowColors(const std::string& rowKey, long row)
{
    clsKey key;
    key.FromString(rowKey);
    RowColors(key, row, false);
}

// Colours given again from outside a fill (after a selection, an edit or a
// new appearance) need not be those a read gives: the rows no longer stand
// as read.
void clsPlan::RowColors(const clsKey& key, long row, bool bTaken)
{
    Grid* found = PlanGridOrNull();
    if (!found || row < 1 || row > found->Rows() - 1) return;
    rowsAsRead_ = false;
    RowColors(RowColumns(*found), key, row, bTaken);
}

// A fill's rows of one kind and level mostly start alike and are coloured
// alike: the looks the first of them ends with are learned (Looks::Give),
// and the others take them at once. The appearance never sets a cell's data
// nor its check, so what the row's paint reads of them it reads before.
void clsPlan::RowColors(const RowColumns& columns, const clsKey& key, long row, bool bTaken)
{
    Grid* found = PlanGridOrNull();
    if (!found || row < 1 || row > found->Rows() - 1) return;
    Grid& grid = *found;
    RowColumns::Looks& looks = *columns.looks;
    // Rows of a kind (of an object level, of a sort option) look alike: the
    // look is read from the appearance once per fill.
    static const std::vector<Grid::AppearanceItem> noLook;
    const std::vector<Grid::AppearanceItem>* look = &noLook;
    PassOver([&] {
        long levelRow = row;
        const long level = clsRowAppearances::LevelCounts(key.Kind) ? GetLevel(levelRow) : 0;
        const std::pair<long, long> lookKey(key.Kind, clsRowAppearances::KeyNumber(key.Kind, key.ID, level));
        auto found = looks.byKey.find(lookKey);
        if (found == looks.byKey.end()) {
            std::string text = appearance_.RowAppearance(key.Kind, key.ID, level);
            auto same = looks.byText.find(text);
            if (same == looks.byText.end()) {
                std::vector<Grid::AppearanceItem> items = Grid::ReadAppearance(text);
                same = looks.byText.emplace(std::move(text), std::move(items)).first;
            }
            found = looks.byKey.emplace(lookKey, &same->second).first;
        }
        look = found->second;
    });
    const long price = columns.price;
    const bool priced = key.Kind == Structs::dkAction || key.Kind == Structs::dkBudgetLine ||
                        key.Kind == Structs::dkResource;
    if (key.Kind == Structs::dkBudgetLine || key.Kind == Structs::dkResource)
        PassOver([&] {
            const long parentRow = grid.vsGrid().GetNodeRow(row, 1);
            if (parentRow >= 1 && Computed(grid, price, parentRow)) looks.Colour(grid, price, parentRow, kReadOnly);
        });
    const bool hasChildRow = priced && HasChildRow(grid, row);
    const RowColumns::Looks::Start start{&grid.vsGrid().Data(),
                                         look,
                                         key.Kind,
                                         key.Kind == Structs::dkObject && grid.RowOutlineLevel(row) == 0,
                                         hasChildRow,
                                         viewMode_ == -3,
                                         false};
    auto paint = [&] {
        RowColumns::Looks::Paint paint;
        const ReadOnlyCols readOnly = ReadOnlyColumns(grid, columns, key, row, hasChildRow);
        if (priced && !readOnly.Has(price)) paint.Add(price, kWhite);
        for (std::size_t i = 0; i < readOnly.count; ++i) paint.Add(readOnly.cols[i], kReadOnly);
        if (const char* image = ImageKeyOf(key.Kind)) PassOver([&] { paint.picture = KindPicture(image); });
        return paint;
    };
    PassOver([&] {
        looks.Give(learnRowLooks_, grid.vsGrid().Data(), row, start,
                   [&] { looks.PaintRow(grid, row, *look, paint()); });
    });
    Grid* taken = TakenGridOrNull();
    if (!bTaken || !taken || row >= taken->Rows() || taken->Cols() < 1) return;
    const bool action = key.Kind == Structs::dkAction;
    const RowColumns::Looks::Start years{&taken->vsGrid().Data(), look, 0, false, false, false, action};
    PassOver([&] {
        looks.Give(learnRowLooks_, taken->vsGrid().Data(), row, years,
                   [&] { RowColumns::Looks::PaintYears(*taken, row, *look, action); });
    });
}
