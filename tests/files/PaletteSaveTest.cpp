// Saving an edited image stored at 8 bits whose palette cannot take the new
// colour: the user chooses the palette's nearest colours or 24 bits, or
// cancels the save.
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "fakes/ScriptedPlatform.h"
#include "files/FileSave.h"
#include "files/OpenFile.h"
#include "formats/IconEntries.h"
#include "formats/IconEntriesFixture.h"
#include "formats/IconReader.h"
#include "formats/PalettedFixture.h"
#include "formats/SafeFile.h"
#include "imaging/History.h"
#include "support/TestFiles.h"
#include "shell/DocumentPicture.h"

using namespace tl;

namespace {

constexpr Colour Transparent = DocumentPicture::DefaultTransparent;
constexpr Colour NewColour = rgb(1, 2, 3);  // not in the table

struct PaletteSave : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    test::TempFolder dir;
    std::vector<uint8_t> original;

    void SetUp() override {
        ASSERT_TRUE(editor.Load(""));
        std::vector<std::string> texts(58);
        texts[10] = "Untitled";
        texts[49] = "bit";
        texts[56] = "The image %1 holds more colours than its palette has room for.";
        editor.messages.assign(texts);
        // A 16 at 4 bits and a 32 at 8 bits whose 256 entries all stay in use.
        IconEntries icons = test::iconEntriesOf({{16, 4}}, Transparent);
        IconEntry full;
        full.width = full.height = 32;
        full.planes = 1;
        full.bitCount = full.imageBitCount = 8;
        full.data = test::palettedImageBytes(32, 256);
        icons.entries.push_back(full);
        original = encodeIconEntries(icons);
        ASSERT_FALSE(writeFileSafely(dir.file("full.ico"), original));
        editor.opener.openFile(dir.file("full.ico"));
        ASSERT_EQ(editor.picture.IconWidth, 32);
        editor.picture.picReal.setPixel(3, 3, NewColour);
        editor.history.PushUndo();
        editor.picture.DocumentModified = true;
    }
    IconEntry saved32() {
        const IconEntriesResult read = readIconEntriesFile(dir.file("full.ico"));
        EXPECT_TRUE(read) << read.error;
        return read ? read.value->entries.back() : IconEntry{};
    }
    static Colour pixelOf(const IconEntry& e, int x, int y) {
        const IconImageResult read = readIconImage(e.data.data(), e.data.size());
        EXPECT_TRUE(read) << read.error;
        return read ? read.value->image.at(x, y) : NoColour;
    }
};

}  // namespace

TEST_F(PaletteSave, AFullPaletteAsksForTheNearestColoursOr24Bits) {
    const struct {
        MsgAnswer answer;
        int depth;       // of the saved 32; 0: nothing written
        bool exact;      // the drawn colour reads back as drawn
    } cases[] = {{MsgAnswer::Cancel, 0, false}, {MsgAnswer::Yes, 8, false}, {MsgAnswer::No, 24, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        platform.shown.clear();
        platform.messageAnswers = {c.answer};
        const bool written = editor.fileSave.save();
        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].text, "The image 32 × 32 · 8 bit holds more colours than its palette has room for.");
        EXPECT_EQ(platform.shown[0].buttons, MsgButtons::YesNoCancel);
        if (!c.depth) {
            EXPECT_FALSE(written);
            EXPECT_EQ(test::readBytes(dir.file("full.ico")), original);
            EXPECT_TRUE(editor.picture.DocumentModified);
            continue;
        }
        ASSERT_TRUE(written);
        const IconEntry the32 = saved32();
        EXPECT_EQ(the32.imageBitCount, c.depth);
        EXPECT_EQ(pixelOf(the32, 3, 3) == NewColour, c.exact);
        EXPECT_EQ(pixelOf(the32, 4, 3), test::palettedEntryColour(4 + 3 * 32));  // the others as they were
        // The next edit asks again only while the image is still paletted.
        editor.picture.picReal.setPixel(3, 3, NewColour);
        editor.history.PushUndo();
        editor.picture.DocumentModified = true;
    }
}
