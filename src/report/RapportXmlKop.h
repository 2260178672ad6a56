#pragma once
// The head of a report's XML document, written by the run once the report
// is chosen and set up: ALGEMEEN with the plan file and the project texts of
// the options, SELECTIES with the six selections the report was made with,
// and the empty BEGROTING under which the rows follow (current afterwards).
// Does nothing while the writer is not started.

#include <string>

class clsRapport2XML;
struct cAfdrOptie;

namespace RapportXmlKop {

void Schrijf(clsRapport2XML& xml, const std::string& planBestand, const cAfdrOptie& opties);

}  // namespace RapportXmlKop
