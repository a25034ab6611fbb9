/*
 * Builds an animated cursor in one memory buffer, appending chunks front to back. The chunk sizes
 * are worked out before their content is written, except the outermost one, which is patched in at
 * the end. The single-rate encoder only repeats its rate per frame and calls the timed one, so
 * both share one layout. The file-writing function loads the frames, checks the total against 32
 * bits, then encodes and saves.
 */
#include "formats/AniWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "formats/ByteOrder.h"
#include "formats/IconReader.h"

namespace tl {

namespace {

constexpr uint32_t AniHeaderBytes = 36;
constexpr uint32_t FlagIconFrames = 1;

void putId(std::vector<uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

// Rounds up to even: 61 becomes 62, 62 stays.
uint32_t padded(uint64_t size) { return static_cast<uint32_t>(size + (size & 1)); }

// A text chunk: the text and its terminating zero, padded to an even length.
void putTextChunk(std::vector<uint8_t>& out, const char* id, std::string_view text) {
    putId(out, id);
    // The size counts the terminating zero but not the pad byte: 60 characters give 61, then one
    // pad byte follows.
    putU32(out, static_cast<uint32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    if ((text.size() + 1) & 1) out.push_back(0);
}

// Starts at 4 for the "fram" tag; each frame adds an 8-byte chunk header and its padded data, so a
// 5-byte frame adds 14. The sum is 64-bit so that WriteAniFile can compare it with the 32-bit
// limit before encodeTimedAniFile narrows it.
uint64_t framesListBytes(const std::vector<std::vector<uint8_t>>& frames) {
    uint64_t total = 4;
    for (const auto& f : frames) total += 8 + padded(f.size());
    return total;
}

}  // namespace

std::optional<uint32_t> aniDisplayRate(double milliseconds) {
    // 60 / 1000 as 3 / 50, so whole intervals give exact halves (25 ms is 1.5).
    const double jiffies = std::nearbyint(milliseconds * 3 / 50);
    // Negated so that NaN, which fails every comparison, also gives nothing.
    if (!(jiffies <= static_cast<double>(std::numeric_limits<uint32_t>::max()))) return std::nullopt;
    return jiffies >= 1 ? static_cast<uint32_t>(jiffies) : 1u;
}

std::vector<uint8_t> encodeAniFile(const std::vector<std::vector<uint8_t>>& frames, uint32_t rate) {
    return encodeTimedAniFile(frames, std::vector<uint32_t>(frames.size(), rate));
}

std::vector<uint8_t> encodeTimedAniFile(const std::vector<std::vector<uint8_t>>& frames, const std::vector<uint32_t>& rates) {
    // The header carries the first rate even when a "rate" chunk follows.
    const uint32_t rate = rates.empty() ? 1 : rates.front();
    const bool oneRate = std::all_of(rates.begin(), rates.end(), [rate](uint32_t r) { return r == rate; });
    using AniLayout::ArtistText;
    using AniLayout::NameText;
    const uint32_t infoBytes = 4 + 8 + padded(NameText.size() + 1) + 8 + padded(ArtistText.size() + 1);
    const uint64_t framBytes = framesListBytes(frames);
    const uint32_t count = static_cast<uint32_t>(frames.size());

    std::vector<uint8_t> out;
    out.reserve(static_cast<std::size_t>(AniLayout::FramesAt + framBytes));
    putId(out, "RIFF");
    putU32(out, 0);  // set below
    putId(out, "ACON");
    putId(out, "LIST");
    putU32(out, infoBytes);
    putId(out, "INFO");
    putTextChunk(out, "INAM", NameText);
    putTextChunk(out, "IART", ArtistText);

    putId(out, "anih");
    putU32(out, AniHeaderBytes);
    // The header's first field repeats its own size; nine 4-byte fields make 36.
    putU32(out, AniHeaderBytes);
    putU32(out, count);  // frames
    putU32(out, count);  // steps: each frame once, in order
    for (int i = 0; i < 4; ++i) putU32(out, 0);  // width, height, bit count, planes
    putU32(out, rate);
    putU32(out, FlagIconFrames);
    if (!oneRate) {
        putId(out, "rate");
        putU32(out, static_cast<uint32_t>(4 * rates.size()));
        for (uint32_t r : rates) putU32(out, r);
    }

    putId(out, "LIST");
    putU32(out, static_cast<uint32_t>(framBytes));
    putId(out, "fram");
    for (const auto& f : frames) {
        putId(out, "icon");
        putU32(out, static_cast<uint32_t>(f.size()));
        out.insert(out.end(), f.begin(), f.end());
        if (f.size() & 1) out.push_back(0);
    }
    setU32(out, 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

FileStatus WriteAniFile(const std::string& path, const std::vector<std::string>& framePaths, uint32_t rate,
                        SyncToDisk sync) {
    std::vector<std::vector<uint8_t>> frames(framePaths.size());
    for (std::size_t i = 0; i < framePaths.size(); ++i)
        if (FileStatus failed = readWholeFile(framePaths[i], frames[i], MaxIconFileBytes)) return failed;
    // FramesAt already includes the "fram" tag that framesListBytes counts, hence the 4 taken off;
    // the 8 are the "RIFF" tag and size field, which the RIFF size leaves out.
    if (AniLayout::FramesAt - 8 + framesListBytes(frames) - 4 > std::numeric_limits<uint32_t>::max())
        return FileError{FileErrorNumber::Overflow, "Overflow", "a value is too large for its field"};
    return writeFileSafely(path, encodeAniFile(frames, rate), sync);
}

}  // namespace tl
