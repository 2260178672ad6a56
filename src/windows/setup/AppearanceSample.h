#pragma once
// The appearance column of the levels and sort codes windows: a sample text
// in each row painted in the row's stored appearance string, and its cell
// button, which lets the user pick a new look in the dialog "Opmaak".

#include <string>

class Grid;

namespace AppearanceSample {

// Writes "AaBcGgMm" into the sample column of every data row and paints it
// with the appearance string the row holds in appearanceField.
void Fill(Grid& grid, const std::string& sampleKey, const std::string& appearanceField);

// Shows "Opmaak" with the look of the row's sample cell; when the user
// confirms, the sample takes the new look and its appearance string is
// returned (empty when the dialog was cancelled). Print styles have no back
// colour: `noBackColor` hides that choice.
std::string Choose(Grid& grid, long row, const std::string& sampleKey, bool noBackColor = false);

}  // namespace AppearanceSample
