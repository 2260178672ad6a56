/*
 * Checks a typed password, stripped of outer blanks, against the stored one.
 */
#include "QebFunc/User.h"

#include "QebFunc/UtilsText.h"

bool User::Accepts(const std::string& typed) const
{
    return Utils::TrimBlanks(typed) == password_;
}
