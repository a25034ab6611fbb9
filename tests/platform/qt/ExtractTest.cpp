/*
 * Checks how the editor extracts icons from programs, icon files and other files, on a platform
 * with the real icon theme and scripted dialogs. The expected pixels come from another source
 * where there is one: wrestool and Qt's icon decoder for a program, a bitmap of the same picture
 * for an icon file, the theme for a text file. Since the document shows clear parts in its
 * transparent colour, the decoded program icon is blended over that colour before the comparison.
 * The last test runs the command line's extract and compares its file with the document the editor
 * makes from the same program.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "windows/RealPicturesPlatform.h"
#include "cli/CliConverter.h"
#include "formats/IconReader.h"
#include "formats/PeResources.h"
#include "editor/Editor.h"
#include "files/ExtractIcon.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "imaging/History.h"
#include "shell/DocumentTitle.h"
#include "shell/ToolState.h"
#include "support/TestFiles.h"
#include "shell/CanvasRaster.h"
#include "shell/Document.h"
#include "shell/DocumentPicture.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

using test::testFile;

// The real icon theme, scripted dialogs.
using ThemePlatform = test::RealPicturesPlatform;

struct ExtractFixture : ::testing::Test {
    // Declared before the editor, which is built on it, so it is constructed first and destroyed
    // last.
    ThemePlatform platform;
    Editor editor{platform};
    fs::path dir;

    void SetUp() override {
        // Filler is enough, as no test here compares the wording of a message.
        editor.messages.assign(std::vector<std::string>(45, "text"));
        ASSERT_TRUE(editor.Load(""));
        dir = fs::path(platform.runtime) / "extract";
        fs::create_directories(dir);
    }
    // Looks at 32 x 32 pixels whatever the document's size, so it suits the documents that
    // extraction makes.
    bool blank() const {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (editor.picture.picReal.pixel(x, y) != editor.picture.TransparentColor) return false;
        return true;
    }
    // A picture decoded by another program's tools, drawn over the transparent colour.
    Image overBackground(const QImage& source) const {
        // This format keeps colours unmultiplied by alpha, which the blend below relies on.
        const QImage img = source.convertToFormat(QImage::Format_ARGB32);
        Image out(img.width(), img.height());
        const Colour bg = editor.picture.TransparentColor;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                const int a = qAlpha(p);
                // Adding 127 before dividing by 255 rounds to the nearest step: f = 200 over b =
                // 100 at a = 128 is 38427 / 255, so 150. At a = 255 the result is exactly f and at
                // a = 0 exactly b, which is why those pixels can be compared without a tolerance.
                auto mix = [a](int f, int b) { return (f * a + b * (255 - a) + 127) / 255; };
                out.set(x, y, rgb(mix(qRed(p), redOf(bg)), mix(qGreen(p), greenOf(bg)), mix(qBlue(p), blueOf(bg))));
            }
        return out;
    }
};

}  // namespace

TEST_F(ExtractFixture, ProgramIconMatchesAnIndependentExtractor) {
    if (std::system("command -v wrestool >/dev/null && command -v icotool >/dev/null") != 0)
        GTEST_SKIP() << "icoutils is not installed";
    // A 16 x 16 document first: extraction always gives 32 x 32 with cells of 10.
    editor.doc.setSize(16, 16);
    editor.picture.sizeChangePending = true;
    editor.picture.changed(DocumentChange::Picture);
    const std::string exe = testFile("winres-pe/rh.exe");
    editor.extractor.EXTRACT_FILE(exe);
    EXPECT_EQ(editor.picture.IconWidth, 32);
    EXPECT_EQ(editor.canvas.CellWidth, 10);
    // The document is named after the program, with .ico as its extension and in the same folder.
    EXPECT_EQ(editor.title.lblPath, testFile("winres-pe") + "/rh.ico");
    EXPECT_FALSE(editor.picture.DocumentModified);

    // The chosen image, as wrestool takes it out of the program, decoded by
    // Qt's own icon reader: the same pixels as the document.
    const std::optional<PeIcon> chosen = findPeIcon(test::readBytes(exe), 0x0409);
    // The lookup just settles which image is compared: its id and language go to wrestool, which
    // fetches the bytes on its own.
    ASSERT_TRUE(chosen.has_value());
    const std::string raw = (dir / "image.raw").string();
    const std::string cmd = "wrestool -x --raw --type=3 --name=" + std::to_string(chosen->entry.id) +
                            " --language=" + std::to_string(chosen->iconLanguage) + " -o '" + raw + "' '" + exe +
                            "' >/dev/null 2>&1";
    std::system(cmd.c_str());
    const std::vector<uint8_t> image = test::readBytes(raw);
    ASSERT_FALSE(image.empty());
    // A one-image icon file around it: header, one entry, the image.
    const uint8_t w = static_cast<uint8_t>(chosen->entry.width), h = static_cast<uint8_t>(chosen->entry.height);
    const uint32_t size = static_cast<uint32_t>(image.size());
    // A header of 6 bytes and one entry of 16 make 22, the offset stored in the last four bytes.
    // The size goes in lowest byte first: 4264 is 0x10A8 and is stored as A8 10 00 00.
    std::vector<uint8_t> ico = {0, 0, 1, 0, 1, 0, w, h, 0, 0, 1, 0, static_cast<uint8_t>(chosen->entry.bitCount), 0,
                                static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                                static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24), 22, 0, 0, 0};
    ico.insert(ico.end(), image.begin(), image.end());
    const QImage reference = QImage::fromData(ico.data(), static_cast<int>(ico.size()), "ICO");
    // Fatal, because the loops below read 32 columns of the reference.
    ASSERT_EQ(reference.width(), 32);
    // Exact where the icon is opaque or fully transparent; where it is partly
    // transparent Qt's decoder goes through premultiplied colours and may be
    // one step off after blending.
    const Image expected = overBackground(reference);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int alpha = qAlpha(reference.pixel(x, y));
            const Colour ours = editor.picture.picReal.pixel(x, y), theirs = expected.at(x, y);
            if (alpha == 0 || alpha == 255) {
                EXPECT_EQ(ours, theirs) << x << "," << y;
            } else {
                EXPECT_NEAR(redOf(ours), redOf(theirs), 2) << x << "," << y;
                EXPECT_NEAR(greenOf(ours), greenOf(theirs), 2) << x << "," << y;
                EXPECT_NEAR(blueOf(ours), blueOf(theirs), 2) << x << "," << y;
            }
        }
}

TEST_F(ExtractFixture, IconFilesGiveTheirOwnImageAt32) {
    editor.extractor.EXTRACT_FILE(testFile("sdl-image/sample.ico"));
    EXPECT_EQ(editor.picture.IconWidth, 32);
    EXPECT_EQ(editor.picture.IconHeight, 32);
    EXPECT_FALSE(blank());
    // The 23 x 42 picture is stretched to 32 x 32: its corners land in the corners.
    const QImage reference(QString::fromStdString(testFile("sdl-image/sample.bmp")));
    // (22, 41) is the last pixel of the 23 x 42 picture, as (31, 31) is of the document.
    const QRgb corner = reference.pixel(22, 41);
    EXPECT_EQ(editor.picture.picReal.pixel(31, 31), rgb(qRed(corner), qGreen(corner), qBlue(corner)));
}

TEST_F(ExtractFixture, TextFileGivesItsTypesIcon) {
    const std::string text = (dir / "notes.txt").string();
    // The unnamed stream closes the file at the end of the statement, before the extraction reads
    // it.
    std::ofstream(text) << "plain text\n";
    editor.extractor.EXTRACT_FILE(text);
    EXPECT_FALSE(blank());
    // A second theme object is asked for the same file and size, and its icon is drawn with
    // drawIconOver. The comparison thus shows which icon was taken, not whether drawIconOver
    // itself is right.
    QtIconTheme theme;
    const auto icon = theme.fileTypeIcon(text, 32);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(editor.picture.picReal.working().pixels, drawIconOver(*icon, editor.picture.TransparentColor).pixels);
}

TEST_F(ExtractFixture, FilesWithoutAnIconGiveTheBlankDocumentNamedAfterThem) {
    const std::string tool = (dir / "tool.exe").string();
    // Begins like a program but ends at once, so there are no resources to find in it.
    std::ofstream(tool) << "MZ but nothing more";
    for (const std::string& file : {testFile("winres-pe/vs.exe"), testFile("imhex-patterns/pe.hexpat.exe"), tool}) {
        // Emptied in each round so that a message is reported against the file that caused it.
        platform.shown.clear();
        editor.extractor.EXTRACT_FILE(file);
        EXPECT_TRUE(blank()) << file;
        EXPECT_TRUE(platform.shown.empty()) << file;
        // A file without an icon still goes to the head of the recent files.
        EXPECT_EQ(editor.recentFiles.entries()[0].caption, file);
    }
    // The title belongs to the last file of the loop, tool.exe.
    EXPECT_EQ(editor.title.lblPath, (dir / "tool.ico").string());
    EXPECT_EQ(editor.title.caption, "tool.ico - Quor Glimmerpane");
}

TEST_F(ExtractFixture, MenuCommandEmptiesTheHistoryAndRemembersTheFolder) {
    editor.picture.picReal.setPixel(0, 0, rgb(255, 0, 0));
    // Puts a step into the history, so that the extraction has something to empty.
    editor.history.PushUndo();
    platform.openAnswers.push_back(FileChoice{testFile("sdl-image/sample.ico"), 1});
    editor.extractor.extractIcon();
    EXPECT_EQ(platform.openRequests.at(0).filter, "All Files (*.*)|*.*");
    // One entry is the starting state alone, with nothing to undo, as the end of this test
    // confirms through undoAvailable.
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);
    EXPECT_EQ(platform.getSetting("Glimmerpane", "ComDiaSettings", "cdExtractDirSetting", ""),
              testFile("sdl-image") + "/");
    // Cancelled: the editor stays as it was, history, tool and unsaved state included.
    editor.picture.picReal.setPixel(0, 0, rgb(0, 0, 255));
    editor.history.PushUndo();
    // Set by hand so that the check below can tell a cancelled command from one that replaced the
    // document and cleared the flag.
    editor.picture.DocumentModified = true;
    platform.messageAnswers = {MsgAnswer::No};
    // The single open answer was used up by the first call, so the scripted dialog now counts as
    // cancelled.
    editor.extractor.extractIcon();
    EXPECT_EQ(platform.openRequests.at(1).initialDir, testFile("sdl-image") + "/");
    EXPECT_TRUE(editor.history.undoAvailable());
    EXPECT_TRUE(editor.history.cmdUndoVisible);
    EXPECT_TRUE(editor.picture.DocumentModified);
    EXPECT_EQ(editor.toolState.tool, ToolId::Pencil);  // the pencil stays the tool
    // A file that replaces the document starts the history anew.
    platform.messageAnswers = {MsgAnswer::No};
    platform.openAnswers.push_back(FileChoice{testFile("winres-pe/rh.exe"), 1});
    editor.extractor.extractIcon();
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);
    EXPECT_FALSE(editor.history.undoAvailable());
    EXPECT_FALSE(editor.picture.DocumentModified);
}

// No open dialog is involved: a dropped program has to reach the same extraction by way of the
// opener, which the document's new name shows.
TEST_F(ExtractFixture, DropsOfOtherFilesExtract) {
    editor.opener.dropOnCanvas({testFile("winres-pe/rh.exe")});
    EXPECT_EQ(editor.title.lblPath, testFile("winres-pe") + "/rh.ico");
    EXPECT_FALSE(blank());
}

TEST_F(ExtractFixture, CommandLineExtractWritesTheDocumentAs24Bits) {
    const std::string out = (dir / "rh.ico").string();
    std::ostringstream o, e;
    // Lends the fixture's own platform as the theme, so the command line and the editor draw from
    // the same icons.
    const IconThemeLoader theme = [this]() -> IconTheme* { return &platform; };
    ASSERT_EQ(runCli({"extract", testFile("winres-pe/rh.exe"), out}, theme, {o, e}), 0) << e.str();
    // Makes the reference: the editor extracts the same program, and the file just written is
    // compared with that document.
    editor.extractor.EXTRACT_FILE(testFile("winres-pe/rh.exe"));
    const IconFileResult written = readIconFile(out);
    ASSERT_TRUE(written) << written.error;
    EXPECT_EQ(written.value->entries[0].bitCount, 24);
    const Image& img = written.value->chosen.image;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Colour doc = editor.picture.picReal.pixel(x, y);
            // At 24 bits the colours carry no alpha, so clear pixels are recognised by the
            // document's transparent colour and must come back with alpha 0. Other pixels have to
            // keep their exact colour.
            if (doc == editor.picture.TransparentColor)
                EXPECT_EQ(img.alphaAt(x, y), 0);
            else
                EXPECT_EQ(img.at(x, y), doc);
        }
    EXPECT_EQ(runCli({"extract", testFile("winres-pe") + "/missing.exe", out}, theme, {o, e}), 1);
    // Here the program is fine and the output name is at fault: a .png name fails with 1, like the
    // missing program above.
    EXPECT_EQ(runCli({"extract", testFile("winres-pe/rh.exe"), (dir / "rh.png").string()}, theme, {o, e}), 1);
}
