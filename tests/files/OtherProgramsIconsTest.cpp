// Icons written by ImageMagick and icotool, opened in the editor, one image
// edited and saved: every image is still listed by those programs and by
// Pillow, the others byte for byte as they were, the edited one with its edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "editor/Editor.h"
#include "fakes/ScriptedPlatform.h"
#include "files/FileSave.h"
#include "files/IconImages.h"
#include "files/OpenFile.h"
#include "formats/IconEntries.h"
#include "formats/IconReader.h"
#include "formats/OtherProgramsIcons.h"
#include "shell/EditorServices.h"
#include "support/TestFiles.h"
#include "shell/DocumentPicture.h"

using namespace tl;

namespace {

constexpr int EditX = 3, EditY = 4;

struct MadeIcon {
    const char* name;
    std::vector<std::string> captions;  // in the file's order
};

// Orders lines that start with a width.
bool smallerFirst(const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); }

// Lines of "W H" (and, from Pillow, the pixel at the edit as "r g b a"), one per image, smallest first.
std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    std::sort(lines.begin(), lines.end(), smallerFirst);
    return lines;
}

struct OtherProgramsIcons : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    test::TempFolder dir;

    void SetUp() override {
        ASSERT_TRUE(editor.Load(""));
        std::vector<std::string> texts(53);
        texts[10] = "Untitled";
        texts[49] = "bit";
        editor.messages.assign(texts);
    }

    // The colour drawn: one the 32 already holds elsewhere, so a paletted
    // image keeps its palette and the pixel reads back exactly.
    Colour ink = 0;

    // Opens the icon, checks its strip, draws one pixel on its 32 and saves.
    void editThe32(const MadeIcon& icon) {
        editor.opener.openFile(dir.file(icon.name));
        ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
        IconImages& images = editor.images;
        ASSERT_EQ(images.count(), icon.captions.size());
        std::size_t the32 = images.count();
        for (std::size_t i = 0; i < images.count(); ++i) {
            EXPECT_EQ(images.caption(i), icon.captions[i]);
            if (icon.captions[i].rfind("32 ×", 0) == 0) the32 = i;
        }
        ASSERT_LT(the32, images.count());
        images.selectImage(the32);
        ASSERT_EQ(editor.picture.IconWidth, 32);
        ink = editor.picture.picReal.pixel(20, 25);
        ASSERT_NE(editor.picture.picReal.pixel(EditX, EditY), ink);
        editor.picture.picReal.setPixel(EditX, EditY, ink);
        editor.services.PushUndo();
        editor.picture.DocumentModified = true;
        ASSERT_TRUE(editor.fileSave.save());
        ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    }
};

}  // namespace

