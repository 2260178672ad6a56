/*
 * Maps kind numbers to fixed picture keys; 31 falls through to 32, so both give SORTEERCODE.
 */
#include "frame/ImageKey.h"

namespace Utils {

std::string ImageKey(int kind)
{
    switch (kind) {
    case 1: return "MAP";
    case 2: return "BOOK_CLOSE";
    case 3: return "PROPERTIES";
    case 4: return "OPTION";
    case 5: return "GEBREK";
    case 31:
    case 32: return "SORTEERCODE";
    default: return {};
    }
}

}  // namespace Utils
