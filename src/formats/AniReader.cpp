#include "formats/AniReader.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "formats/ByteOrder.h"
#include "formats/CursorSizes.h"
#include "formats/IconReader.h"
#include "formats/PictureFile.h"
#include "formats/SafeFile.h"

namespace tl {

namespace {

constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::size_t AniHeaderBytes = 36;

bool idIs(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Chunk identifiers are four printable characters; anything else is not a chunk.
bool isChunkId(const uint8_t* p) {
    for (int i = 0; i < 4; ++i)
        if (p[i] < 0x20 || p[i] > 0x7E) return false;
    return true;
}

std::string idText(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

// A zero-terminated text of at most `size` bytes.
std::string chunkText(const uint8_t* p, std::size_t size) {
    std::size_t n = 0;
    while (n < size && p[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::vector<uint32_t> u32List(const uint8_t* p, std::size_t size) {
    std::vector<uint32_t> out(size / 4);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = getU32(p + 4 * i);
    return out;
}

// The header fields the player needs; its frame count is not trusted (the
// frames present are what plays).
struct AniHeader {
    uint32_t frames = 0;
    uint32_t steps = 0;
    uint32_t rate = 0;
};

// What a pass over the chunks found.
struct Chunks {
    std::optional<AniHeader> header;
    std::vector<std::pair<std::size_t, std::size_t>> icons;  // data offset, size
    std::optional<std::vector<uint32_t>> rates;
    std::optional<std::vector<uint32_t>> sequence;
    std::string title, artist;
};

// Where the chunk after one of `size` data bytes at `dataAt` starts: after
// its pad byte when the size is odd, or right after the data when the
// writer left the pad out and a chunk starts there.
std::size_t nextChunk(const std::vector<uint8_t>& b, std::size_t dataAt, uint32_t size) {
    const std::size_t end = dataAt + size;
    if ((size & 1) == 0) return end;
    const std::size_t padded = end + 1;
    if (padded + 4 <= b.size() && isChunkId(b.data() + padded)) return padded;
    if (end + 4 <= b.size() && isChunkId(b.data() + end)) return end;
    return padded;
}

// Walks the chunks from the end of the RIFF header to the end of the bytes.
// The sizes of RIFF and LIST are not trusted (writers get them wrong): the
// INFO and "fram" lists are entered and their chunks read as they come,
// other lists are skipped whole. Bytes that are no chunk end the walk.
std::optional<std::string> scanChunks(const std::vector<uint8_t>& b, Chunks& found) {
    const std::size_t end = b.size();
    std::size_t pos = 12;
    while (pos + ChunkHeaderBytes <= end) {
        const uint8_t* h = b.data() + pos;
        if (!isChunkId(h)) break;
        const uint32_t size = getU32(h + 4);
        const std::size_t dataAt = pos + ChunkHeaderBytes;
        if (idIs(h, "LIST") && size >= 4 && dataAt + 4 <= end &&
            (idIs(b.data() + dataAt, "INFO") || idIs(b.data() + dataAt, "fram"))) {
            pos = dataAt + 4;
            continue;
        }
        // A file that ends inside a chunk was cut short: what it lost is unknown.
        if (size > end - dataAt)
            return "the '" + idText(h) + "' chunk at offset " + std::to_string(pos) + " runs past the end of the file";
        const uint8_t* data = b.data() + dataAt;
        if (idIs(h, "anih") && !found.header) {
            if (size < AniHeaderBytes)
                return "the 'anih' header is " + std::to_string(size) + " bytes long, too short for its 36";
            found.header = AniHeader{getU32(data + 4), getU32(data + 8), getU32(data + 28)};
        } else if (idIs(h, "icon")) {
            if (found.icons.size() == MaxAniFrames)
                return "the file holds more than " + std::to_string(MaxAniFrames) + " frames";
            found.icons.emplace_back(dataAt, size);
        } else if (idIs(h, "rate") && !found.rates) {
            found.rates = u32List(data, size);
        } else if (idIs(h, "seq ") && !found.sequence) {
            found.sequence = u32List(data, size);
        } else if (idIs(h, "INAM")) {
            found.title = chunkText(data, size);
        } else if (idIs(h, "IART")) {
            found.artist = chunkText(data, size);
        }
        pos = nextChunk(b, dataAt, size);
    }
    return std::nullopt;
}

CursorFrame frameOf(IconFile& file) {
    CursorFrame frame;
    frame.image = std::move(file.chosen.image);
    if (file.isCursor()) {
        frame.hotSpotX = file.hotSpotX;
        frame.hotSpotY = file.hotSpotY;
    } else {
        // An icon used as a pointer points with its centre.
        frame.hotSpotX = frame.image.width / 2;
        frame.hotSpotY = frame.image.height / 2;
    }
    return frame;
}

// The steps: the "seq " chunk's frames (as many as the header counts, when
// it counts fewer) or every frame once; each with its "rate" entry, else
// the header's rate.
std::optional<std::string> buildSteps(const Chunks& found, std::size_t frames, std::vector<CursorStep>& steps) {
    std::size_t count = frames;
    if (found.sequence) {
        count = found.sequence->size();
        if (found.header->steps >= 1 && found.header->steps < count) count = found.header->steps;
        if (count == 0) return std::string("the 'seq ' chunk holds no steps");
        if (count > MaxAniSteps) return "the file holds more than " + std::to_string(MaxAniSteps) + " steps";
    }
    steps.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        CursorStep& s = steps[i];
        s.frame = found.sequence ? (*found.sequence)[i] : i;
        if (s.frame >= frames)
            return "step " + std::to_string(i) + " shows frame " + std::to_string(s.frame) + ", but the file holds " +
                   std::to_string(frames) + " frames";
        s.jiffies = found.rates && i < found.rates->size() ? (*found.rates)[i] : found.header->rate;
    }
    return std::nullopt;
}

// The chunks of a file that can be played, or why it cannot.
std::optional<std::string> readChunks(const std::vector<uint8_t>& bytes, Chunks& found) {
    if (bytes.size() < 12 || !idIs(bytes.data(), "RIFF") || !idIs(bytes.data() + 8, "ACON"))
        return std::string("the file is not an animated cursor (no RIFF ACON header)");
    if (auto why = scanChunks(bytes, found)) return why;
    if (!found.header) return std::string("the file has no 'anih' header");
    if (found.icons.empty()) return std::string("the file holds no frames");
    if (found.icons.size() < found.header->frames)
        return "the header counts " + std::to_string(found.header->frames) + " frames, but the file holds " +
               std::to_string(found.icons.size());
    return std::nullopt;
}

AnimatedCursor emptyCursor(Chunks& found) {
    AnimatedCursor cursor;
    cursor.headerRate = found.header->rate;
    cursor.title = found.title;
    cursor.artist = found.artist;
    return cursor;
}

std::vector<uint8_t> frameBytes(const std::vector<uint8_t>& bytes, std::pair<std::size_t, std::size_t> chunk) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(chunk.first);
    return std::vector<uint8_t>(first, first + static_cast<std::ptrdiff_t>(chunk.second));
}

}  // namespace

bool looksLikeAni(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 12 && idIs(bytes.data(), "RIFF") && idIs(bytes.data() + 8, "ACON");
}

AnimatedCursorResult readAniBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits) {
    using Result = AnimatedCursorResult;
    Chunks found;
    if (auto why = readChunks(bytes, found)) return Result::failure(*why);
    AnimatedCursor cursor = emptyCursor(found);
    uint64_t pixels = 0;
    for (std::size_t i = 0; i < found.icons.size(); ++i) {
        IconFileResult icon = readIconBytes(frameBytes(bytes, found.icons[i]), {}, limits);
        if (!icon) return Result::failure("frame " + std::to_string(i) + ": " + icon.error);
        cursor.frames.push_back(frameOf(*icon.value));
        const Image& image = cursor.frames.back().image;
        pixels += static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height);
        if (pixels > limits.maxPixels) return Result::failure("the frames are too large together");
    }
    if (auto why = buildSteps(found, cursor.frames.size(), cursor.steps)) return Result::failure(*why);
    return Result::success(std::move(cursor));
}

ReadResult<std::vector<AnimatedCursor>> readAniSizes(const std::vector<uint8_t>& bytes, const PictureLimits& limits) {
    using Result = ReadResult<std::vector<AnimatedCursor>>;
    Chunks found;
    if (auto why = readChunks(bytes, found)) return Result::failure(*why);
    std::vector<std::vector<CursorFrame>> frames;  // every size of each frame
    std::vector<int> nominals;
    uint64_t pixels = 0;
    for (std::size_t i = 0; i < found.icons.size(); ++i) {
        ReadResult<std::vector<CursorFrame>> sizes = readIconFrames(frameBytes(bytes, found.icons[i]), limits);
        if (!sizes) return Result::failure("frame " + std::to_string(i) + ": " + sizes.error);
        for (const CursorFrame& f : *sizes.value) {
            pixels += static_cast<uint64_t>(f.image.width) * static_cast<uint64_t>(f.image.height);
            nominals.push_back(std::max(f.image.width, f.image.height));
        }
        if (pixels > limits.maxPixels) return Result::failure("the frames are too large together");
        frames.push_back(std::move(*sizes.value));
    }
    std::sort(nominals.begin(), nominals.end());
    nominals.erase(std::unique(nominals.begin(), nominals.end()), nominals.end());
    // Sizes some frames lack are scaled: bound what that may add.
    if (pixels * nominals.size() > limits.maxPixels * 4) return Result::failure("the frames are too large together");
    std::vector<AnimatedCursor> sized;
    for (int nominal : nominals) {
        AnimatedCursor cursor = emptyCursor(found);
        for (const std::vector<CursorFrame>& choices : frames)
            cursor.frames.push_back(scaledFrame(sourceFrameFor(choices, nominal), nominal));
        if (auto why = buildSteps(found, cursor.frames.size(), cursor.steps)) return Result::failure(*why);
        sized.push_back(std::move(cursor));
    }
    return Result::success(std::move(sized));
}

AnimatedCursorResult readCursorBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits) {
    if (looksLikeAni(bytes)) return readAniBytes(bytes, limits);
    if (pictureFormatOf(bytes) != PictureFormat::Icon)
        return AnimatedCursorResult::failure(bytes.empty() ? "the file is empty"
                                                           : "the file is not a cursor, icon or animated cursor");
    IconFileResult icon = readIconBytes(bytes, {}, limits);
    if (!icon) return AnimatedCursorResult::failure(icon.error);
    AnimatedCursor cursor;
    cursor.frames.push_back(frameOf(*icon.value));
    cursor.steps.push_back(CursorStep{0, 0});
    return AnimatedCursorResult::success(std::move(cursor));
}

AnimatedCursorResult readCursorFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (FileStatus failed = readWholeFile(path, bytes, MaxAniFileBytes)) return AnimatedCursorResult::failure(failed->reason);
    return readCursorBytes(bytes);
}

}  // namespace tl
