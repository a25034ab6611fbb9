/*
 * Walks the resource tree of a PE file to its icon and can wrap the result as a one-image icon
 * file. Both search functions build a ResourceTree from the root directory's bytes and a DataMap,
 * which differs because one has a whole file and the other a lone section, and then share
 * findIcon. That goes down the tree twice: first to an icon group, from which bestIconEntry picks
 * an entry, then to the image whose id the entry names. A step that fails ends the search with
 * nothing.
 */
#include "formats/PeResources.h"

#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "formats/ByteOrder.h"
#include "formats/PeImage.h"

namespace tl {

namespace {

constexpr uint32_t RtIcon = 3;
constexpr uint32_t RtGroupIcon = 14;
constexpr uint32_t DirectoryHeaderSize = 16;
constexpr uint32_t DirectoryEntrySize = 8;
constexpr uint32_t DataEntrySize = 16;
// In the first word of a directory entry this bit marks a name instead of an id; in the second it
// marks a subdirectory instead of a data entry.
constexpr uint32_t HighBit = 0x80000000u;
constexpr uint32_t GroupHeaderSize = 6;
constexpr uint32_t GroupEntrySize = 14;
constexpr uint32_t IconFileHeaderSize = 6;
constexpr uint32_t IconFileEntrySize = 16;
// No real file needs more directory entries looked at than this; a hostile
// one stops here.
constexpr uint32_t VisitBudget = 1u << 20;

// Maps a data entry's RVA and size to the file's bytes.
using DataMap = std::function<std::optional<std::span<const uint8_t>>(uint32_t rva, uint32_t size)>;

struct DirEntry {
    bool named = false;
    uint32_t key = 0;  // the id, or the name's offset from the root
    bool subdirectory = false;
    uint32_t offset = 0;  // of the subdirectory or data entry, from the root
};

// The resource tree: directories, names and data entries, all addressed
// from the root directory; data through `DataMap`. The walk has a fixed depth
// (type, name, language), so a directory that points back up cannot loop.
class ResourceTree {
public:
    ResourceTree(ByteView root, DataMap map) : root_(root), map_(std::move(map)) {}

    // The first entry of the directory at `dir` that `wanted` accepts.
    std::optional<DirEntry> find(uint32_t dir, const std::function<bool(const DirEntry&)>& wanted) {
        if (!root_.has(dir, DirectoryHeaderSize)) return std::nullopt;
        // Named and numbered entries are counted separately but stored as one run. The sum is made
        // in 32 bits, since two 16-bit counts can exceed 65535.
        const uint32_t count = uint32_t{root_.u16(dir + 12)} + root_.u16(dir + 14);
        if (!root_.has(uint64_t{dir} + DirectoryHeaderSize, uint64_t{count} * DirectoryEntrySize)) return std::nullopt;
        for (uint32_t i = 0; i < count; ++i) {
            // The budget is shared by all searches on this tree, so repeated passes use it up too.
            // Once it is spent, a search ends as if no entry matched.
            if (budget_ == 0) return std::nullopt;
            --budget_;
            const uint64_t at = uint64_t{dir} + DirectoryHeaderSize + uint64_t{i} * DirectoryEntrySize;
            const uint32_t name = root_.u32(at);
            const uint32_t target = root_.u32(at + 4);
            // For example, the words 0x80000120 and 0x80000030 give a named entry whose name is at
            // 0x120 and whose subdirectory is at 0x30.
            const DirEntry e{(name & HighBit) != 0, name & ~HighBit, (target & HighBit) != 0, target & ~HighBit};
            if (wanted(e)) return e;
        }
        return std::nullopt;
    }

    // Meant for the type and name levels, where the next step is another directory: an entry with
    // the right id that leads straight to data is passed over.
    std::optional<DirEntry> findId(uint32_t dir, uint32_t id) {
        return find(dir, [id](const DirEntry& e) { return !e.named && e.key == id && e.subdirectory; });
    }

    // Of the data entries under a name, the first language of `preferred`
    // that is present, else the first language listed.
    std::optional<DirEntry> pickLanguage(uint32_t dir, std::initializer_list<uint16_t> preferred) {
        // Each language gets its own pass, so the order of `preferred` outranks that of the
        // directory: with {1031, 0} and a directory listing 1033 then 0, the result is 0.
        for (uint16_t language : preferred) {
            auto e = find(dir, [language](const DirEntry& d) { return !d.named && !d.subdirectory && d.key == language; });
            if (e) return e;
        }
        return find(dir, [](const DirEntry& d) { return !d.named && !d.subdirectory; });
    }

    // The entry itself is at an offset from the root, but the data address in it is an RVA, so it
    // has to go through the map.
    std::optional<std::span<const uint8_t>> data(uint32_t dataEntry) const {
        if (!root_.has(dataEntry, DataEntrySize)) return std::nullopt;
        return map_(root_.u32(dataEntry), root_.u32(dataEntry + 4));
    }

