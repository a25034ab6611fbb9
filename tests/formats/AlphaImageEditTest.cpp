#include <gtest/gtest.h>

#include "core/Draw.h"
#include "formats/AlphaImageEdit.h"
#include "formats/ByteOrder.h"
#include "formats/IconReader.h"
#include "formats/PngWriter.h"

using namespace tl;

namespace {

constexpr Colour Transparent = rgb(197, 197, 197);
constexpr int Side = 8;

// An 8 x 8 picture whose alpha runs from 0 to 255 (soft edges), colours varying.
Image softPicture(bool withAlpha) {
    Image img(Side, Side);
    img.alpha.resize(img.pixels.size());
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            img.set(x, y, rgb(x * 30, y * 30, 200));
            img.alpha[img.index(x, y)] = withAlpha ? static_cast<uint8_t>((x + y * Side) * 4) : 255;
        }
    return img;
}

// The picture as a 32-bit icon bitmap; without alpha its alpha bytes are 0
// and the mask (here: none set) decides.
std::vector<uint8_t> bitmap32(const Image& img, bool withAlpha) {
    std::vector<uint8_t> data;
    for (uint32_t v : {40u, uint32_t(Side), uint32_t(2 * Side)}) putU32(data, v);
    putU16(data, 1);
    putU16(data, 32);
    for (int field = 0; field < 6; ++field) putU32(data, 0);
    for (int y = Side - 1; y >= 0; --y)
        for (int x = 0; x < Side; ++x) {
            const Colour c = img.at(x, y);
            data.insert(data.end(), {uint8_t(blueOf(c)), uint8_t(greenOf(c)), uint8_t(redOf(c)),
                                     uint8_t(withAlpha ? img.alphaAt(x, y) : 0)});
        }
    data.insert(data.end(), static_cast<std::size_t>(Side) * 4, 0);  // the mask: rows of 4 bytes
    return data;
}

Image decoded(const std::vector<uint8_t>& data) {
    const IconImageResult read = readIconImage(data.data(), data.size());
    EXPECT_TRUE(read) << read.error;
    return read ? read.value->image : Image();
}

// The pixels (colour and alpha) in which two pictures differ.
int differing(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) n += a.at(x, y) != b.at(x, y) || a.alphaAt(x, y) != b.alphaAt(x, y);
    return n;
}

}  // namespace

TEST(AlphaImageEdit, AnEditChangesItsPixelAloneAndEveryOtherKeepsItsAlpha) {
    const struct {
        const char* form;
        std::vector<uint8_t> data;
    } forms[] = {
        {"32-bit bitmap", bitmap32(softPicture(true), true)},
        {"32-bit bitmap whose mask decides", bitmap32(softPicture(false), false)},
        {"PNG", encodePng(softPicture(true))},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        ASSERT_TRUE(isAlphaIconImage(f.data));
        const Image stored = decoded(f.data);
        const Image before = drawIconOver(stored, Transparent);
        for (Colour drawn : {rgb(1, 2, 3), Transparent}) {
            Image now = before;
            now.set(5, 6, drawn);
            const std::optional<std::vector<uint8_t>> edited = editAlphaImage(f.data, before, now, Transparent);
            ASSERT_TRUE(edited);
            const Image after = decoded(*edited);
            EXPECT_EQ(differing(after, stored), 1);
            EXPECT_EQ(after.alphaAt(5, 6), drawn == Transparent ? 0 : 255);
            if (drawn != Transparent) {
                EXPECT_EQ(after.at(5, 6), drawn);
            }
            if (f.data[0] != 0x89) {
                EXPECT_EQ(edited->size(), f.data.size());  // a bitmap keeps its layout
            }
        }
    }
}

TEST(AlphaImageEdit, OtherImagesAreNotEditedHere) {
    const std::vector<uint8_t> data = bitmap32(softPicture(true), true);
    std::vector<uint8_t> cut(data.begin(), data.end() - 8);
    EXPECT_FALSE(isAlphaIconImage(cut));
    std::vector<uint8_t> twentyFour = data;
    twentyFour[14] = 24;
    EXPECT_FALSE(isAlphaIconImage(twentyFour));
    const Image before = drawIconOver(decoded(data), Transparent);
    EXPECT_FALSE(editAlphaImage(data, before, Image(4, 4), Transparent));
}
