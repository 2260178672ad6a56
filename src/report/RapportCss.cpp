/*
 * Builds the text of CSS rules from print styles. Both the style overload and the general rule go
 * through the long MakeCssRegel form, which fixes the order of the lines and uses Grootte and
 * Kleur to format sizes and colours. The functions return strings and write no file themselves.
 */
#include "report/RapportCss.h"

#include "RapportDef/cAfdrFont.h"

namespace RapportCss {

namespace {

constexpr long kWit = 0xFFFFFF;
const QString kEinde = QStringLiteral("\r\n");

// A size as CSS reads it: 9 as "9", 8.5 as "8.5", always with a point.
QString Grootte(double grootte)
{
    // Format 'g' drops trailing zeros and keeps at most seven significant digits.
    return QString::number(grootte, 'g', 7);
}

}  // namespace

QString Kleur(long kleur)
{
    // Bits above the low 24 are masked away. For example 0x0080FF splits into red FF, green 80 and
    // blue 00, giving "FF8000"; the zero padding keeps each part at two digits.
    const unsigned long waarde = static_cast<unsigned long>(kleur);
    const unsigned rood = waarde & 0xFF;
    const unsigned groen = (waarde >> 8) & 0xFF;
    const unsigned blauw = (waarde >> 16) & 0xFF;
    return QStringLiteral("%1%2%3")
        .arg(rood, 2, 16, QLatin1Char('0'))
        .arg(groen, 2, 16, QLatin1Char('0'))
        .arg(blauw, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString Klasse(int nType, int nNiveau)
{
    switch (nType) {
    // Object levels count from 1 but their classes from 0, so level 1 gives ".oi_obj_0".
    case 1: return QStringLiteral(".oi_obj_") + QString::number(nNiveau - 1);
    case 2: return QStringLiteral(".oi_actie");
    case 3: return QStringLiteral(".oi_post");
    case 4: return QStringLiteral(".oi_middel");
    default: return {};
    }
}

QString MaakCssRegel(const QString& klasse, const QString& lettertype, double grootte, bool vet,
                     bool cursief, bool onderstreept, long kleur, long achtergrond)
{
    QString regel = klasse + kEinde + "{" + kEinde;
    regel += (cursief ? "font-style: italic;" : "font-style: normal;") + kEinde;
    regel += "font-family: '" + lettertype + "';" + kEinde;
    regel += "font-size: " + Grootte(grootte) + "pt;" + kEinde;
    // Underline and bold get a line only when set, whereas the font style is always written out.
    if (onderstreept)
        regel += "text-decoration: underline ;" + kEinde;
    if (vet)
        regel += "font-weight: bold;" + kEinde;
    regel += "color: #" + Kleur(kleur) + ";" + kEinde;
    regel += "background-color: #" + Kleur(achtergrond) + ";" + kEinde;
    regel += "}" + kEinde;
    return regel;
}

QString MaakCssRegel(const QString& klasse, const cAfdrFont& stijl, long achtergrond)
{
    return MaakCssRegel(klasse, QString::fromStdString(stijl.Lettertype), stijl.Lettergrootte,
                        stijl.Vet, stijl.Cursief, stijl.Onderstreept, stijl.Kleur, achtergrond);
}

QString MaakCssAlgemeen()
{
    return MaakCssRegel(QStringLiteral(".oi_alg"), QStringLiteral("Arial"), 9, false, false, false,
                        0, kWit);
}

}  // namespace RapportCss