    // A name (a length and UTF-16 code units) as UTF-8; empty when it does
    // not fit.
    std::string name(uint32_t offset) const {
        // An offset outside the tree reads as length 0, and the check below then fails on the two
        // length bytes.
        const uint32_t length = root_.u16(offset);
        if (!root_.has(offset, 2 + uint64_t{length} * 2)) return {};
        std::string out;
        for (uint32_t i = 0; i < length; ++i) {
            uint32_t c = root_.u16(offset + 2 + uint64_t{i} * 2);
            // The last unit gets 0 as its successor, so a high surrogate there cannot form a pair.
            const uint32_t next = i + 1 < length ? root_.u16(offset + 4 + uint64_t{i} * 2) : 0;
            if (c >= 0xD800 && c < 0xDC00 && next >= 0xDC00 && next < 0xE000) {
                // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step
                // of i skips the low half just used.
                c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            } else if (c >= 0xD800 && c < 0xE000) {
                // A surrogate without its partner has no UTF-8 form, so U+FFFD stands in for it.
                c = 0xFFFD;
            }
            appendUtf8(out, c);
        }
        return out;
    }

private:
    // Expects a code point up to 0x10FFFF that is not a surrogate, which `name` ensures. U+20AC,
    // for example, takes the three-byte branch and becomes E2 82 AC.
    static void appendUtf8(std::string& out, uint32_t c) {
        auto put = [&out](uint32_t b) { out.push_back(static_cast<char>(b)); };
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | c >> 6), put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | c >> 12), put(0x80 | (c >> 6 & 0x3F)), put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | c >> 18), put(0x80 | (c >> 12 & 0x3F)), put(0x80 | (c >> 6 & 0x3F)), put(0x80 | (c & 0x3F));
        }
    }

    ByteView root_;
    DataMap map_;
    uint32_t budget_ = VisitBudget;
};

std::optional<PeIcon> findIcon(ResourceTree& tree, uint16_t language) {
    const auto groups = tree.findId(0, RtGroupIcon);
    if (!groups) return std::nullopt;
    // Named groups come before numbered ones.
    auto group = tree.find(groups->offset, [](const DirEntry& e) { return e.named; });
    if (!group) group = tree.find(groups->offset, [](const DirEntry& e) { return !e.named; });
    // Only the first group found is tried. If it is not a directory, the search ends instead of
    // moving on to the next group.
    if (!group || !group->subdirectory) return std::nullopt;
    const auto groupLanguage = tree.pickLanguage(group->offset, {language, 0});
    if (!groupLanguage) return std::nullopt;
    const auto groupBytes = tree.data(groupLanguage->offset);
    if (!groupBytes) return std::nullopt;
    const auto entries = parseIconGroup(*groupBytes);
    if (!entries) return std::nullopt;
    const int best = bestIconEntry(*entries);
    if (best < 0) return std::nullopt;

    PeIcon icon;
    if (group->named) {
        // For a named group the key is the offset of its name, not an id.
        icon.groupName = tree.name(group->key);
    } else {
        icon.groupId = static_cast<uint16_t>(group->key);
    }
    icon.groupLanguage = static_cast<uint16_t>(groupLanguage->key);
    icon.entry = (*entries)[static_cast<std::size_t>(best)];

    const auto images = tree.findId(0, RtIcon);
    if (!images) return std::nullopt;
    const auto image = tree.findId(images->offset, icon.entry.id);
    if (!image) return std::nullopt;
    // The language actually found for the group comes first, so that the image matches its group
    // even when the requested language was not available.
    const auto imageLanguage = tree.pickLanguage(image->offset, {icon.groupLanguage, language, 0});
    if (!imageLanguage) return std::nullopt;
    const auto imageBytes = tree.data(imageLanguage->offset);
    if (!imageBytes || imageBytes->empty()) return std::nullopt;
    icon.iconLanguage = static_cast<uint16_t>(imageLanguage->key);
    // The image is copied, so the PeIcon stays valid after the file's bytes are gone.
    icon.data.assign(imageBytes->begin(), imageBytes->end());
    return icon;
}

}  // namespace

// Without a bit count, the result is the smallest depth that holds the colours, at most 8: 16
// colours give 4 and 17 give 5. With neither field set it is 0, which loses to a known depth at
// the same distance.
int IconGroupEntry::depth() const {
    if (bitCount != 0) return bitCount;
    if (colourCount == 0) return 0;
    int bits = 1;
    while (bits < 8 && (1 << bits) < colourCount) ++bits;
    return bits;
}

