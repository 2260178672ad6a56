/*
 * Builds a print style from an appearance string and works out the key under which a style is
 * filed. FromOpmaak has cLibrary look up each bracketed key and converts the text found; its two
 * numbers pass through NumberOf, which replaces a conversion error by one that names the style and
 * the key. KeyOf is independent of this.
 */
#include "RapportDef/AfdrStijl.h"

#include "RapportDef/cLibrary.h"
#include "platform/ado/Error.h"
#include "platform/ado/Variant.h"

#include <QString>

namespace AfdrStijl {

namespace {

// The value of a numeric key; the appearance string always writes numbers
// with a point.
double NumberOf(const cLibrary& library, const std::string& opmaak, const char* key,
                const std::string& code)
{
    const std::string text = library.LeesOpmaak(opmaak, key, "");
    try {
        return ado::Variant(text).ToDouble();
    } catch (const ado::Error&) {
        // Keys are passed with their opening bracket only, so the closing one is added for the
        // message: "[FSZ" is shown as "[FSZ]".
        ado::Raise(ado::err::kTypeMismatch, "De opmaak '" + code + "' van de rapportdefinitie heeft geen geldige waarde voor " +
                                                std::string(key) + "]: '" + text + "'.");
    }
}

}  // namespace

cAfdrFont FromOpmaak(const std::string& opmaak, const std::string& code)
{
    const cLibrary library;
    cAfdrFont font;
    font.Lettertype = library.LeesOpmaak(opmaak, "[FNM", "");
    // The size is stored in hundredths: 825 becomes 8.25.
    font.Lettergrootte = float(NumberOf(library, opmaak, "[FSZ", code) / 100.0);
    font.Vet = library.fnJN2Bool(library.LeesOpmaak(opmaak, "[FBD", ""));
    font.Cursief = library.fnJN2Bool(library.LeesOpmaak(opmaak, "[FIT", ""));
    font.Onderstreept = library.fnJN2Bool(library.LeesOpmaak(opmaak, "[FUN", ""));
    font.Kleur = long(ado::Variant(NumberOf(library, opmaak, "[CFR", code)).ToLong());
    return font;
}

std::string KeyOf(const std::string& code, long opmId)
{
    // Upper-casing comes before the prefix test, so "niv_03" is recognised too and gives "NIV_03".
    const std::string upper = QString::fromStdString(code).toUpper().toStdString();
    const std::string prefix = upper.substr(0, 3);
    if (prefix == "NIV" || prefix == "SOR") return upper;
    return std::to_string(opmId);
}

}  // namespace AfdrStijl
