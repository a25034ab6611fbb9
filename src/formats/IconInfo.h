#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

// The header fields of an icon or cursor file as "field: value" lines in
// file order: the directory header, each directory entry, then the header
// of each entry's image (its bitmap header, or its PNG size). Every offset
// is checked; false with a reason when the file is malformed.
bool describeIconFile(const std::vector<uint8_t>& bytes, std::vector<std::string>& lines, std::string& error);

}  // namespace tl
