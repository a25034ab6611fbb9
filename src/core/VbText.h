#pragma once
#include <string_view>

namespace tl {

// The number at the start of a text, read the way the classic Val does:
// leading blanks are skipped, then an optional sign, digits and a decimal
// fraction are taken; a text that starts with no number reads as 0.
double leadingNumber(std::string_view text);

}  // namespace tl
