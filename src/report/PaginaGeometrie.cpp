/*
 * Derives whole-number page edges from the device's measurements, and column positions from a left
 * edge, width and alignment.
 */
#include "report/PaginaGeometrie.h"

#include "report/PaginaMaten.h"

#include <cmath>

namespace PaginaGeometrie {

namespace {

// Half to even: nearbyint follows the default rounding mode, which is to nearest-even.
int Afgerond(double waarde)
{
    return static_cast<int>(std::nearbyint(waarde));
}

}  // namespace

int fnLinkerMarge(const PaginaMaten& apparaat)
{
    return Afgerond(apparaat.MarginLeft());
}

int fnPrintBreedte(const PaginaMaten& apparaat)
{
    // Only the final difference is rounded: a page of 100 with margins of 10.3 gives 79.4, so 79,
    // where rounding each margin first would give 80.
    return Afgerond(apparaat.PageWidth() - apparaat.MarginLeft() - apparaat.MarginRight());
}

int fnRechterKant(const PaginaMaten& apparaat)
{
    return Afgerond(apparaat.PageWidth() - apparaat.MarginRight() - 1);
}

int fnBovenMarge(const PaginaMaten& apparaat)
{
    return Afgerond(apparaat.MarginTop());
}

int fnOnderKant(const PaginaMaten& apparaat)
{
    return Afgerond(apparaat.PageHeight() - apparaat.MarginBottom());
}

float fnKolomX(int links, int breedte, int uitlijnen)
{
    switch (uitlijnen) {
    case 1: return static_cast<float>(links);
    // Dividing by 2.0 keeps the half: left 100 and width 25 give 112.5.
    case 2: return static_cast<float>(links + breedte / 2.0);
    case 3: return static_cast<float>(links + breedte);
    default: return 0.0f;
    }
}

}  // namespace PaginaGeometrie
