#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Draw.h"
#include "core/Image.h"
#include "formats/FileError.h"

namespace tl {

// Icon and cursor files as this program writes them: one image, a 6-byte
// directory header, one 16-byte entry, a 40-byte bitmap header, the colour
// table (1, 4 and 8 bits), the colour rows and the transparency (AND) rows,
// both bottom row first.
namespace IconLayout {
inline constexpr int DirectoryBytes = 22;  // header + one entry = offset of the image
inline constexpr int InfoHeaderBytes = 40;
inline constexpr int HeaderBytes = DirectoryBytes + InfoHeaderBytes;  // 62
inline constexpr int TypeIcon = 1;
inline constexpr int TypeCursor = 2;

int xorStride(int width, int depth);
int andStride(int width);
int colourTableBytes(int depth);
uint32_t imageSize(int width, int height, int depth);      // XOR + AND
uint32_t bytesInResource(int width, int height, int depth);  // 40 + table + image
}  // namespace IconLayout

using IconHeader = std::array<uint8_t, IconLayout::HeaderBytes>;

// The 62 header bytes (directory header, entry, bitmap header) of an icon of
// the given size and depth (1, 4, 8 or 24), with the fields each depth stores.
IconHeader iconHeader(int width, int height, int depth);

// The header of a 24-bit icon of the document's size.
IconHeader FillIconHeaderTemplate(int width, int height);

// "10000001" -> 129: the first character is the most significant bit.
uint8_t BitsToByte(std::string_view bits);

// Copies `area` of `source` into `dest` at the same place, every pixel of
// `oldColour` becoming `newColour`. False when the area lies outside either picture.
bool ChangePixels(const Image& source, Rect area, Colour oldColour, Colour newColour, Image& dest);

// White (0xFFFFFF) where a pixel equals `transparent` or inverts the screen
// (InverseColour), black elsewhere.
Image transparencyMask(const Image& source, Colour transparent);

// The complete file for `source` at depth 1, 4, 8 or 24; empty for any other
// depth. Pixels of InverseColour are stored as mask 1 over white: they invert.
std::vector<uint8_t> encodeIconImage(const Image& source, Colour transparent, int depth);

// The complete 24-bit file from a colour image and a mask that is white
// (0xFFFFFF) where a pixel is transparent: black under the mask, but white
// under pixels of InverseColour.
std::vector<uint8_t> encodeTrueColorIcon(const Image& image, const Image& mask);

// Writes `source` as an icon file at `depth`. Any depth but 1, 4, 8 and 24
// writes nothing and leaves an existing file as it was.
FileStatus WriteIconImage(const std::string& path, const Image& source, int depth, Colour transparent);

// Writes the 24-bit icon from a colour image and its mask.
FileStatus WriteTrueColorIcon(const std::string& path, const Image& image, const Image& mask);

}  // namespace tl
