#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// The number at the start of a text, read the way the classic Val does:
// leading blanks are skipped, then an optional sign, digits and a decimal
// fraction are taken; a text that starts with no number reads as 0.
double leadingNumber(std::string_view text);

// The text in lower (upper) case, ASCII letters only.
std::string lowered(std::string text);
std::string uppered(std::string text);

// The lower-cased last `n` characters of a path (its extension for n = 3).
std::string lowerTail(const std::string& path, size_t n);
// The same, upper-cased.
std::string upperTail(const std::string& path, size_t n);

// The parts of `text` between `separator`s, blanks and tabs around each
// dropped (empty parts kept, so "a,,b" gives three).
std::vector<std::string> splitTrimmed(const std::string& text, char separator);

// The pattern with "%1", "%2", ... "%9" replaced by the values, in one pass.
std::string filledIn(const std::string& pattern, const std::vector<std::string>& values);

}  // namespace tl
