#pragma once
// Utils: numbers and the user's regional settings.
//
// Numbers that the program stores as text always use a point; numbers the user
// types or sees use the user's decimal separator. The regional settings come
// from QLocale() — the system locale, unless a test has set a default — and are
// read anew on every call, so a change of settings is seen at once.

#include "platform/ado/Variant.h"

#include <cstddef>
#include <string>
#include <utility>

namespace Utils {

enum eControlPanelEnum {
    cpDecimal = 1,    // decimal separator
    cpThousand = 2,   // thousands separator
    cpCurrency = 3,   // currency symbol
    cpDate = 4,       // date separator
    cpShortDate = 5,  // short date pattern
    cpLongDate = 6,   // long date pattern
    cpLanguage = 7,   // language code
};

// The logged-on user's name; empty when it cannot be found.
std::string UserName();

// One of the user's regional settings; an empty text for an unknown setting.
std::string ControlPanel(int eSetting);

template <typename T>
void Swap(T& vVar1, T& vVar2)
{
    std::swap(vVar1, vVar2);
}

// Copies lLen bytes; the ranges may overlap. The caller guarantees both ranges.
void CopyVar(void* pDest, const void* pSrc, std::size_t lLen);

// Waits nSeconds seconds while window events go on; Escape ends the wait early.
void Wait(int nSeconds);

// dTeller / dNoemer, or dZero when the divisor is 0. A quotient beyond the
// range of a double raises ado::Error 6 (overflow).
double Divide(double dTeller, double dNoemer, double dZero);

// The program's figures rounded to Decimals (0 to 9) decimals: the library's
// form of DecimalRounding::Round (by the decimal figure, a half away from
// zero; 2,485 gives 2,49), that checks its arguments as the library's callers
// expect. Decimals outside 0 to 9, or an overflow, raise an ado::Error.
double Round(double Value, int Decimals = 2);

// The decimals a plan keeps of a price, and of a quantity or a factor.
constexpr int kPriceDecimals = 2;
constexpr int kQuantityDecimals = 3;

// Reads a number written with a point or with the user's decimal separator
// (no thousands separators); dError for anything that is not a number.
double StrToDbl(const std::string& sValue, double dError = 1.0);

// Writes a number with a point as decimal separator, up to 15 significant
// digits; StrToDbl reads it back.
std::string DblToStr(double dValue);

// Turns an entry into the text of a decimal number in the user's notation,
// rounded to nDecimalen decimals (a negative count leaves it unrounded).
// bNegatief tells on entry whether a minus sign may be taken over and on
// return whether it was. An entry that is no number gives the text of dError.
// An nDecimalen above 9 raises an ado::Error.
std::string CheckDecimal(const ado::Variant& vValue, int nDecimalen, bool& bNegatief,
                         double dError = 0.0);

}  // namespace Utils
