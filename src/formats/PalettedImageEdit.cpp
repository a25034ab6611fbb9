/*
 * Applies pixel edits to a stored 1, 4 or 8-bit icon bitmap while keeping its depth and its
 * untouched pixels. The stored bytes are first checked and laid out, then copied; changed pixels
 * are written into the copy as palette indices and mask bits, with colours found, added or
 * replaced in a table held alongside. The table is written back last, either in place or, if it
 * grew, by rebuilding the data around it.
 */
#include "formats/PalettedImageEdit.h"

#include <algorithm>

#include "formats/ByteOrder.h"
#include "formats/ColourTables.h"
#include "formats/IconImageLayout.h"

namespace tl {

namespace {

// Larger info headers begin with the same 40 fields' bytes, so the offset serves them too.
constexpr std::size_t ColoursUsedAt = 32;  // in the 40-byte info header

// Where the parts of a paletted image lie, checked against its bytes.
std::optional<std::pair<DibHeader, DibLayout>> palettedLayout(const std::vector<uint8_t>& data) {
    DibHeader h;
    // A returned value is the reason for failure, so an empty one means the header was read.
    if (readDibHeader(data.data(), data.size(), h)) return std::nullopt;
    // Headers under 40 bytes have no colour count to update when the table grows, so they are
    // refused.
    if (h.headerSize < 40 || h.compression != 0 || (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8))
        return std::nullopt;
    if (h.width < 1 || h.height < 2) return std::nullopt;
    const DibLayout layout = dibLayout(h);
    // Everything PalettedBits touches lies before layout.end, so this test is what lets it index
    // without checks.
    if (layout.end > data.size() || layout.tableEntries > (1u << h.bitCount)) return std::nullopt;
    return std::make_pair(h, layout);
}

// Reads and writes single pixels by the offsets of a checked layout. It keeps references only, so
// the bytes, header and layout must outlive it, and x and y must lie inside the picture.
class PalettedBits {
public:
    PalettedBits(std::vector<uint8_t>& data, const DibHeader& h, const DibLayout& l) : data_(data), h_(h), l_(l) {}

    int rows() const { return h_.height / 2; }
    int index(int x, int y) const {
        const uint8_t byte = data_[xorByte(x, y)];
        return (byte >> shift(x)) & mask();
    }
    void setIndex(int x, int y, int value) {
        uint8_t& byte = data_[xorByte(x, y)];
        // Clears the pixel's bits and sets the new ones, leaving its neighbours in the byte alone:
        // at 4 bits, writing 5 at x = 1 turns 0xA3 into 0xA5.
        byte = static_cast<uint8_t>((byte & ~(mask() << shift(x))) | (value << shift(x)));
    }
    void setMasked(int x, int y, bool masked) {
        uint8_t& byte = data_[static_cast<std::size_t>(l_.andAt + row(y) * l_.andStride + static_cast<uint64_t>(x / 8))];
        const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
        byte = masked ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
    }

private:
    // Rows are stored bottom first.
    uint64_t row(int y) const { return static_cast<uint64_t>(rows() - 1 - y); }
    std::size_t xorByte(int x, int y) const {
        return static_cast<std::size_t>(l_.xorAt + row(y) * l_.xorStride +
                                        static_cast<uint64_t>(x) * static_cast<uint64_t>(h_.bitCount) / 8);
    }
    // The first pixel of a byte has the highest bits: at 1 bit, x = 10 gives 8 - 1 - 2 = 5.
    int shift(int x) const { return 8 - h_.bitCount - (x * h_.bitCount) % 8; }
    int mask() const { return (1 << h_.bitCount) - 1; }

