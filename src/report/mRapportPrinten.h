#pragma once
// The entry points through which the program starts a report run of the
// active plan: printing or previewing it (the plan's print command) and
// exporting it to a file (the save-as commands of the plan and the library).
// Each makes a fresh engine, runs it once and lets it go, so that nothing of
// one run carries over to the next but the last report device.
//
// The report windows and the output device are installed once by the
// program; until they are, the entry points do nothing.

#include <cstdint>
#include <string>

class RapportVensters;
class clsRapportLibAfdrukken;

namespace mRapportPrinten {

// `programmaMap` holds rapport.zqt, rapport/ and xml/; empty: the program
// folder. A null `vensters` uninstalls.
void Installeer(RapportVensters* vensters, clsRapportLibAfdrukken* apparaat, std::string programmaMap = {});

// Prints (false) or previews (true) the active plan's report. A plan without
// a working copy only gets the chooser, to manage the definitions.
void RapportAfdrukken(bool bAfdrukvoorbeeld);

// Exports the active plan's report into the file: kind 0 PDF, 1 spreadsheet,
// 2 XML; any other kind builds the document and writes nothing.
void RapportExporteren(std::int16_t soort, const std::string& bestand);

// The working copy of the plan the last entry point reported.
const std::string& WerkDatabase();

}  // namespace mRapportPrinten
