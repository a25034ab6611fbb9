/*
 * Reads an icon or cursor file into separate entries and writes such entries back as a file.
 * Reading places the entries by the directory, refuses overlapping data, then measures each image
 * by its own header; bytes are copied last, since choosing an entry's length needs the ranges of
 * the other placed entries. Entries whose data cannot be placed are counted as skipped, while
 * other damage fails the whole file. Writing computes fresh offsets from the data lengths. Planes
 * and bit count hold the hot spot in a cursor, so entries are converted when they change file
 * type.
 */
#include "formats/IconEntries.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/VbMath.h"
#include "formats/ByteOrder.h"
#include "formats/IconImageLayout.h"
#include "formats/IconReader.h"
#include "formats/SafeFile.h"

namespace tl {

namespace {

constexpr std::size_t HeaderBytes = 6;
constexpr std::size_t EntryBytes = 16;

bool isPng(const std::vector<uint8_t>& data) {
    static constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data.size() >= sizeof Signature && std::equal(Signature, Signature + sizeof Signature, data.begin());
}

// The bit count the image's own header gives (core or info header); 0 when unknown.
int imageBitCountOf(const std::vector<uint8_t>& data) {
    if (isPng(data)) return 32;
    if (data.size() < 16) return 0;
    // A core header (size 12) has 16-bit sides, which puts its bit count at byte 10; an info
    // header has 32-bit sides, which moves it to byte 14. The 16 bytes checked above cover both
    // reads.
    return getU32(data.data()) == 12 ? getU16(data.data() + 10) : getU16(data.data() + 14);
}

// Half open, so 38..100 and 100..150 do not overlap. The ends are 64-bit because an offset plus a
// size, both 32-bit in the file, could wrap in 32 bits.
struct Range {
    uint64_t begin, end;
    bool overlaps(const Range& o) const { return begin < o.end && o.begin < end; }
};

// A directory entry whose data lies in the file: its range as the directory
// gives it and as the image's own header gives it.
struct Placed {
    std::size_t index;
    IconDirEntry stored;
    Range range, byHeader;
};

// The layout of the image at `offset`, or an empty one when it has no known form.
IconImageLayout layoutAt(const std::vector<uint8_t>& bytes, uint64_t offset) {
    // The offset must not exceed the file size, or the length left would wrap to a huge number;
    // the caller tests that first.
    const ReadResult<IconImageLayout> layout = iconImageLayout(bytes.data() + offset, bytes.size() - offset);
    return layout ? *layout.value : IconImageLayout{};
}

// "image 1 overlaps image 3" for the first two entries whose data overlap.
std::optional<std::string> overlapIn(const std::vector<Placed>& placed) {
    std::vector<const Placed*> byStart;
    // Empty ranges are left out because overlaps() would report one that lies strictly inside
    // another image's data.
    for (const Placed& p : placed)
        if (p.range.end > p.range.begin) byStart.push_back(&p);
    std::sort(byStart.begin(), byStart.end(), [](const Placed* a, const Placed* b) { return a->range.begin < b->range.begin; });
    // Comparing neighbours is enough once sorted: a range that reaches past the start of a later
    // one also reaches past the start of whatever lies between them.
    for (std::size_t k = 1; k < byStart.size(); ++k)
        if (byStart[k - 1]->range.overlaps(byStart[k]->range)) {
            const std::size_t a = std::min(byStart[k - 1]->index, byStart[k]->index) + 1;
            const std::size_t b = std::max(byStart[k - 1]->index, byStart[k]->index) + 1;
            return "image " + std::to_string(a) + " overlaps image " + std::to_string(b);
        }
    return std::nullopt;
}

}  // namespace

int scaledHotSpot(int value, int to, int from) {
    if (from <= 0 || to <= 0) return 0;
    // A hot spot of 10 in a width of 32 becomes 15 in a width of 48; one of 40 would become 60 and
    // is held at 47, the last pixel.
    return std::clamp(roundHalfEven(static_cast<double>(value) * to / from), 0, to - 1);
}

IconEntriesResult readIconEntries(const std::vector<uint8_t>& bytes) {
    const std::size_t size = bytes.size();
    if (size < HeaderBytes) return IconEntriesResult::failure("the file is too short for an icon or cursor directory");
    IconEntries icons;
    icons.type = getU16(bytes.data() + 2);
    if (getU16(bytes.data()) != 0 || (icons.type != 1 && icons.type != 2))
        return IconEntriesResult::failure("the file is not an icon or cursor file");
    const std::size_t count = getU16(bytes.data() + 4);
    if (count == 0) return IconEntriesResult::failure("the file holds no images");
    if (count > MaxIconEntries)
        return IconEntriesResult::failure("the directory claims " + std::to_string(count) + " images, more than " +
                                          std::to_string(MaxIconEntries));
    // For three images this is 6 + 16 * 3 = 54. Once it is known to fit, the loop below can read
    // each entry without further bounds checks.
    const std::size_t directoryEnd = HeaderBytes + EntryBytes * count;
    if (directoryEnd > size)
        return IconEntriesResult::failure("the directory of " + std::to_string(count) + " entries is cut short");

    // Where each entry's data lies by the directory; empty entries are kept
    // when their image's header tells how long they are.
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < count; ++i) {
        const IconDirEntry stored = readIconDirEntry(bytes.data() + HeaderBytes + EntryBytes * i);
        const uint64_t offset = stored.imageOffset;
        // This fails the whole file, even for an entry of size 0, whereas data past the end of the
        // file only skips its entry.
        if (offset < directoryEnd)
            return IconEntriesResult::failure("image " + std::to_string(i + 1) + " overlaps the directory");
        const Range range{offset, offset + stored.bytesInRes};
        // An entry of size 0 counts as present only if an image is recognised at its offset. The
        // offset < size test must come before layoutAt.
        const bool inFile = stored.bytesInRes > 0 ? range.end <= size : offset < size && layoutAt(bytes, offset).length > 0;
        if (!inFile) {
            ++icons.skipped;
            continue;
        }
        placed.push_back({i, stored, range, range});
    }
    if (const std::optional<std::string> overlap = overlapIn(placed)) return IconEntriesResult::failure(*overlap);
    if (placed.empty())
        return IconEntriesResult::failure(count == 1 ? "the image lies outside the file" : "no image lies within the file");
    // This pass fills in byHeader for all placed entries, and one unreadable header or a side
    // outside 1 to 256 refuses the file.
    for (Placed& p : placed) {
        const std::string name = "image " + std::to_string(p.index + 1);
        const ReadResult<IconImageLayout> layout = iconImageLayout(bytes.data() + p.range.begin, size - p.range.begin);
        if (!layout) return IconEntriesResult::failure(name + ": " + layout.error);
        const IconImageLayout& l = *layout.value;
        if (l.width < 1 || l.width > 256 || l.height < 1 || l.height > 256)
            return IconEntriesResult::failure(name + " claims " + std::to_string(l.width) + " x " + std::to_string(l.height) +
                                              " pixels, not 1 to 256");
        p.byHeader = Range{p.range.begin, p.range.begin + l.length};
    }

