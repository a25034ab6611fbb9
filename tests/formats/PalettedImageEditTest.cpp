#include <gtest/gtest.h>

#include <algorithm>

#include "core/Draw.h"
#include "formats/ColourTables.h"
#include "formats/IconReader.h"
#include "formats/PalettedImageEdit.h"
#include "formats/PalettedFixture.h"

using namespace tl;

namespace {

constexpr Colour Transparent = rgb(197, 197, 197);

// An 8-bit image of test::palettedImageBytes and what it reads as.
struct PalettedFixture {
    int side;
    int colours;
    std::vector<uint8_t> data;

    PalettedFixture(int s, int n) : side(s), colours(n), data(test::palettedImageBytes(s, n)) {}
    static Colour entry(int i) { return test::palettedEntryColour(i); }
    Image picture(const std::vector<uint8_t>& bytes) const {
        const IconImageResult read = readIconImage(bytes.data(), bytes.size());
        EXPECT_TRUE(read) << read.error;
        return read ? drawIconOver(read.value->image, Transparent) : Image();
    }
};

// The colour of `picture` nearest `c` (its colours are the table's).
Colour nearestColourOf(const Image& picture, Colour c) {
    std::vector<Colour> colours(picture.pixels.begin(), picture.pixels.end());
    colours.erase(std::remove(colours.begin(), colours.end(), Transparent), colours.end());
    return colours[static_cast<std::size_t>(nearestColourIndex(colours, c))];
}

}  // namespace

TEST(PalettedImageEdit, AnEditChangesOnlyItsPixelsAndKeepsTheTable) {
    const PalettedFixture f(16, 214);
    const Image before = f.picture(f.data);
    ASSERT_EQ(before.at(1, 0), PalettedFixture::entry(1));

    const struct {
        const char* what;
        Colour colour;
        std::size_t grownBy;  // bytes the table grows by
    } cases[] = {
        {"a colour of the table", PalettedFixture::entry(100), 0},
        {"a new colour: added", rgb(1, 2, 3), 4},
        {"transparent: masked", Transparent, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image now = before;
        now.set(5, 7, c.colour);
        const std::optional<PalettedEdit> edit = editPalettedImage(f.data, before, now, Transparent, PaletteFull::Fail);
        ASSERT_TRUE(edit);
        ASSERT_EQ(edit->data.size(), f.data.size() + c.grownBy);
        EXPECT_EQ(f.picture(edit->data), now);
        // Every byte but the pixel's index, its mask bit and the table's growth is as stored.
        std::size_t differing = 0;
        if (c.grownBy == 0)
            for (std::size_t i = 0; i < f.data.size(); ++i) differing += f.data[i] != edit->data[i];
        EXPECT_LE(differing, 1u);
        if (c.colour == Transparent) {
            // The colour under the mask stays as stored: other programs read the same RGB under alpha 0.
            const std::size_t xorAt = 40 + 214 * 4, stride = 16;
            EXPECT_EQ(edit->data[xorAt + (15 - 7) * stride + 5], f.data[xorAt + (15 - 7) * stride + 5]);
        }
    }
}

TEST(PalettedImageEdit, AFullTableTakesAnUnusedEntryElseFailsOrTakesTheNearest) {
    // 256 entries over 16 x 16 pixels: each entry used by one pixel.
    const PalettedFixture f(16, 256);
    const Image before = f.picture(f.data);
    Image now = before;
    now.set(3, 3, rgb(1, 2, 3));  // frees the entry pixel (3, 3) used
    const std::optional<PalettedEdit> reused = editPalettedImage(f.data, before, now, Transparent, PaletteFull::Fail);
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->data.size(), f.data.size());
    EXPECT_EQ(f.picture(reused->data), now);


    // 32 x 32 pixels over 256 entries: every entry still used by other pixels.
    const PalettedFixture full(32, 256);
    const Image fullBefore = full.picture(full.data);
    now = fullBefore;
    now.set(3, 3, rgb(1, 2, 3));
    EXPECT_FALSE(editPalettedImage(full.data, fullBefore, now, Transparent, PaletteFull::Fail));
    const std::optional<PalettedEdit> nearest = editPalettedImage(full.data, fullBefore, now, Transparent, PaletteFull::Nearest);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->data.size(), full.data.size());
    now.set(3, 3, nearestColourOf(fullBefore, rgb(1, 2, 3)));
    EXPECT_EQ(full.picture(nearest->data), now);
}

TEST(PalettedImageEdit, OtherImagesAreNotEditedInPlace) {
    const PalettedFixture f(16, 16);
    const Image before = f.picture(f.data);
    std::vector<uint8_t> compressed = f.data;
    compressed[16] = 1;  // RLE8
    EXPECT_FALSE(isPalettedIconImage(compressed));
    EXPECT_FALSE(isPalettedIconImage({0x89, 'P', 'N', 'G'}));
    EXPECT_FALSE(isPalettedIconImage(std::vector<uint8_t>(f.data.begin(), f.data.end() - 8)));  // mask cut short
    EXPECT_FALSE(editPalettedImage(f.data, before, Image(8, 8), Transparent, PaletteFull::Nearest));
}
