#include "formats/XcursorConversion.h"

#include <algorithm>
#include <string>

#include "formats/AniReader.h"
#include "formats/AniWriter.h"
#include "formats/CursorWriter.h"
#include "formats/IconEntries.h"
#include "formats/WriteIconMod.h"
#include "formats/XcursorReader.h"

namespace tl {

namespace {

using Result = ReadResult<ConvertedXcursor>;

constexpr uint64_t DirectoryEntryBytes = 16;
constexpr uint64_t AniChunkHeaderBytes = 8;

// The frames the output plays: one for a .cur, else the steps of the size with the most.
std::size_t framesOf(const XcursorTable& table, WindowsCursorForm form) {
    if (form == WindowsCursorForm::Cursor) return 1;
    std::size_t most = 0;
    for (const XcursorSizeChunks& size : table) most = std::max(most, size.images.size());
    return most;
}

// The bytes of the .cur encodeCursorFile writes for `frame` of every size.
uint64_t cursorFileBytes(const XcursorTable& table, std::size_t frame) {
    uint64_t bytes = IconLayout::DirectoryBytes - DirectoryEntryBytes;
    for (const XcursorSizeChunks& size : table) {
        const XcursorImageChunk& image = size.images[frame % size.images.size()];
        bytes += DirectoryEntryBytes +
                 IconLayout::bytesInResource(static_cast<int>(image.width), static_cast<int>(image.height), 32);
    }
    return bytes;
}

// The most bytes the output can take: a .cur exactly, an .ani with a rate
// for every frame and a pad byte after each.
uint64_t outputBytes(const XcursorTable& table, std::size_t frames, WindowsCursorForm form) {
    if (form == WindowsCursorForm::Cursor) return cursorFileBytes(table, 0);
    uint64_t bytes = AniLayout::FramesAt + AniChunkHeaderBytes + 4 * uint64_t{frames};
    for (std::size_t frame = 0; frame < frames; ++frame) bytes += AniChunkHeaderBytes + cursorFileBytes(table, frame) + 1;
    return bytes;
}

// "64.5 MB", to the nearest tenth.
std::string megabytes(uint64_t bytes) {
    const uint64_t tenths = (bytes * 10 + (uint64_t{1} << 19)) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

// Why the output would be more than this program opens, or nothing. The
// counts come first, so the bytes are summed over a bounded number of images.
std::string outputTooLarge(const XcursorTable& table, std::size_t frames, WindowsCursorForm form) {
    const bool cursor = form == WindowsCursorForm::Cursor;
    const std::string kind = cursor ? ".cur" : ".ani";
    if (table.size() > MaxIconEntries)
        return "the X cursor has " + std::to_string(table.size()) + " sizes; " +
               (cursor ? "a .cur" : "each frame of an .ani") + " holds at most " + std::to_string(MaxIconEntries);
    const uint64_t images = uint64_t{frames} * table.size();
    if (images > MaxConvertedImages)
        return "the .ani would hold " + std::to_string(images) + " images (" + std::to_string(frames) + " frames of " +
               std::to_string(table.size()) + " sizes), more than " + std::to_string(MaxConvertedImages);
    const std::size_t largest = cursor ? MaxIconFileBytes : MaxAniFileBytes;
    if (const uint64_t bytes = outputBytes(table, frames, form); bytes > largest)
        return "the " + kind + " would take about " + megabytes(bytes) + ", more than the " +
               std::to_string(largest >> 20) + " MB this program opens";
    return {};
}

std::vector<uint8_t> encodeAnimated(const std::vector<uint8_t>& bytes, const XcursorTable& table, std::size_t frames) {
    CursorSizes sizes;
    for (const XcursorSizeChunks& size : table) sizes.push_back(decodeXcursorSize(bytes, size));
    // The size with the most steps sets the timing (the smallest of those).
    const AnimatedCursor& longest =
        *std::find_if(sizes.begin(), sizes.end(), [&](const AnimatedCursor& size) { return size.steps.size() == frames; });
    std::vector<std::vector<uint8_t>> files;
    std::vector<uint32_t> rates;
    for (std::size_t step = 0; step < frames; ++step) {
        std::vector<CursorFrame> images;
        for (const AnimatedCursor& size : sizes) images.push_back(size.frames[size.steps[step % size.steps.size()].frame]);
        files.push_back(encodeCursorFile(images));
        rates.push_back(std::max<uint32_t>(1, longest.steps[step].jiffies));
    }
    return encodeTimedAniFile(files, rates);
}

}  // namespace

ReadResult<ConvertedXcursor> convertXcursor(const std::vector<uint8_t>& bytes, WindowsCursorForm form) {
    const ReadResult<XcursorTable> read = readXcursorTable(bytes, XcursorConversionLimits);
    if (!read) return Result::failure(read.error);
    const XcursorTable& table = *read.value;
    const std::size_t frames = framesOf(table, form);
    if (const std::string refused = outputTooLarge(table, frames, form); !refused.empty()) return Result::failure(refused);

    ConvertedXcursor converted;
    converted.frames = frames;
    converted.imagesPerFrame = table.size();
    if (form == WindowsCursorForm::AnimatedCursor) {
        converted.bytes = encodeAnimated(bytes, table, frames);
    } else {
        std::vector<CursorFrame> images;
        for (const XcursorSizeChunks& size : table) images.push_back(decodeXcursorImage(bytes, size.images.front()));
        converted.bytes = encodeCursorFile(images);
    }
    return Result::success(std::move(converted));
}

}  // namespace tl
