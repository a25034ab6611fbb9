#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

// How many directory entries, and their images, are described; a file may
// hold 65,535 entries, and real icons hold a few dozen at most.
inline constexpr uint16_t MaxDescribedIconEntries = 64;

// The header fields of an icon or cursor file as "field: value" lines in
// file order: the directory header, each directory entry, then the header
// of each entry's image (its bitmap header, or its PNG size). Past
// MaxDescribedIconEntries, "entries not shown: N" and "images not shown: N"
// stand for the rest. Every entry's offset is checked; false with a reason
// when the file is malformed.
bool describeIconFile(const std::vector<uint8_t>& bytes, std::vector<std::string>& lines, std::string& error);

}  // namespace tl
