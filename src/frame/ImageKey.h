#pragma once
// The picture that grids and lists show in front of a row of a data kind: its
// key in the image lists of frxImages.

#include <string>

namespace Utils {

// "MAP" (object), "BOOK_CLOSE" (action), "PROPERTIES" (budget line), "OPTION"
// (resource), "GEBREK" (defect), "SORTEERCODE" (sort code, sort option); the
// empty text for any other kind.
std::string ImageKey(int kind);

}  // namespace Utils
