/*
 * Turns years-grid numbers into locale text. Amounts are rounded to whole units first, quantities
 * only when they have a fraction. Whole numbers go to a digit writer, and QLocale formats what it
 * declines. AmountText adds a table of recent texts that const calls change, so one object must
 * not serve two threads at once.
 */
#include "plan/YearTexts.h"

#include "grid/ForDefaultLocale.h"
#include "grid/NumberTexts.h"
#include "platform/DecimalRounding.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

QLocale Grouped(QLocale locale)
{
    // Replaces the whole option set, so a group separator omitted in the default locale comes
    // back.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

QLocale Plain(QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

struct WholeWriters {
    WholeNumberTexts amounts;
    WholeNumberTexts wholes;
};

// The writers of the default locale, tried on their probes once per locale
// rather than at every edit.
const WholeWriters& Writers()
{
    return ForDefaultLocale<WholeWriters>([](const QLocale& locale) {
        return WholeWriters{WholeNumberTexts(Grouped(locale)), WholeNumberTexts(Plain(locale))};
    });
}

}  // namespace

YearTexts::YearTexts() : amounts_(Writers().amounts), wholes_(Writers().wholes) {}

std::string YearTexts::Amount(double value) const
{
    const double whole = DecimalRounding::Round(value, 0);
    std::string text;
    if (amounts_.Write(whole, text)) return text;
    return NumberTexts::Of(whole, 1, [&](const QLocale& locale) {
        return Grouped(locale).toString(whole, 'f', 0).toStdString();
    });
}

std::string_view YearTexts::AmountText(double value) const
{
    const double whole = DecimalRounding::Round(value, 0);
    if (recent_.empty()) recent_.resize(kRecent);
    const auto bits = std::bit_cast<std::uint64_t>(whole);
    // The product's top 12 bits give a place from 0 to 4095; a colliding amount simply overwrites
    // the earlier one.
    Recent& slot = recent_[std::size_t((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kRecentBits))];
    // Without the length test a fresh place, whose bits are 0, would match amount 0 and return an
    // empty text.
    if (slot.length > 0 && slot.bits == bits) return {slot.text.data(), slot.length};
    // Written into the text kept for it, whose room stays from one to the next.
    if (!amounts_.Write(whole, made_)) made_ = Amount(whole);
    if (!made_.empty() && made_.size() <= slot.text.size()) {
        slot.bits = bits;
        slot.length = std::uint8_t(made_.size());
        std::copy(made_.begin(), made_.end(), slot.text.begin());
    }
    return made_;
}

std::string YearTexts::Quantity(double value) const
{
    std::string text;
    if (value == std::nearbyint(value) && wholes_.Write(value, text)) return text;
    return NumberTexts::Of(value, 2, [&](const QLocale& locale) {
        const QLocale plain = Plain(locale);
        // Tested before rounding: 3 gives "3", but 2.999 gets two decimals and reads as 3.00.
        if (value == std::nearbyint(value)) return plain.toString(value, 'f', 0).toStdString();
        return plain.toString(DecimalRounding::Round(value, 2), 'f', 2).toStdString();
    });
}
