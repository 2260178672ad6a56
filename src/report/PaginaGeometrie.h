#pragma once
// The page geometry every printing routine of a report run places its output
// with: the edges of the printable area, read from the output device, and
// the x position of a value in a column. No state, no side effects.
//
// Edges come back as whole numbers, a half rounding to the even neighbour,
// as the layout code has always rounded them.

class PaginaMaten;

namespace PaginaGeometrie {

int fnLinkerMarge(const PaginaMaten& apparaat);   // left margin
int fnPrintBreedte(const PaginaMaten& apparaat);  // page width less both margins
int fnRechterKant(const PaginaMaten& apparaat);   // page width less right margin less 1
int fnBovenMarge(const PaginaMaten& apparaat);    // top margin
int fnOnderKant(const PaginaMaten& apparaat);     // page height less bottom margin

// Where a value starts (alignment 1, left), is centred (2) or ends (3) in a
// column; 0 for any other alignment. A centre keeps its half twip.
float fnKolomX(int links, int breedte, int uitlijnen);

}  // namespace PaginaGeometrie
