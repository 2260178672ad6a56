/*
 * Turns stored and typed values into the types the report code works with. The two number readers
 * share AsNumber, which decides what counts as a number, and then apply their own range check.
 * Unusable text gives 0 or false, whereas a settings key without its closing bracket raises an
 * error. No method keeps state, so calls need no order.
 */
#include "RapportDef/cLibrary.h"

#include "platform/ado/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QString>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr long kInvalidProcedureCall = 5;

std::string Lower(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

std::string Upper(const std::string& text) { return QString::fromStdString(text).toUpper().toStdString(); }

// A value as a number the way the user reads it: numbers as they are, texts in
// the user's notation or with a point; nothing for Null, dates, byte data and
// texts that are no number.
std::optional<double> AsNumber(const ado::Variant& value)
{
    if (value.IsNumeric()) return value.ToDouble();
    if (!value.IsText()) return std::nullopt;
    const QString text = QString::fromUtf8(QByteArrayView(value.AsText())).trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    double number = QLocale().toDouble(text, &ok);
    // The user's notation goes first, so where a point groups thousands "1.234" is 1234; a text
    // that notation rejects is tried again with a decimal point.
    if (!ok) number = QLocale::c().toDouble(text, &ok);
    if (!ok) return std::nullopt;
    return number;
}

bool HasWildcards(const QString& name) { return name.contains('*') || name.contains('?'); }

}  // namespace

bool cLibrary::fnStr2Boolean(const std::string& text) const
{
    const std::string lower = Lower(text);
    return lower == "-1" || lower == "true";
}

std::int16_t cLibrary::fnStr2Integer(const ado::Variant& value) const
{
    const auto number = AsNumber(value);
    if (!number) return 0;
    const double rounded = std::nearbyint(*number);  // halves to the even neighbour
    // The negated test makes NaN, which fails both comparisons, raise too. It follows the
    // rounding: 32767.4 passes as 32767, 32767.5 becomes 32768 and raises.
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max()))
        ado::Raise(ado::err::kOverflow);
    return static_cast<std::int16_t>(rounded);
}

float cLibrary::fnStr2Single(const ado::Variant& value) const
{
    const auto number = AsNumber(value);
    if (!number) return 0.0f;
    if (std::fabs(*number) > std::numeric_limits<float>::max()) ado::Raise(ado::err::kOverflow);
    return static_cast<float>(*number);
}

bool cLibrary::ExistFile(const std::string& name) const
{
    const QString path = QString::fromStdString(name).trimmed();
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    // Wildcards count only in the last part. Hidden entries stay out of entryList as well, since
    // the filter lacks QDir::Hidden.
    if (!HasWildcards(info.fileName())) return info.exists() && !info.isHidden();
    const QDir folder = info.dir();
    const QDir::Filters entries = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
    return !folder.entryList({info.fileName()}, entries).isEmpty();
}

std::string cLibrary::LeesOpmaak(const std::string& settings, const std::string& item,
                                 const std::string& option) const
{
    return LeesOptie(settings, item + option);
}

std::string cLibrary::LeesOptie(const std::string& settings, const std::string& key) const
{
    const auto at = settings.find(key + "=");
    if (at == std::string::npos) return {};
    const auto equals = settings.find('=', at);
    // Searching from the equals sign skips earlier brackets. For FSZ in "[FNM=Arial][FSZ=825]" the
    // sign is at 15 and the bracket at 19, so the three characters from 16 on are returned.
    const auto close = settings.find(']', equals);
    if (close == std::string::npos)
        ado::Raise(kInvalidProcedureCall,
                   "De instelling '" + key + "' is niet afgesloten met ']': " + settings);
    return settings.substr(equals + 1, close - equals - 1);
}

bool cLibrary::fnJN2Bool(const std::string& text) const
{
    const std::string upper = Upper(text);
    return upper == "J" || upper == "Y";
}
