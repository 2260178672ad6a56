#pragma once
// The program's version as the splash and the about box show it: major and
// minor as plain numbers, the revision (build) with at least four digits.

#include <string>

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;

    // The version of this program.
    static ProgramVersion Current();

    // major + "." + minor + " (build " + revision in four digits + ")"
    std::string Text() const;
};
