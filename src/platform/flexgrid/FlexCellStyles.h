#pragma once
// The styles of one grid's cells and rows, shared: a cell or row names its
// style by a small number, and equal styles made by the same change are one
// entry. A grid of 100,000 coloured rows holds a handful of styles, and each
// cell pays four bytes for naming one.
//
// Every name handed out (by Changed or Share) is one use of the style; the
// holder gives it back with Release, and a style without uses goes.

#include "platform/ado/Variant.h"
#include "platform/flexgrid/FlexTypes.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace flex {

struct CellStyle {
    ado::Variant data;
    std::optional<Colour> backColor, foreColor;
    Colour floodColor = 0;
    int floodPercent = 0;
    int alignment = -1;  // -1: the column's
    int pictureAlignment = 0;
    int checked = 0;
    std::optional<bool> bold, italic, underline, strikethru;
    std::string fontName;
    double fontSize = 0;
    double fontWidth = 0;
    QImage picture;
};

class FlexCellStyles {
public:
    using Id = std::uint32_t;
    static constexpr Id none = 0;  // no style of its own

    FlexCellStyles();
    ~FlexCellStyles();
    FlexCellStyles(const FlexCellStyles&) = delete;
    FlexCellStyles& operator=(const FlexCellStyles&) = delete;

    const CellStyle* Get(Id id) const { return id == none ? nullptr : entries_[id].style.get(); }
    // The style `from` (none: the defaults) with one setting changed, or with
    // `picture`; one use of the result for the caller.
    Id Changed(Id from, int setting, const ado::Variant& value, const QImage* picture = nullptr);
    Id Share(Id id);
    void Release(Id id);
    // Exchanges the use of `held` for one of `with`.
    void Replace(Id& held, Id with);

    // One use of a style held outside the grid's cells and rows, given back
    // when the last copy goes: a name kept this way keeps its style.
    class Held {
    public:
        Held() = default;
        Held(FlexCellStyles& styles, Id id) : styles_(&styles), id_(styles.Share(id)) {}
        Held(const Held& other) : Held() { *this = other; }
        Held(Held&& other) noexcept : styles_(other.styles_), id_(other.id_) { other.id_ = none; }
        Held& operator=(const Held& other)
        {
            if (this == &other) return *this;
            Drop();
            styles_ = other.styles_;
            id_ = other.styles_ ? other.styles_->Share(other.id_) : none;
            return *this;
        }
        Held& operator=(Held&& other) noexcept
        {
            if (this == &other) return *this;
            Drop();
            styles_ = other.styles_;
            id_ = other.id_;
            other.id_ = none;
            return *this;
        }
        ~Held() { Drop(); }
        Id id() const { return id_; }
        const FlexCellStyles* owner() const { return styles_; }

    private:
        void Drop()
        {
            if (styles_) styles_->Release(id_);
            id_ = none;
        }
        FlexCellStyles* styles_ = nullptr;
        Id id_ = none;
    };

private:
    struct Entry {
        std::unique_ptr<const CellStyle> style;
        std::uint32_t uses = 0;
    };
    // A change of one setting turns a style into another; the last changes
    // are remembered (each holding a use of both styles), so the same change
    // of the same style gives the same style again.
    struct Change {
        Id from;
        int setting;
        ado::Variant value;
        qint64 picture;
        Id to;
    };

    Id Add(std::unique_ptr<const CellStyle> style);
    void Remember(Change change);

    std::vector<Entry> entries_;
    std::vector<Id> free_;
    std::vector<Change> changes_;
    std::size_t nextChange_ = 0;
};

}  // namespace flex
