#include "formats/XcursorReader.h"

#include <algorithm>
#include <map>

#include "formats/AniReader.h"
#include "formats/AniWriter.h"
#include "formats/ByteOrder.h"
#include "formats/SafeFile.h"

namespace tl {

namespace {

constexpr uint32_t FileHeaderBytes = 16;
constexpr uint32_t TocEntryBytes = 12;
constexpr uint32_t ImageHeaderBytes = 36;
constexpr uint32_t ImageType = 0xFFFD0002;

using Result = ReadResult<CursorSizes>;

// A colour channel stored premultiplied by `alpha`, back to straight.
int straight(uint32_t channel, uint32_t alpha) {
    if (alpha == 0) return 0;
    return static_cast<int>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

bool looksLikeXcursor(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 4 && bytes[0] == 'X' && bytes[1] == 'c' && bytes[2] == 'u' && bytes[3] == 'r';
}

ReadResult<CursorSizes> readXcursorBytes(const std::vector<uint8_t>& b, const PictureLimits& limits) {
    if (!looksLikeXcursor(b)) return Result::failure("the file is not an X cursor (no Xcur header)");
    if (b.size() < FileHeaderBytes) return Result::failure("the X cursor header is cut short");
    const uint32_t headerBytes = getU32(b.data() + 4);
    const uint32_t count = getU32(b.data() + 12);
    if (headerBytes < FileHeaderBytes || headerBytes > b.size())
        return Result::failure("the X cursor header claims " + std::to_string(headerBytes) + " bytes");
    if (count > MaxXcursorChunks) return Result::failure("the file lists more than " + std::to_string(MaxXcursorChunks) + " chunks");
    if (static_cast<uint64_t>(headerBytes) + static_cast<uint64_t>(count) * TocEntryBytes > b.size())
        return Result::failure("the table of " + std::to_string(count) + " chunks is cut short");

    std::map<uint32_t, AnimatedCursor> bySize;  // nominal size -> its images in file order
    std::map<uint32_t, std::vector<uint32_t>> delays;
    uint64_t pixels = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = b.data() + headerBytes + static_cast<std::size_t>(i) * TocEntryBytes;
        if (getU32(entry) != ImageType) continue;  // comments and chunks of other kinds
        const uint32_t nominal = getU32(entry + 4);
        const uint32_t at = getU32(entry + 8);
        const std::string where = "the image at offset " + std::to_string(at);
        if (static_cast<uint64_t>(at) + ImageHeaderBytes > b.size()) return Result::failure(where + " lies past the end of the file");
        const uint8_t* h = b.data() + at;
        if (getU32(h) < ImageHeaderBytes || getU32(h + 4) != ImageType || getU32(h + 8) != nominal)
            return Result::failure(where + " does not match its entry in the table");
        const uint32_t width = getU32(h + 16), height = getU32(h + 20);
        if (!limits.allows(width, height))
            return Result::failure(where + " is " + std::to_string(width) + " x " + std::to_string(height) +
                                   ", not a size this reader takes");
        pixels += static_cast<uint64_t>(width) * height;
        if (pixels > limits.maxPixels) return Result::failure("the images are too large together");
        const uint64_t pixelsAt = static_cast<uint64_t>(at) + getU32(h);
        if (pixelsAt + static_cast<uint64_t>(width) * height * 4 > b.size())
            return Result::failure(where + " runs past the end of the file");
        AnimatedCursor& cursor = bySize[nominal];
        if (cursor.frames.size() == MaxAniFrames)
            return Result::failure("a size holds more than " + std::to_string(MaxAniFrames) + " images");

        CursorFrame frame;
        frame.image = Image(static_cast<int>(width), static_cast<int>(height));
        frame.image.alpha.resize(frame.image.pixels.size());
        const uint8_t* p = b.data() + pixelsAt;
        for (std::size_t k = 0; k < frame.image.pixels.size(); ++k, p += 4) {
            const uint32_t argb = getU32(p);
            const uint32_t a = argb >> 24;
            frame.image.alpha[k] = static_cast<uint8_t>(a);
            frame.image.pixels[k] = rgb(straight((argb >> 16) & 0xFF, a), straight((argb >> 8) & 0xFF, a), straight(argb & 0xFF, a));
        }
        frame.hotSpotX = static_cast<int>(std::min(getU32(h + 24), width - 1));
        frame.hotSpotY = static_cast<int>(std::min(getU32(h + 28), height - 1));
        cursor.frames.push_back(std::move(frame));
        delays[nominal].push_back(getU32(h + 32));
    }
    if (bySize.empty()) return Result::failure("the file holds no images");
    CursorSizes sizes;
    for (auto& [nominal, cursor] : bySize) {
        const std::vector<uint32_t>& ms = delays[nominal];
        for (std::size_t k = 0; k < cursor.frames.size(); ++k) {
            const uint32_t jiffies = cursor.frames.size() > 1 ? aniDisplayRate(ms[k]).value_or(UINT32_MAX) : 0;
            cursor.steps.push_back(CursorStep{k, jiffies});
        }
        cursor.headerRate = cursor.steps.front().jiffies;
        sizes.push_back(std::move(cursor));
    }
    return Result::success(std::move(sizes));
}

ReadResult<CursorSizes> readXcursorFile(const std::string& path, const PictureLimits& limits) {
    std::vector<uint8_t> bytes;
    if (FileStatus failed = readWholeFile(path, bytes, MaxXcursorFileBytes)) return Result::failure(failed->reason);
    return readXcursorBytes(bytes, limits);
}

}  // namespace tl
