#pragma once
// The report subsystem's program-wide helper, made at its first use and kept
// until the program ends. The report paths (base folder, definition template
// and definition file) are fixed once at start-up by
// ProgramPaths::InitRapportPaden and read from there.

class clsRapportLibAlgemeen;

clsRapportLibAlgemeen& LibAlgemeen();
