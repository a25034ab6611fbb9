#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Image.h"
#include "formats/IconEntries.h"
#include "formats/WriteIconMod.h"
#include "support/Shell.h"

// Icons and cursors of several images, made from the program's own
// one-image writer, for the tests of keeping every image.
namespace tl::test {

struct ImageSpec {
    int side;
    int depth;
    int hotSpotX = 0;  // cursors only
    int hotSpotY = 0;
};

// A picture of `side` x `side` that differs from pixel to pixel and from size to size.
inline Image patternedSquare(int side, Colour transparent) {
    Image img(side, side, transparent);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((x + y + side) % 4) img.set(x, y, rgb((x * 37 + side) % 256, (y * 23) % 256, (x * y + side * 5) % 256));
    return img;
}

inline IconEntries iconEntriesOf(const std::vector<ImageSpec>& specs, Colour transparent, bool cursor = false) {
    IconEntries icons;
    icons.type = cursor ? 2 : 1;
    for (const ImageSpec& s : specs) {
        const IconEntriesResult one = readIconEntries(encodeIconImage(patternedSquare(s.side, transparent), transparent, s.depth));
        EXPECT_TRUE(one) << one.error;
        if (!one) continue;
        IconEntry entry = one.value->entries.front();
        if (cursor) {
            entry.planes = s.hotSpotX;
            entry.bitCount = s.hotSpotY;
        }
        icons.entries.push_back(std::move(entry));
    }
    return icons;
}

// The images `icotool -l` lists in `path` (icoutils); -1 when icotool is absent.
inline int icotoolImageCount(const std::string& path) {
    if (!onPath("icotool")) return -1;
    const CommandResult listed = runCommand("icotool -l " + shellWord(path) + " 2>/dev/null");
    int n = 0;
    for (std::size_t at = listed.out.find("--index="); at != std::string::npos; at = listed.out.find("--index=", at + 1)) ++n;
    return n;
}

}  // namespace tl::test