    for (const Placed& p : placed) {
        IconEntry entry;
        entry.width = p.stored.width;
        entry.height = p.stored.height;
        entry.colourCount = p.stored.colourCount;
        entry.reserved = p.stored.reserved;
        entry.planes = p.stored.planes;
        entry.bitCount = p.stored.bitCount;
        entry.directoryIndex = p.index;
        // A directory size smaller than the image's header says is read as the
        // header says, when those bytes are in the file and no other image's.
        Range range = p.range;
        // Example: the directory gives 100 bytes at 38 but the header needs 168. The range grows
        // from 38..138 to 38..206 if the file has at least 206 bytes and no other entry's
        // directory range touches it. Otherwise the directory's range stays.
        if (p.byHeader.end > range.end && p.byHeader.end <= size &&
            std::none_of(placed.begin(), placed.end(), [&](const Placed& o) { return &o != &p && o.range.overlaps(p.byHeader); }))
            range = p.byHeader;
        if (range.end == range.begin) {  // an empty entry whose image could not be placed
            ++icons.skipped;
            continue;
        }
        // The bytes kept must hold at least the image's own header, or the
        // file written from them would not read again.
        const ReadResult<IconImageLayout> kept =
            iconImageLayout(bytes.data() + range.begin, static_cast<std::size_t>(range.end - range.begin));
        if (!kept) return IconEntriesResult::failure("image " + std::to_string(p.index + 1) + ": " + kept.error);
        entry.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(range.begin),
                          bytes.begin() + static_cast<std::ptrdiff_t>(range.end));
        entry.png = isPng(entry.data);
        // Taken from the image rather than the directory, whose field is a hot spot in cursors;
        // asIconEntry relies on it.
        entry.imageBitCount = imageBitCountOf(entry.data);
        icons.entries.push_back(std::move(entry));
    }
    // Entries that were placed can still be skipped in the last pass, so the list may end up empty
    // here.
    if (icons.entries.empty()) return IconEntriesResult::failure("no image of the file can be placed");
    return IconEntriesResult::success(std::move(icons));
}

