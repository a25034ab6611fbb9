#include <gtest/gtest.h>

#include <algorithm>

#include "formats/ByteOrder.h"
#include "formats/IconInfo.h"

using namespace tl;

namespace {

// An icon of `count` entries that all point to one 40-byte bitmap header.
std::vector<uint8_t> iconOfSharedHeader(uint16_t count) {
    std::vector<uint8_t> out;
    putU16(out, 0);
    putU16(out, 1);
    putU16(out, count);
    const uint32_t headerAt = 6 + 16u * count;
    for (uint16_t i = 0; i < count; ++i) {
        out.insert(out.end(), {16, 16, 0, 0});
        putU16(out, 1);
        putU16(out, 8);
        putU32(out, 40);
        putU32(out, headerAt);
    }
    putU32(out, 40);
    putU32(out, 16);
    putU32(out, 32);
    out.resize(headerAt + 40, 0);
    return out;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(IconInfo, ManyEntriesAreDescribedUpToALimitAndCounted) {
    constexpr std::size_t EntryLines = 8, BitmapLines = 12;
    std::vector<std::string> lines;
    std::string error;

    // Up to the limit every entry is described, with no count of the rest.
    ASSERT_TRUE(describeIconFile(iconOfSharedHeader(MaxDescribedIconEntries), lines, error)) << error;
    EXPECT_EQ(lines.size(), 3 + MaxDescribedIconEntries * (EntryLines + BitmapLines));
    EXPECT_EQ(lines.back(), "image[63].clrImportant: 0");

    // Past it, the rest are counted in one line for the entries and one for the images.
    ASSERT_TRUE(describeIconFile(iconOfSharedHeader(65535), lines, error)) << error;
    EXPECT_EQ(lines.size(), 3 + MaxDescribedIconEntries * (EntryLines + BitmapLines) + 2);
    EXPECT_TRUE(has(lines, "count: 65535"));
    EXPECT_TRUE(has(lines, "entry[63].imageOffset: 1048566"));
    EXPECT_TRUE(has(lines, "entries not shown: 65471"));
    EXPECT_EQ(lines.back(), "images not shown: 65471");
    EXPECT_FALSE(has(lines, "entry[64].width: 16"));

    // An entry past the described ones is still checked.
    std::vector<uint8_t> outside = iconOfSharedHeader(100);
    setU32(outside, 6 + 16 * 99 + 12, 0xFFFFFF00u);
    EXPECT_FALSE(describeIconFile(outside, lines, error));
    EXPECT_EQ(error, "entry 99 points outside the file");
}