    std::vector<uint8_t>& data_;
    const DibHeader& h_;
    const DibLayout& l_;
};

}  // namespace

bool isPalettedIconImage(const std::vector<uint8_t>& data) { return palettedLayout(data).has_value(); }

// Compares `before` with `now` and changes only pixels that differ. Gives nothing when the image
// is not a paletted one, the sizes disagree, or a colour finds no room and `whenFull` is not
// Nearest; `stored` itself is left as it was.
std::optional<PalettedEdit> editPalettedImage(const std::vector<uint8_t>& stored, const Image& before, const Image& now,
                                              Colour transparent, PaletteFull whenFull) {
    const auto layout = palettedLayout(stored);
    if (!layout) return std::nullopt;
    const auto& [h, l] = *layout;
    if (before.width != h.width || before.height != h.height / 2 || now.width != before.width ||
        now.height != before.height)
        return std::nullopt;

    PalettedEdit edit{stored, 0};
    PalettedBits bits(edit.data, h, l);
    const std::size_t tableAt = h.headerSize;
    const int entryBytes = h.paletteEntryBytes;  // 4: info headers only
    std::vector<Colour> table;
    for (uint64_t i = 0; i < l.tableEntries; ++i) {
        const uint8_t* e = edit.data.data() + tableAt + i * static_cast<uint64_t>(entryBytes);
        table.push_back(rgb(e[2], e[1], e[0]));
    }
    // Entries no pixel uses once the edit is made may take new colours.
    std::vector<int> users(table.size(), 0);
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const int i = bits.index(x, y);
            // A pixel masked by the edit keeps its entry as the colour under the mask.
            const bool kept = now.at(x, y) == before.at(x, y) || now.at(x, y) == transparent;
            // A stored index may point past a short table; such a pixel has no entry to protect.
            if (static_cast<std::size_t>(i) < users.size() && kept) ++users[static_cast<std::size_t>(i)];
        }
    const std::size_t capacity = std::size_t{1} << h.bitCount;
    // Tries an exact match, then a new entry while the depth allows one, then an entry without
    // users, and last the nearest colour. Growing `users` together with `table` keeps their
    // indices matched.
    const auto place = [&](Colour c) -> std::optional<int> {
        if (const auto at = std::find(table.begin(), table.end(), c); at != table.end())
            return static_cast<int>(at - table.begin());
        if (table.size() < capacity) {
            table.push_back(c);
            users.push_back(0);
            ++edit.coloursAdded;
            return static_cast<int>(table.size() - 1);
        }
        if (const auto unused = std::find(users.begin(), users.end(), 0); unused != users.end()) {
            const auto i = static_cast<std::size_t>(unused - users.begin());
            table[i] = c;
            ++edit.coloursAdded;
            return static_cast<int>(i);
        }
        if (whenFull == PaletteFull::Nearest) return nearestColourIndex(table, c);
        return std::nullopt;
    };
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const Colour c = now.at(x, y);
            // Skipping equal pixels preserves their stored index and mask bit, including colours
            // hidden under the mask.
            if (c == before.at(x, y)) continue;
            if (c == transparent) {
                bits.setMasked(x, y, true);  // the colour under it stays as stored
                continue;
            }
            // An inverting pixel is the table's white under the mask.
            const bool inverts = c == InverseColour;
            const std::optional<int> index = place(inverts ? rgb(255, 255, 255) : c);
            if (!index) return std::nullopt;
            // Claims the entry at once, so a later colour in this loop cannot overwrite it as
            // unused.
            ++users[static_cast<std::size_t>(*index)];
            bits.setIndex(x, y, *index);
            // Also clears the mask when a formerly transparent pixel is painted.
            bits.setMasked(x, y, inverts);
        }
    // Same number of entries means the rows stay where they are; replaced colours go in place and
    // the fourth byte of an entry is kept.
    if (table.size() == l.tableEntries) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            uint8_t* e = edit.data.data() + tableAt + i * static_cast<std::size_t>(entryBytes);
            e[0] = static_cast<uint8_t>(blueOf(table[i]));
            e[1] = static_cast<uint8_t>(greenOf(table[i]));
            e[2] = static_cast<uint8_t>(redOf(table[i]));
        }
        return edit;
    }
    // The table grew: the entries go in after the stored ones, the rows move along.
    std::vector<uint8_t> grown(edit.data.begin(), edit.data.begin() + static_cast<std::ptrdiff_t>(tableAt));
    for (Colour c : table) {
        grown.insert(grown.end(), {static_cast<uint8_t>(blueOf(c)), static_cast<uint8_t>(greenOf(c)),
                                   static_cast<uint8_t>(redOf(c)), 0});
    }
    // Copies to the end of the data, so bytes after the mask survive as well.
    grown.insert(grown.end(), edit.data.begin() + static_cast<std::ptrdiff_t>(l.xorAt), edit.data.end());
    std::vector<uint8_t> used;
    // The header's count must match the longer table, or readers would look for the rows in the
    // wrong place. Going from 10 to 12 entries moves the rows by 8 bytes.
    putU32(used, static_cast<uint32_t>(table.size()));
    std::copy(used.begin(), used.end(), grown.begin() + ColoursUsedAt);
    edit.data = std::move(grown);
    return edit;
}

}  // namespace tl
