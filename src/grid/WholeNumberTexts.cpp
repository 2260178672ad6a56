#include "grid/WholeNumberTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kLongest = 1e15;  // numbers below this have at most fifteen digits

}  // namespace

WholeNumberTexts::WholeNumberTexts(const QLocale& locale)
    : minus_(locale.negativeSign().toStdString()),
      group_(locale.numberOptions().testFlag(QLocale::OmitGroupSeparator) ? std::string()
                                                                         : locale.groupSeparator().toStdString())
{
    // Every length, both signs and every digit, compared with the locale's
    // own texts: a locale with other digits, another grouping or a sign of
    // its own elsewhere shows in one of them.
    const std::string digits = "123456789012345";
    std::string made;
    for (std::size_t length = 1; length <= digits.size(); ++length) {
        const double value = std::stod(digits.substr(0, length));
        for (const double probe : {value, -value}) {
            Make(probe, made);
            if (made != locale.toString(probe, 'f', 0).toStdString()) return;
        }
    }
    usable_ = true;
}

bool WholeNumberTexts::Write(double value, std::string& text) const
{
    const double size = std::fabs(value);
    if (!usable_ || !(size >= 1 && size < kLongest) || value != std::trunc(value)) return false;
    Make(value, text);
    return true;
}

// The text's length is known from the digits: it is sized once and written
// in place, not grown a character at a time.
void WholeNumberTexts::Make(double value, std::string& text) const
{
    char digits[16];
    std::size_t count = 0;
    for (auto rest = std::uint64_t(std::fabs(value)); rest != 0; rest /= 10) digits[count++] = char('0' + rest % 10);
    const std::size_t sign = value < 0 ? minus_.size() : 0;
    const std::size_t groups = count > 0 ? (count - 1) / 3 : 0;
    text.resize(sign + count + groups * group_.size());
    char* out = std::copy_n(minus_.data(), sign, text.data());
    for (std::size_t at = count; at-- > 0;) {
        *out++ = digits[at];
        if (at > 0 && at % 3 == 0) out = std::copy(group_.begin(), group_.end(), out);
    }
}
