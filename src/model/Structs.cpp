/*
 * Translates between kinds and codes by searching one table, which serves both directions; dkRoot
 * and dkNone have no entry there, so both give the empty text.
 */
#include "model/Structs.h"

#include <array>

namespace Structs {

namespace {

struct KindCode {
    int kind;
    std::string_view code;
};

constexpr std::array<KindCode, 8> kCodes{{
    {dkObject, "OBJ"},
    {dkAction, "ACT"},
    {dkBudgetLine, "BGR"},
    {dkResource, "MDL"},
    {dkDefect, "GBR"},
    {dkSortCode, "SRC"},
    {dkSortOption, "SRO"},
    {dkLevel, "NIV"},
}};

}  // namespace

int DataKeyToKind(std::string_view code)
{
    for (const KindCode& entry : kCodes)
        if (entry.code == code) return entry.kind;
    return dkNone;
}

std::string DataKindToKey(int kind)
{
    for (const KindCode& entry : kCodes)
        if (entry.kind == kind) return std::string(entry.code);
    return {};
}

}  // namespace Structs
