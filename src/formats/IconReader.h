#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Image.h"
#include "formats/ReadResult.h"

namespace tl {

// Reads icon (.ico) and cursor (.cur) files, from disk or from bytes in
// memory. The reader checks every offset and size against its input and
// never reads past it; a malformed file gives an error text, never a
// partial picture.

// One directory entry as stored; a width or height byte of 0 reads as 256.
struct IconDirEntry {
    int width = 0;
    int height = 0;
    int colourCount = 0;
    int reserved = 0;
    int planes = 0;    // the hot spot's x in cursor files
    int bitCount = 0;  // the hot spot's y in cursor files
    uint32_t bytesInRes = 0;
    uint32_t imageOffset = 0;
};

// The 16 bytes of a directory entry at `e`.
IconDirEntry readIconDirEntry(const uint8_t* e);

// A decoded image: `alpha` always holds one value per pixel; 0 is "no pixel"
// (the caller's background shows through), 255 opaque, values between blend.
struct IconImage {
    Image image;
    int bitCount = 0;  // of the stored bitmap; 32 for PNG images
    bool png = false;
    // 1 where a pixel inverts the screen (mask set over a colour that is not
    // black, as text cursors are drawn); such a pixel reads as transparent
    // in `image`. Empty when no pixel does.
    std::vector<uint8_t> inverting;
};

struct IconFile {
    int reserved = 0;
    int type = 1;  // 1 icon, 2 cursor
    std::vector<IconDirEntry> entries;
    // The chosen entry's hot spot (cursor files; 0, 0 in icon files).
    int hotSpotX = 0;
    int hotSpotY = 0;
    // The entry that is drawn (see chooseIconEntry) and its image.
    std::size_t chosenEntry = 0;
    IconImage chosen;
    bool isCursor() const { return type == 2; }
};

using IconFileResult = ReadResult<IconFile>;
using IconImageResult = ReadResult<IconImage>;

// Decodes the PNG images stored in icons; an empty decoder means the
// program's own PNG reader.
using PictureDecoder = std::function<std::optional<Image>(const std::vector<uint8_t>&)>;

// Icons and cursors are small; larger inputs are refused.
inline constexpr std::size_t MaxIconFileBytes = 16u << 20;
// The largest side a stored image may claim; callers may ask for less.
inline constexpr int MaxIconSide = 1024;
inline constexpr PictureLimits IconImageLimits{MaxIconSide, std::uint64_t{MaxIconSide} * MaxIconSide};

// The largest side of a document.
inline constexpr int MaxDocumentSide = 64;
// The largest side of an image of a file of several that the grid edits
// (zoomed when larger than MaxDocumentSide); larger ones are only kept.
inline constexpr int MaxGridSide = 256;

// What the directory and the image data tell of one entry before decoding.
struct IconEntrySummary {
    int width = 0;
    int height = 0;
    int bitCount = 0;  // from the image's own header; 32 for PNG images
};

// The entry a document of at most 64 x 64 is made from: the largest image
// whose sides are both at most 64, the deepest on a tie, the first on a
// further tie; when every image is larger, the smallest. Empty input gives 0.
std::size_t chooseIconEntry(const std::vector<IconEntrySummary>& entries);

// How many images of one file are tried before it is refused: a file of
// thousands of broken entries costs a few decodes, not thousands.
inline constexpr std::size_t MaxIconDecodeAttempts = 16;

// Reads the directory and the chosen image (an image that cannot be decoded
// gives way to the next best one, up to MaxIconDecodeAttempts images in
// all). Images over `limits` (never more than IconImageLimits) are refused
// before they are decoded.
IconFileResult readIconBytes(const std::vector<uint8_t>& bytes, const PictureDecoder& decodePng = {},
                             const PictureLimits& limits = IconImageLimits);
IconFileResult readIconFile(const std::string& path, const PictureDecoder& decodePng = {},
                            const PictureLimits& limits = IconImageLimits);

// One stored image, as found at an entry's offset or in an icon or cursor
// resource of a program (for cursor resources, skip their 4-byte hot spot
// first): a bitmap with its AND mask, or PNG data.
IconImageResult readIconImage(const uint8_t* data, std::size_t size, const PictureDecoder& decodePng = {},
                              const PictureLimits& limits = IconImageLimits);

// The image drawn over a background colour as the desktop draws icons:
// alpha 0 leaves the background, 255 replaces it, values between blend.
Image drawIconOver(const Image& icon, Colour background);

}  // namespace tl
