#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ReadResult.h"

namespace tl {

// Every image of an icon (.ico) or cursor (.cur) file as stored, so that a
// file can be written again with the images nobody edited copied byte for
// byte. readIconFile (IconReader.h) decodes the one image the editor shows;
// this reader keeps them all undecoded.

struct IconEntry {
    int width = 0;   // 1 to 256 (a directory byte of 0 reads as 256)
    int height = 0;
    int colourCount = 0;  // the directory's palette size; 0 for none or 256 and more
    int reserved = 0;
    int planes = 0;    // the hot spot's x in cursor files
    int bitCount = 0;  // as the directory says; the hot spot's y in cursor files
    int imageBitCount = 0;  // from the image's own header; 32 for PNG images
    bool png = false;
    // The entry's position in the directory it was read from.
    std::size_t directoryIndex = 0;
    std::vector<uint8_t> data;
};

struct IconEntries {
    int type = 1;  // 1 icon, 2 cursor
    std::vector<IconEntry> entries;
    // Directory entries left out: their data lies outside the file or is empty.
    std::size_t skipped = 0;
    bool isCursor() const { return type == 2; }
};

using IconEntriesResult = ReadResult<IconEntries>;

// More entries than any real icon holds; a directory claiming more is refused.
inline constexpr std::size_t MaxIconEntries = 256;

// Reads the directory and copies each entry's data: as much as the
// directory says, or as the image's own header says (bitmap header, colour
// table, colour and mask rows; PNG chunks up to IEND) when the directory says
// less and those bytes are in the file and no other image's. Fails with one
// reason when the header is not an icon's or a cursor's, the directory is
// empty, cut short or longer than MaxIconEntries, an image overlaps the
// directory or another image, an image is neither a bitmap nor a PNG or
// claims a side of 0 or over 256, or no entry lies within the file.
IconEntriesResult readIconEntries(const std::vector<uint8_t>& bytes);
IconEntriesResult readIconEntriesFile(const std::string& path);

// The file holding `icons.entries` in their order: the directory rebuilt
// (sizes and offsets from the data; a side of 256 stored as 0), each
// entry's data as it is. Empty when there is no entry, more than
// MaxIconEntries, or an entry with a side outside 1 to 256 or no data.
std::vector<uint8_t> encodeIconEntries(const IconEntries& icons);

// A hot spot's x (or y) on an image `from` pixels wide (or high), carried to
// one `to` pixels: the nearest pixel, halves to even, kept inside the image.
int scaledHotSpot(int value, int to, int from);

// The entry as a cursor's: icon entries (which have no hot spot) take
// `hotSpotX`, `hotSpotY` given for an image of `fromWidth` x `fromHeight`,
// scaled to their own size; cursor entries keep their own.
IconEntry asCursorEntry(const IconEntry& entry, bool fromCursor, int hotSpotX, int hotSpotY, int fromWidth, int fromHeight);

// The entry as an icon's: planes 1 and the image's own bit count where a
// cursor kept its hot spot.
IconEntry asIconEntry(const IconEntry& entry, bool fromCursor);

}  // namespace tl