std::optional<std::vector<IconGroupEntry>> parseIconGroup(std::span<const uint8_t> bytes) {
    const ByteView group(bytes);
    if (!group.has(0, GroupHeaderSize) || group.u16(0) != 0 || group.u16(2) != 1) return std::nullopt;
    const uint32_t count = group.u16(4);
    // Checked before the vector is sized from the count. A count of 0 passes and gives an empty
    // list, for which bestIconEntry returns -1.
    if (!group.has(GroupHeaderSize, uint64_t{count} * GroupEntrySize)) return std::nullopt;
    std::vector<IconGroupEntry> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = GroupHeaderSize + uint64_t{i} * GroupEntrySize;
        IconGroupEntry& e = entries[i];
        e.width = group.u8(at) == 0 ? 256 : group.u8(at);
        e.height = group.u8(at + 1) == 0 ? 256 : group.u8(at + 1);
        e.colourCount = group.u8(at + 2);
        e.reserved = group.u8(at + 3);
        e.planes = group.u16(at + 4);
        e.bitCount = group.u16(at + 6);
        e.bytesInRes = group.u32(at + 8);
        e.id = group.u16(at + 12);
    }
    return entries;
}

int bestIconEntry(const std::vector<IconGroupEntry>& entries, int size) {
    int best = -1;
    // Width and height differences are added, so for size 32 both 16 x 16 and 48 x 48 are at
    // distance 32. Depth then decides between them, and at equal depth the 48 x 48 image wins.
    auto distance = [size](const IconGroupEntry& e) { return std::abs(e.width - size) + std::abs(e.height - size); };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IconGroupEntry& e = entries[i];
        if (best >= 0) {
            const IconGroupEntry& b = entries[static_cast<std::size_t>(best)];
            if (distance(e) != distance(b)) {
                if (distance(e) > distance(b)) continue;
            } else if (e.depth() != b.depth()) {
                if (e.depth() < b.depth()) continue;
            } else if (e.width * e.height <= b.width * b.height) {
                // Equal area also keeps the current best, which is what makes the first listed win
                // a full tie.
                continue;
            }
        }
        best = static_cast<int>(i);
    }
    return best;
}

std::optional<PeIcon> findPeIcon(std::span<const uint8_t> file, uint16_t language) {
    const auto image = PeImage::parse(file);
    if (!image) return std::nullopt;
    const PeImage::DataDirectory resources = image->directory(PeImage::ResourceDirectory);
    if (resources.rva == 0) return std::nullopt;
    // The tree may use the bytes up to the end of the section's file data; the size stated in the
    // directory is not consulted.
    const auto root = image->from(resources.rva);
    if (!root) return std::nullopt;
    // The map holds a reference to `image`, so the tree must not outlive this function. Since `at`
    // searches all sections, icon data may lie in a different section from the tree.
    ResourceTree tree(ByteView(*root), [&image](uint32_t rva, uint32_t size) { return image->at(rva, size); });
    return findIcon(tree, language);
}

std::optional<PeIcon> findIconInResourceSection(std::span<const uint8_t> section, uint32_t sectionRva,
                                                uint16_t language) {
    const ByteView bytes(section);
    ResourceTree tree(bytes, [&bytes, sectionRva](uint32_t rva, uint32_t size) -> std::optional<std::span<const uint8_t>> {
        // Must come before the unsigned subtraction, which would wrap for a smaller address. With
        // sectionRva 0x5000, data at 0x5120 is read from offset 0x120.
        if (rva < sectionRva) return std::nullopt;
        return bytes.slice(rva - sectionRva, size);
    });
    return findIcon(tree, language);
}

std::vector<uint8_t> iconFileOf(const PeIcon& icon) {
    std::vector<uint8_t> out;
    out.reserve(IconFileHeaderSize + IconFileEntrySize + icon.data.size());
    putU16(out, 0);  // reserved
    putU16(out, 1);  // icon
    putU16(out, 1);  // one image
    // The field is one byte, so 256 is written as 0, the reverse of what parseIconGroup does.
    out.push_back(static_cast<uint8_t>(icon.entry.width >= 256 ? 0 : icon.entry.width));
    out.push_back(static_cast<uint8_t>(icon.entry.height >= 256 ? 0 : icon.entry.height));
    out.push_back(icon.entry.colourCount);
    out.push_back(0);
    putU16(out, icon.entry.planes);
    putU16(out, icon.entry.bitCount);
    // The size is that of the bytes appended below, not the group's bytesInRes, which may differ.
    // The offset after it is 6 + 16 = 22, right behind the single entry.
    putU32(out, static_cast<uint32_t>(icon.data.size()));
    putU32(out, IconFileHeaderSize + IconFileEntrySize);
    out.insert(out.end(), icon.data.begin(), icon.data.end());
    return out;
}

}  // namespace tl
