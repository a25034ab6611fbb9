/*
 * Reads X cursor files in two stages. readXcursorTable checks the structure and returns the image
 * chunks grouped by nominal size, without decoding a pixel; decodeXcursorSize and
 * decodeXcursorImage then turn chunks into frames with straight colours. The decoders check no
 * bounds, so they must be given the same bytes the table was read from. readXcursorFile and
 * readXcursorBytes run both stages, while a caller may also stop after the table to judge the cost
 * first.
 */
#include "formats/XcursorReader.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "formats/AniReader.h"
#include "formats/AniWriter.h"
#include "formats/ByteOrder.h"
#include "formats/SafeFile.h"

namespace tl {

namespace {

// Four 32-bit words: the magic, the header length, the version and the number of table entries.
constexpr uint32_t FileHeaderBytes = 16;
constexpr uint32_t TocEntryBytes = 12;
// Nine 32-bit words; the pixels follow them, or follow a longer header if the chunk declares one.
constexpr uint32_t ImageHeaderBytes = 36;
constexpr uint32_t ImageType = 0xFFFD0002;

// A colour channel stored premultiplied by `alpha`, back to straight.
int straight(uint32_t channel, uint32_t alpha) {
    // With alpha 0 the colour is lost and the division below would be by zero.
    if (alpha == 0) return 0;
    // Half of alpha is added to round: 100 at alpha 128 is (25500 + 64) / 128 = 199. The cap
    // catches a channel larger than its alpha, such as 200 at alpha 100, which would give 510.
    return static_cast<int>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

std::string sizeText(uint64_t width, uint64_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// Why `limits` refuse a width x height image, or nothing when they take it.
std::string refusedSize(const PictureLimits& limits, uint32_t width, uint32_t height) {
    if (limits.allows(width, height)) return {};
    const uint64_t side = static_cast<uint64_t>(limits.maxSide);
    // Sizes with a zero side, or refused for another reason than the side limit, get the general
    // message below.
    if (width > 0 && height > 0 && (width > side || height > side))
        return sizeText(width, height) + ", larger than " + sizeText(side, side);
    return sizeText(width, height) + ", not a size this reader takes";
}

// The first image chunk that overlaps the one before it in the file, if any;
// `chunks` are in offset order.
const XcursorImageChunk* overlapping(const std::vector<const XcursorImageChunk*>& chunks) {
    // In offset order it is enough to compare neighbours: if no chunk reaches into the next, no
    // two overlap. Gaps between chunks are allowed.
    for (std::size_t i = 1; i < chunks.size(); ++i)
        if (chunks[i - 1]->pixelsAt + chunks[i - 1]->pixels() * 4 > chunks[i]->offset) return chunks[i];
    return nullptr;
}

}  // namespace

bool looksLikeXcursor(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 4 && bytes[0] == 'X' && bytes[1] == 'c' && bytes[2] == 'u' && bytes[3] == 'r';
}

ReadResult<XcursorTable> readXcursorTable(const std::vector<uint8_t>& b, const PictureLimits& limits) {
    using Result = ReadResult<XcursorTable>;
    if (!looksLikeXcursor(b)) return Result::failure("the file is not an X cursor (no Xcur header)");
    if (b.size() < FileHeaderBytes) return Result::failure("the X cursor header is cut short");
    const uint32_t headerBytes = getU32(b.data() + 4);
    const uint32_t count = getU32(b.data() + 12);
    // The table starts where the header says it ends, so a header longer than 16 bytes is
    // accepted.
    if (headerBytes < FileHeaderBytes || headerBytes > b.size())
        return Result::failure("the X cursor header claims " + std::to_string(headerBytes) + " bytes");
    if (count > MaxXcursorChunks) return Result::failure("the file lists more than " + std::to_string(MaxXcursorChunks) + " chunks");
    // Summed in 64 bits so that large values cannot wrap. A 16-byte header with 3 entries needs 16
    // + 36 = 52 bytes. Passing this test makes the entry reads in the loop stay inside the file.
    if (static_cast<uint64_t>(headerBytes) + static_cast<uint64_t>(count) * TocEntryBytes > b.size())
        return Result::failure("the table of " + std::to_string(count) + " chunks is cut short");

    std::map<uint32_t, std::vector<XcursorImageChunk>> bySize;  // nominal size -> its images in file order
    std::unordered_set<uint32_t> listed;                        // offsets of the image chunks taken
    uint64_t pixels = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = b.data() + headerBytes + static_cast<std::size_t>(i) * TocEntryBytes;
        if (getU32(entry) != ImageType) continue;  // comments and chunks of other kinds
        const uint32_t nominal = getU32(entry + 4);
        const uint32_t at = getU32(entry + 8);
        // Listing one chunk again must not multiply the pixels it costs.
        if (!listed.insert(at).second) continue;
        const std::string where = "the image at offset " + std::to_string(at);
        // The fixed header must fit before any of its fields is read.
        if (static_cast<uint64_t>(at) + ImageHeaderBytes > b.size()) return Result::failure(where + " lies past the end of the file");
        const uint8_t* h = b.data() + at;
        // A chunk repeats the type and nominal size of its table entry; a mismatch means the
        // offset does not lead to the image listed.
        if (getU32(h) < ImageHeaderBytes || getU32(h + 4) != ImageType || getU32(h + 8) != nominal)
            return Result::failure(where + " does not match its entry in the table");
        XcursorImageChunk image;
        image.offset = at;
        image.width = getU32(h + 16);
        image.height = getU32(h + 20);
        if (const std::string refused = refusedSize(limits, image.width, image.height); !refused.empty())
            return Result::failure(where + " is " + refused);
        // Added only after the size has passed the limits, and compared with the total at each
        // image, so reading stops at the first one too many.
        pixels += image.pixels();
        if (pixels > limits.maxPixels) return Result::failure("the images are too large together");
        // The declared header length is used, not the constant. A chunk at 28 with a 36-byte
        // header has its pixels at 64, and a 32 x 32 image then ends at 64 + 4096 = 4160.
        image.pixelsAt = static_cast<uint64_t>(at) + getU32(h);
        if (image.pixelsAt + image.pixels() * 4 > b.size()) return Result::failure(where + " runs past the end of the file");
        image.hotSpotX = getU32(h + 24);
        image.hotSpotY = getU32(h + 28);
        image.delay = getU32(h + 32);
        std::vector<XcursorImageChunk>& images = bySize[nominal];
        // Tested before the image is added, so a size may hold exactly MaxAniFrames images.
        if (images.size() == MaxAniFrames)
            return Result::failure("a size holds more than " + std::to_string(MaxAniFrames) + " images");
        images.push_back(image);
    }
    // Reached by a table that is empty or lists only chunks of other kinds.
    if (bySize.empty()) return Result::failure("the file holds no images");

    XcursorTable table;
    std::vector<const XcursorImageChunk*> byOffset;
    // The map runs in ascending order, so the table lists the smallest nominal size first.
    for (auto& [nominal, images] : bySize) table.push_back({nominal, std::move(images)});
    for (const XcursorSizeChunks& size : table)
        for (const XcursorImageChunk& image : size.images) byOffset.push_back(&image);
    // The table is grouped by size, while overlapping needs file order. The pointers reach into
    // table, so this check has to finish before table is moved out.
    std::sort(byOffset.begin(), byOffset.end(), [](const auto* a, const auto* c) { return a->offset < c->offset; });
    if (const XcursorImageChunk* image = overlapping(byOffset))
        return Result::failure("the image at offset " + std::to_string(image->offset) + " overlaps the image before it");
    return Result::success(std::move(table));
}

// The chunk must come from readXcursorTable over these bytes: the pixel range is not checked
// again, and sides of at least 1 are assumed below.
CursorFrame decodeXcursorImage(const std::vector<uint8_t>& bytes, const XcursorImageChunk& chunk) {
    CursorFrame frame;
    frame.image = Image(static_cast<int>(chunk.width), static_cast<int>(chunk.height));
    frame.image.alpha.resize(frame.image.pixels.size());
    const uint8_t* p = bytes.data() + chunk.pixelsAt;
    for (std::size_t k = 0; k < frame.image.pixels.size(); ++k, p += 4) {
        const uint32_t argb = getU32(p);
        const uint32_t a = argb >> 24;
        frame.image.alpha[k] = static_cast<uint8_t>(a);
        // The file holds premultiplied channels, while the frame keeps straight colours with alpha
        // beside them.
        frame.image.pixels[k] = rgb(straight((argb >> 16) & 0xFF, a), straight((argb >> 8) & 0xFF, a), straight(argb & 0xFF, a));
    }
    // Clamped while still unsigned, so a huge stored value becomes the last column instead of a
    // negative number. A width of 0 would make width - 1 wrap.
    frame.hotSpotX = static_cast<int>(std::min(chunk.hotSpotX, chunk.width - 1));
    frame.hotSpotY = static_cast<int>(std::min(chunk.hotSpotY, chunk.height - 1));
    return frame;
}

AnimatedCursor decodeXcursorSize(const std::vector<uint8_t>& bytes, const XcursorSizeChunks& size) {
    AnimatedCursor cursor;
    const bool animated = size.images.size() > 1;
    for (const XcursorImageChunk& image : size.images) {
        // A lone image gets 0, as it has no next step. A delay that aniDisplayRate gives no value
        // for is taken as the longest possible.
        const uint32_t jiffies = animated ? aniDisplayRate(image.delay).value_or(UINT32_MAX) : 0;
        // The index is read before the frame is added, so each step points at the frame pushed on
        // the next line.
        cursor.steps.push_back(CursorStep{cursor.frames.size(), jiffies});
        cursor.frames.push_back(decodeXcursorImage(bytes, image));
    }
    // Needs at least one image; readXcursorTable creates a size only together with its first
    // image.
    cursor.headerRate = cursor.steps.front().jiffies;
    return cursor;
}

ReadResult<CursorSizes> readXcursorBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits) {
    const ReadResult<XcursorTable> table = readXcursorTable(bytes, limits);
    // One bad image chunk refuses the whole file; no size is decoded until the table has passed.
    if (!table) return ReadResult<CursorSizes>::failure(table.error);
    CursorSizes sizes;
    for (const XcursorSizeChunks& size : *table.value) sizes.push_back(decodeXcursorSize(bytes, size));
    return ReadResult<CursorSizes>::success(std::move(sizes));
}

ReadResult<CursorSizes> readXcursorFile(const std::string& path, const PictureLimits& limits) {
    std::vector<uint8_t> bytes;
    // A status that holds a value is a failure; its reason is passed on unchanged.
    if (FileStatus failed = readWholeFile(path, bytes, MaxXcursorFileBytes)) return ReadResult<CursorSizes>::failure(failed->reason);
    return readXcursorBytes(bytes, limits);
}

}  // namespace tl