IconEntriesResult readIconEntriesFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    // A FileStatus holds a value only on failure. The reason passed on does not include the path.
    if (FileStatus failed = readWholeFile(path, bytes, MaxIconFileBytes)) return IconEntriesResult::failure(failed->reason);
    return readIconEntries(bytes);
}

// An empty result means refusal: no entries or too many, a side outside 1 to 256, an entry without
// data, or a file too long for 32-bit offsets. The total is summed in 64 bits so that this last
// check sees the true size and the casts below lose nothing.
std::vector<uint8_t> encodeIconEntries(const IconEntries& icons) {
    const std::size_t count = icons.entries.size();
    if (count == 0 || count > MaxIconEntries) return {};
    uint64_t total = HeaderBytes + EntryBytes * count;
    for (const IconEntry& e : icons.entries) {
        if (e.width < 1 || e.width > 256 || e.height < 1 || e.height > 256 || e.data.empty()) return {};
        total += e.data.size();
    }
    if (total > UINT32_MAX) return {};

    std::vector<uint8_t> out;
    out.reserve(static_cast<std::size_t>(total));
    putU16(out, 0);
    putU16(out, static_cast<uint32_t>(icons.type));
    putU16(out, static_cast<uint32_t>(count));
    // Two entries of 100 and 50 bytes get offsets 38 and 138, and the file ends at 188. The data
    // must follow in the same order as the entries.
    uint32_t offset = static_cast<uint32_t>(HeaderBytes + EntryBytes * count);
    for (const IconEntry& e : icons.entries) {
        out.push_back(static_cast<uint8_t>(e.width & 0xFF));  // 256 is stored as 0
        out.push_back(static_cast<uint8_t>(e.height & 0xFF));
        out.push_back(static_cast<uint8_t>(e.colourCount));
        out.push_back(static_cast<uint8_t>(e.reserved));
        putU16(out, static_cast<uint32_t>(e.planes));
        putU16(out, static_cast<uint32_t>(e.bitCount));
        putU32(out, static_cast<uint32_t>(e.data.size()));
        putU32(out, offset);
        offset += static_cast<uint32_t>(e.data.size());
    }
    for (const IconEntry& e : icons.entries) out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

// The hot spot is given in pixels of a picture fromWidth by fromHeight and scaled to this entry:
// 8, 8 in 32 x 32 becomes 4, 4 in 16 x 16. An entry from a cursor already carries its own, so the
// other arguments are then ignored.
IconEntry asCursorEntry(const IconEntry& entry, bool fromCursor, int hotSpotX, int hotSpotY, int fromWidth, int fromHeight) {
    if (fromCursor) return entry;
    IconEntry out = entry;
    out.planes = scaledHotSpot(hotSpotX, entry.width, fromWidth);
    out.bitCount = scaledHotSpot(hotSpotY, entry.height, fromHeight);
    return out;
}

// The hot spot is dropped here, as an icon has no field for it. The bit count comes from the
// image's own header and is 0 when that was unknown.
IconEntry asIconEntry(const IconEntry& entry, bool fromCursor) {
    if (!fromCursor) return entry;
    IconEntry out = entry;
    out.planes = 1;
    out.bitCount = entry.imageBitCount;
    return out;
}

}  // namespace tl
