#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Image.h"

namespace tl {

// One history entry: a whole document state and the size it was recorded at.
struct Snapshot {
    Image pixels;
    int16_t width = 0;
    int16_t height = 0;
    // When the entry last moved (recorded, undone or redone): Undo and Redo
    // take the newest of it and the history's steps of the image list.
    uint64_t stamp = 0;
    bool operator==(const Snapshot&) const = default;
};

// A stack of document states, kept small: the newest entry is held whole,
// every entry below it as its difference from the entry above (when both
// have the same size, the runs of pixels that differ with their exclusive
// or, so an entry costs what changed, not the picture; else its own
// pixels), packed with LZ4. Undo and Redo only ever take or add the newest entry, so a step
// unpacks or packs one entry however deep the stack is. A picture's alpha,
// when it has one, is kept the same way beside its colours.
class SnapshotStack {
public:
    std::size_t size() const { return below_.size() + (top_ ? 1 : 0); }
    bool empty() const { return !top_; }

    // The newest entry; the stack must not be empty.
    const Snapshot& back() const { return *top_; }
    void push(Snapshot s);
    // Takes the newest entry off; the stack must not be empty.
    Snapshot pop();
    void clear();

    // Every entry whole, oldest first. It unpacks the whole stack: for checks
    // and tests, not for the steps.
    std::vector<Snapshot> all() const;
    // The bytes the packed entries take (the newest, held whole, not counted).
    std::size_t packedBytes() const;

private:
    // An entry below the top: its size, its picture's size, and its pixels
    // packed as a difference from the entry above (runs of `rawSize` bytes
    // before packing), or whole.
    struct Packed {
        int16_t width = 0, height = 0;
        uint64_t stamp = 0;
        int pictureWidth = 0, pictureHeight = 0;
        bool difference = false;
        int rawSize = 0, rawAlphaSize = 0;
        std::vector<char> bytes;
        std::vector<char> alphaBytes;
        bool hasAlpha = false;
    };
    static Packed pack(const Snapshot& s, const Snapshot& above);
    static Snapshot unpack(const Packed& p, const Snapshot& above);

    std::vector<Packed> below_;  // oldest first
    std::optional<Snapshot> top_;
};

}  // namespace tl
