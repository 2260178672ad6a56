/*
 * Turns the look's fields into bracketed items and back. PropertyBag and ReadItem must agree on
 * keys and scaling, or a composed text would not read back: 8.25 points is written as "825" and
 * divided by 100 again.
 */
#include "grid/clsRowAppearance.h"

#include "grid/AppearanceText.h"

namespace {

// Positions of the stored format were 16-bit: a bracket beyond that ends
// the reading, as it always has.
constexpr std::size_t kLastPosition = 32767;

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // For blanks alone, npos would make substr throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string clsRowAppearance::PropertyBag()
{
    using AppearanceText::FlagText;
    using AppearanceText::Item;
    std::string text = Item("FNM", Trimmed(FontName));
    text += Item("FSZ", std::to_string(AppearanceText::RoundHalfEven(FontSize * 100)));
    text += Item("FBD", FlagText(FontBold));
    text += Item("FIT", FlagText(FontItalic));
    text += Item("FUN", FlagText(FontUnderline));
    text += Item("FST", FlagText(FontStrikethru));
    text += Item("CFR", std::to_string(ForeColor));
    text += Item("CBK", std::to_string(BackColor));
    text += Item("ALG", std::to_string(Alignment));
    appearance_ = text;
    return text;
}

// Fields whose key is absent from the text keep their earlier value.
void clsRowAppearance::SetPropertyBag(const std::string& sValue)
{
    appearance_ = sValue;
    std::string rest = sValue;
    while (true) {
        const std::size_t open = rest.find('[');
        const std::size_t close = rest.find(']');
        if (open == std::string::npos || close == std::string::npos) break;
        if (open >= kLastPosition || close >= kLastPosition) break;
        if (close < open) break;  // a "]" before the next "[": the text is damaged here
        const std::string item = Trimmed(rest.substr(open + 1, close - open - 1));
        // Cutting off what was read makes the next positions count from here, so the limit above
        // bears on the distance to the next item, not on the length of the whole text.
        rest.erase(0, close + 1);
        // "FBD=Y" splits into "FBD" and "Y"; "FNM=" has four characters and gives an empty value.
        ReadItem(item.substr(0, 3), item.size() >= 5 ? item.substr(4) : std::string());
    }
}

void clsRowAppearance::ReadItem(const std::string& key, const std::string& value)
{
    using AppearanceText::IsOn;
    using AppearanceText::Number;
    using AppearanceText::RoundHalfEven;
    // An unknown key such as FWD matches no branch and survives in appearance_ alone.
    if (key == "CFR") ForeColor = RoundHalfEven(Number(value));
    else if (key == "CBK") BackColor = RoundHalfEven(Number(value));
    else if (key == "ALG") Alignment = RoundHalfEven(Number(value));
    else if (key == "FNM") FontName = value;
    else if (key == "FSZ") FontSize = Number(value) / 100;
    else if (key == "FBD") FontBold = IsOn(value);
    else if (key == "FIT") FontItalic = IsOn(value);
    else if (key == "FUN") FontUnderline = IsOn(value);
    else if (key == "FST") FontStrikethru = IsOn(value);
}