TEST_F(OtherProgramsIcons, EditingThe32KeepsEveryOtherImageAndTheirReadersReadThemAll) {
    const bool magick = test::onPath(test::ImageMagickConvert), icotool = test::onPath("icotool");
    if (!magick || !icotool) GTEST_SKIP() << "ImageMagick (" << test::ImageMagickConvert << ") or icotool (icoutils) is not installed";
    const test::CommandResult byMagick = test::makeImageMagickIcon(dir / "magick.ico", "256,64,48,32,16");
    ASSERT_EQ(byMagick.status, 0) << byMagick.out;
    const test::CommandResult byIcotool = test::makeIcotoolIcon(dir / "icotool.ico");
    ASSERT_EQ(byIcotool.status, 0) << byIcotool.out;
    const bool pillow = test::runCommand("/usr/bin/python3 -c 'import PIL' 2>/dev/null").status == 0;
    if (!pillow) std::cout << "Pillow (python3-pil) is not installed: the saved icons were not read by Pillow\n";

    const MadeIcon icons[] = {
        {"magick.ico", {"256 × 256 · PNG", "64 × 64 · 32 bit", "48 × 48 · 32 bit", "32 × 32 · 32 bit", "16 × 16 · 32 bit"}},
        {"icotool.ico", {"16 × 16 · 4 bit", "32 × 32 · 8 bit", "48 × 48 · 32 bit"}},
    };
    for (const MadeIcon& icon : icons) {
        SCOPED_TRACE(icon.name);
        const std::string file = dir.file(icon.name);
        const IconEntriesResult before = readIconEntriesFile(file);
        ASSERT_TRUE(before) << before.error;
        std::filesystem::copy_file(file, file + ".before");
        editThe32(icon);
        if (HasFatalFailure()) return;

        // Our own reader: the same images in the same order, only the 32 changed.
        const IconEntriesResult after = readIconEntriesFile(file);
        ASSERT_TRUE(after) << after.error;
        ASSERT_EQ(after.value->entries.size(), before.value->entries.size());
        std::vector<std::string> sizes;  // "W H", smallest first
        for (std::size_t i = 0; i < after.value->entries.size(); ++i) {
            const IconEntry &was = before.value->entries[i], &is = after.value->entries[i];
            ASSERT_EQ(is.width, was.width) << i;
            sizes.push_back(std::to_string(is.width) + " " + std::to_string(is.height));
            if (is.width != 32) {
                EXPECT_EQ(is.data, was.data) << "image " << i << " (" << is.width << ") is not byte-identical";
                continue;
            }
            EXPECT_NE(is.data, was.data);
            const IconImageResult edited = readIconImage(is.data.data(), is.data.size());
            ASSERT_TRUE(edited) << edited.error;
            EXPECT_EQ(edited.value->image.at(EditX, EditY), ink);
            EXPECT_EQ(is.imageBitCount, was.imageBitCount);  // its own depth: palette or alpha kept
        }
        std::sort(sizes.begin(), sizes.end(), smallerFirst);

        // ImageMagick and icotool list every image at its size.
        const test::CommandResult identified = test::runCommand("/usr/bin/identify -format '%w %h\\n' " + test::shellWord(file));
        ASSERT_EQ(identified.status, 0) << identified.out;
        EXPECT_EQ(sortedLines(identified.out), sizes) << identified.out;
        const test::CommandResult listed = test::runCommand("icotool -l " + test::shellWord(file) + " 2>&1");
        ASSERT_EQ(listed.status, 0) << listed.out;
        std::vector<std::string> listedSizes;
        std::istringstream lines(listed.out);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t w = line.find("--width="), h = line.find("--height=");
            ASSERT_NE(h, std::string::npos) << line;
            listedSizes.push_back(std::to_string(std::stoi(line.substr(w + 8))) + " " + std::to_string(std::stoi(line.substr(h + 9))));
        }
        std::sort(listedSizes.begin(), listedSizes.end(), smallerFirst);
        EXPECT_EQ(listedSizes, sizes) << listed.out;

        // Pillow reads every size, and the 32 with the edit.
        if (!pillow) continue;
        // Each image's pixel at the edit, then how many of its pixels (RGBA)
        // differ from the same image of the file as it was before.
        const std::string script =
            "import sys\nfrom PIL import Image\nico, was = Image.open(sys.argv[1]), Image.open(sys.argv[2])\n"
            "for s in sorted(ico.info['sizes']):\n"
            "    im = ico.ico.getimage(s).convert('RGBA')\n"
            "    old = was.ico.getimage(s).convert('RGBA')\n"
            "    changed = sum(a != b for a, b in zip(im.getdata(), old.getdata()))\n"
            "    print(im.width, im.height, *im.getpixel((3, 4)), changed)\n";
        const test::CommandResult read = test::runCommand("/usr/bin/python3 -c " + test::shellWord(script) + " " +
                                                          test::shellWord(file) + " " + test::shellWord(file + ".before") + " 2>&1");
        ASSERT_EQ(read.status, 0) << read.out;
        const std::vector<std::string> pil = sortedLines(read.out);
        ASSERT_EQ(pil.size(), sizes.size()) << read.out;
        for (std::size_t i = 0; i < pil.size(); ++i) {
            EXPECT_EQ(pil[i].rfind(sizes[i] + " ", 0), 0u) << pil[i];
            if (sizes[i] != "32 32") {
                EXPECT_EQ(pil[i].substr(pil[i].rfind(' ')), " 0") << pil[i];
                continue;
            }
            const std::string drawn = "32 32 " + std::to_string(redOf(ink)) + " " + std::to_string(greenOf(ink)) + " " +
                                      std::to_string(blueOf(ink)) + " 255";
            EXPECT_EQ(pil[i].rfind(drawn, 0), 0u) << pil[i];
            // icotool's 8-bit 32 keeps its palette, ImageMagick's 32-bit 32 its
            // soft edges' alpha: exactly the drawn pixel changed.
            EXPECT_EQ(pil[i], drawn + " 1");
        }
    }
}
