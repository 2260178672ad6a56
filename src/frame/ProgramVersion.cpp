/*
 * Keeps the program's version in one constant and formats it for display.
 */
#include "frame/ProgramVersion.h"

#include <QString>

namespace {
constexpr ProgramVersion kThisVersion{4, 0, 1};
}

ProgramVersion ProgramVersion::Current() { return kThisVersion; }

std::string ProgramVersion::Text() const
{
    // 4, 0, 1 gives "4.0 (build 0001)"; a revision above 9999 keeps all its digits.
    return std::to_string(major) + "." + std::to_string(minor) + " (build " +
           QString::number(revision).rightJustified(4, u'0').toStdString() + ")";
}
