#pragma once
// The rules of the CSS file beside an XML export: one per print style, each
// line ended by a carriage return and line feed.

#include <QString>

struct cAfdrFont;

namespace RapportCss {

// A colour as stored (red in the low byte) as six upper-case hex digits,
// red, green, blue: 0x0000FF (red) gives "FF0000".
QString Kleur(long kleur);

// The class of a level's rule by the level's kind (1 object, 2 action,
// 3 budget line, 4 resource); empty for any other kind. An object level
// numbered n gives ".oi_obj_" + (n - 1), the class of OBJECT niveau n - 1.
QString Klasse(int nType, int nNiveau);

// One rule: class name, "{", the font lines, the colours, "}".
QString MaakCssRegel(const QString& klasse, const QString& lettertype, double grootte, bool vet,
                     bool cursief, bool onderstreept, long kleur, long achtergrond);
QString MaakCssRegel(const QString& klasse, const cAfdrFont& stijl, long achtergrond);

// ".oi_alg": Arial 9, plain, black on white.
QString MaakCssAlgemeen();

}  // namespace RapportCss
