/*
 * Drives the save path of a whole editor against a scripted platform and scripted dialogs, then
 * checks the files on disk, the window title, the stored settings and the message boxes. A test
 * queues the answers to the file dialog and message boxes, replaces the dialog callbacks it needs,
 * runs Save or Save As, and reads the result back as raw bytes or through the icon and picture
 * readers. A successful Save As sets the document's name, its saved state and the depth a later
 * Save uses, so many tests depend on the order of their calls. The second half repeats this for
 * icons and cursors of several images, where the untouched ones must survive byte for byte, and
 * for images with alpha.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>

#include "fakes/ScriptedDialogs.h"
#include "fakes/ScriptedPlatform.h"
#include "files/SaveOptions.h"
#include "files/PencilClick.h"
#include "support/TestFiles.h"
#include "formats/ByteOrder.h"
#include "formats/IconEntries.h"
#include "formats/IconEntriesFixture.h"
#include "formats/IconEntryEncoding.h"
#include "files/HotSpotChoice.h"
#include "shell/SaveDialog.h"
#include "formats/IconReader.h"
#include "formats/PictureFile.h"
#include "formats/SafeFile.h"
#include "editor/Editor.h"
#include "files/FileSave.h"
#include "files/RecentFiles.h"
#include "shell/DocumentTitle.h"
#include "files/FileCommands.h"
#include "files/NewDocument.h"
#include "files/OpenFile.h"
#include "formats/BmpWriter.h"
#include "shell/EditorServices.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// Pictures without alpha mark a see-through pixel by giving it this colour, so the tests compare
// pixels with it to ask whether one is still transparent.
constexpr Colour Transparent = DocumentPicture::DefaultTransparent;

// Plays the two dialogs the way a test scripts them: OK with what the
// options show; a click on the icon's last pixel, then OK.
struct DialogView : test::ScriptedDialogs {
    // Tests replace this callback rather than hotSpot, so the recording done in the constructor
    // stays in place. The default click at (31, 31) is the last pixel of a 32 x 32 picture but
    // lies well inside a 48 x 48 one.
    std::function<std::optional<HotSpotAnswer>(HotSpotChoice&)> form3 = [](HotSpotChoice& d) {
        return clickAndConfirm(d, 31, 31);
    };
    // Run by the subscription made in SetUp at each change the document announces. It is empty
    // until a test sets it, which is why the subscriber checks it first.
    std::function<void()> onAnnouncement;
    // Two steps of one relay: an announcement stores the caption in the first, and a message box
    // copies the first into the second. The second thus holds the caption as it was at the last
    // announcement before the box appeared.
    std::string captionAtAnnouncement, captionWhenMessageShown;
    std::vector<std::pair<int, int>> form3HotSpot;  // the cursor's hot spot, as the dialog's test area took it
    // The wrapper looks up form3 when the dialog runs, so a test can set it at any time before
    // saving. It reads the hot spot after the answer, because the click happens inside form3. The
    // lambda keeps `this`: a copy of the view would still call and record into the one it was
    // copied from.
    DialogView() {
        hotSpot = [this](HotSpotChoice& d) {
            const std::optional<HotSpotAnswer> answer = form3(d);
            form3HotSpot.emplace_back(d.cursorHotX(), d.cursorHotY());
            return answer;
        };
    }
};

// Member order matters. The platform precedes the editor built on it and the folder derived from
// its runtime path. The subscription follows the editor and the view, so it is destroyed before
// both, and its callback uses the view.
struct SaveFixture : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    DialogView view;
    ChangeAnnouncer::Subscription announcements;  // the window's refresh is its answer to them
    fs::path dir = fs::path(platform.runtime) / "docs";

    void SetUp() override {
        fs::create_directories(dir);
        editor.setDialogs(&view.dialogs());
        // The callback has to be in place before a test triggers a save. Changes announced while
        // SetUp itself runs find onAnnouncement empty and do nothing.
        announcements = editor.picture.subscribe([this](DocumentChanges) {
            if (view.onAnnouncement) view.onAnnouncement();
        });
        ASSERT_TRUE(editor.Load(""));
        // The tests' own texts, in place of the language pack's.
        std::vector<std::string> texts(45);
        // The index is the message number the editor asks for. Tests match these words in the
        // boxes shown, so a changed word here must be changed in the expectations too; the numbers
        // not set stay empty strings.
        texts[10] = "Untitled";
        texts[12] = "Cursor";
        texts[13] = "is larger";
        texts[14] = "Size";
        texts[18] = "True colour cursor?";
        texts[19] = "Cursor depth";
        texts[20] = "Nothing saved yet.";
        texts[21] = "Last saved: ";
        texts[29] = "Click the image first";
        editor.messages.assign(texts);
        // A name without an extension makes Save fall back to Save As, so every test starts as an
        // unnamed document.
        editor.title.lblPath = "Untitled";
        freshPicture();
    }
    // A document with a red-ish pixel, a transparent pixel and the rest blue.
    void freshPicture() {
        Image pic(32, 32, rgb(0, 0, 250));
        // Chosen to be slightly off pure red, so the depth of a save shows in what comes back:
        // black at 1 bit, (255, 0, 0) at 4 and 8 bits, and unchanged (250, 5, 5) at 24.
        pic.set(0, 0, rgb(250, 5, 5));
        pic.set(1, 0, Transparent);
        editor.picture.picReal.replace(pic);
        // Set by hand, so that a later check for false proves that the save cleared it.
        editor.picture.DocumentModified = true;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Queues one answer for the next Save As dialog; with the queue empty the dialog counts as
    // cancelled. The filter is 1-based in the order of the filter string: 1 icons, 2 bitmaps, 3
    // cursors. The name may hold folders, and they are not created here.
    void chooseFile(const std::string& name, int filter) { platform.saveAnswers.push_back(FileChoice{path(name), filter}); }
    std::vector<uint8_t> bytesOf(const std::string& name) const { return test::readBytes(path(name)); }
    std::string setting(const std::string& section, const std::string& key) {
        return platform.getSetting("Glimmerpane", section, key, "");
    }
};

}  // namespace

// Runs the full Save As path four times in one editor, so the later rounds also show what the
// earlier ones left in the settings, the recent files and the dialog's starting values. The canvas
// check works at (5, 5) because that canvas pixel lies inside the magnified document pixel (0, 0).
TEST_F(SaveFixture, SaveAsIconAtEachDepthWritesReloadsAndNamesTheDocument) {
    struct Case {
        int depth;
        // Length of the file for a 32 x 32 image: 22 bytes of directory, a 40-byte header, 4 bytes
        // per table colour, the pixels, and a 128-byte mask. At 4 bits that is 22 + 40 + 64 + 512
        // + 128 = 766; at 24 bits there is no table, so 22 + 40 + 3072 + 128 = 3262.
        size_t size;
        Colour stored;  // what the red-ish pixel becomes
    } cases[] = {{1, 326, rgb(0, 0, 0)}, {4, 766, rgb(255, 0, 0)}, {8, 2238, rgb(255, 0, 0)}, {24, 3262, rgb(250, 5, 5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        const std::string name = "icon" + std::to_string(c.depth) + ".ico";
        chooseFile(name, 1);
        // The optional tells how the options dialog ended: a depth lets the save go on, an empty
        // one cancels it. The lambda refers to this round's case, so each round installs its own.
        view.saveDepth = [&](SaveOptions& o) {
            o.check(c.depth);
            return std::optional(o.confirm());
        };
        // Needed in every round, because a save reloads the document with the stored colours.
        // Without it the 4-bit round would start from the black pixel the 1-bit round left behind.
        freshPicture();
        ASSERT_TRUE(editor.fileSave.saveAs());
        EXPECT_EQ(bytesOf(name).size(), c.size);
        EXPECT_EQ(editor.fileSave.SaveBitDepth, c.depth);
        EXPECT_EQ(editor.title.lblPath, path(name));
        EXPECT_EQ(editor.title.caption, name + " - Quor Glimmerpane");
        EXPECT_EQ(editor.title.txtTitle, name);
        EXPECT_FALSE(editor.picture.DocumentModified);
        // The document now shows the stored colours; transparent stays transparent.
        EXPECT_EQ(editor.picture.picReal.pixel(0, 0), c.stored);
        EXPECT_EQ(editor.picture.picReal.pixel(1, 0), Transparent);
        // The canvas was repainted from the reloaded document.
        EXPECT_EQ(editor.canvas.picContainer.pixel(5, 5), c.stored);
        // The folder is stored with its closing slash, and the next dialog receives it in that
        // same form.
        EXPECT_EQ(setting("ComDiaSettings", "cdSaveAsDirSetting"), dir.string() + "/");
        EXPECT_EQ(setting("ComDiaSettings", "cdSaveAsIndexSetting"), "1");
        EXPECT_EQ(setting("RecentFiles", "0"), path(name));
        EXPECT_EQ(editor.recentFiles.entries()[0].caption, path(name));  // the menu follows
    }
    // Recent files shift down one place per Save As.
    EXPECT_EQ(setting("RecentFiles", "1"), path("icon8.ico"));
    // After four saves the newest, icon24.ico, is at 0 and the first, icon1.ico, has moved down to
    // 3.
    EXPECT_EQ(setting("RecentFiles", "3"), path("icon1.ico"));
    // The second dialog opened in the folder and filter of the first.
    ASSERT_EQ(platform.saveRequests.size(), 4u);
    EXPECT_EQ(platform.saveRequests[0].fileName, "");
    EXPECT_EQ(platform.saveRequests[1].initialDir, dir.string() + "/");
    // The name offered is that of the document as last saved, which is why the first dialog of an
    // unnamed document had none to offer.
    EXPECT_EQ(platform.saveRequests[1].fileName, "icon1.ico");
    EXPECT_EQ(platform.saveRequests[1].filter, "Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp|Cursors (*.cur)|*.cur");
    EXPECT_TRUE(platform.shown.empty());
}

// Save As at 4 bits followed by a plain Save, which must reuse the depth, the name and the format
// without opening a dialog.
TEST_F(SaveFixture, SaveKeepsTheDepthOfTheLastSaveAs) {
    chooseFile("a.ico", 1);
    view.saveDepth = [](SaveOptions& o) {
        o.check(4);
        return std::optional(o.confirm());
    };
    ASSERT_TRUE(editor.fileSave.saveAs());
    editor.picture.picReal.setPixel(5, 5, rgb(1, 2, 3));
    editor.picture.DocumentModified = true;
    ASSERT_TRUE(editor.fileSave.save());
    const std::vector<uint8_t> b = bytesOf("a.ico");
    EXPECT_EQ(b.size(), 766u);
    // Byte 8 is the colour count of the first directory entry: 6 bytes of file header, then width
    // and height at 6 and 7. A 4-bit image has 16 colours.
    EXPECT_EQ(b[8], 16);
    EXPECT_FALSE(editor.picture.DocumentModified);
    // Still 1 after two saves: the options were shown for Save As and not for Save. The single
    // file dialog request below says the same of the file dialog.
    EXPECT_EQ(view.saveDepthShown, 1);
    EXPECT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(setting("RecentFiles", "1"), "");  // Save leaves the recent files alone
    // The dialog kept its choice after OK.
    EXPECT_EQ(editor.fileSave.SaveDepthDialog.depth(), 4);
}

// Covers three ways out: cancelling the file dialog, cancelling the options, and closing the
// options by the window frame. The first two stop the save at different points, so they leave
// different settings behind, while the third does not stop it at all.
TEST_F(SaveFixture, CancellingChangesNothing) {
    // The file dialog.
    EXPECT_FALSE(editor.fileSave.saveAs());
    EXPECT_TRUE(platform.settings.count("Glimmerpane/ComDiaSettings/cdSaveAsDirSetting") == 0);
    // The options dialog: the folder and filter are remembered, nothing is written,
    // and the dialog forgets its choice.
    editor.fileSave.SaveDepthDialog.load();
    // Picks a depth other than the default, so that the 8 found after the cancel can be told from
    // a choice that simply stayed.
    editor.fileSave.SaveDepthDialog.check(24);
    chooseFile("c.ico", 1);
    view.saveDepth = [&](SaveOptions& o) {
        o.cancel();
        return std::optional<int>();
    };
    EXPECT_FALSE(editor.fileSave.saveAs());
    EXPECT_FALSE(fs::exists(path("c.ico")));
    // The dialog settings are written as soon as a file is chosen, before the depth is asked, so
    // they outlive a cancel in the second dialog.
    EXPECT_EQ(setting("ComDiaSettings", "cdSaveAsIndexSetting"), "1");
    EXPECT_EQ(editor.fileSave.SaveDepthDialog.depth(), 8);
    EXPECT_EQ(editor.title.lblPath, "Untitled");
    EXPECT_TRUE(editor.picture.DocumentModified);
    // The early way out must still end with the normal pointer, as a finished save does.
    EXPECT_EQ(platform.pointerChanges.back(), Pointer::Normal);
    // Closing the options dialog through its frame goes on at 8 bits.
    chooseFile("f.ico", 1);
    view.saveDepth = [](SaveOptions& o) {
        // This choice is dropped by unload: the file has the 2238 bytes of an 8-bit icon, not the
        // 326 of a 1-bit one.
        o.check(1);
        return std::optional(o.unload());
    };
    EXPECT_TRUE(editor.fileSave.saveAs());
    EXPECT_EQ(bytesOf("f.ico").size(), 2238u);
}

// A bitmap is written here without a mask, so a transparent pixel survives as its marker colour
// and is found again by comparing with it.
TEST_F(SaveFixture, BitmapsKeepTransparentPixelsInTheTransparentColour) {
    chooseFile("b.bmp", 2);
    ASSERT_TRUE(editor.fileSave.saveAs());
    const PictureResult saved = readPictureFile(path("b.bmp"), LargestPicture);
    ASSERT_TRUE(saved) << saved.error;
    // The file is compared with the document after the save, so the two must agree pixel for
    // pixel, size included.
    EXPECT_EQ(*saved.value, editor.picture.picReal.working());
    EXPECT_EQ(saved.value->at(1, 0), Transparent);
    EXPECT_EQ(editor.title.lblPath, path("b.bmp"));
    EXPECT_FALSE(editor.picture.DocumentModified);
    // Save by extension writes a bitmap again, with no dialog.
    editor.picture.DocumentModified = true;
    editor.picture.picReal.setPixel(0, 0, rgb(1, 2, 3));
    editor.picture.CommitDocument();
    ASSERT_TRUE(editor.fileSave.save());
    EXPECT_EQ(readPictureFile(path("b.bmp"), LargestPicture).value->at(0, 0), rgb(1, 2, 3));
    // Neither the Save As nor the Save of a bitmap asks for a depth.
    EXPECT_EQ(view.saveDepthShown, 0);
}

// Cursors do not use the options dialog: a message box decides the depth, with No giving 1 bit and
// Yes giving 24 for a picture without alpha. The hot spot dialog follows, and its click ends up in
// the file.
TEST_F(SaveFixture, CursorSaveAsAsksTheDepthAndStoresTheClickedHotSpot) {
    struct Case {
        MsgAnswer answer;
        int depth;
        size_t size;
    } cases[] = {{MsgAnswer::No, 1, 326}, {MsgAnswer::Yes, 24, 3262}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        chooseFile("p.cur", 3);
        platform.messageAnswers.push_back(c.answer);
        editor.picture.DocumentModified = true;
        ASSERT_TRUE(editor.fileSave.saveAs());
        EXPECT_EQ(platform.shown.back().text, "True colour cursor?");
        EXPECT_EQ(platform.shown.back().title, "Cursor depth");
        EXPECT_EQ(platform.shown.back().buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(editor.fileSave.SaveBitDepth, c.depth);
        const std::vector<uint8_t> cur = bytesOf("p.cur");
        ASSERT_EQ(cur.size(), c.size);
        // Byte 2 is the file type, 2 for a cursor. The directory entry starts at byte 6, and its
        // fields at bytes 10 and 12, which hold planes and bit count in an icon, hold the hot
        // spot's x and y in a cursor.
        EXPECT_EQ(getU16(cur.data() + 2), 2);
        EXPECT_EQ(getU16(cur.data() + 10), 31);
        EXPECT_EQ(getU16(cur.data() + 12), 31);
        // Apart from the type and hot spot, the cursor is the icon of the same depth.
        const std::vector<uint8_t> icon = encodeIconImage(editor.picture.picReal.working(), Transparent, c.depth);
        // 22 is the 6-byte header plus one 16-byte entry, so this compares the image data alone.
        // The icon is encoded from the reloaded document, so storing colours that were already
        // reduced once must give the same bytes again.
        EXPECT_TRUE(std::equal(cur.begin() + 22, cur.end(), icon.begin() + 22, icon.end()));
        EXPECT_EQ(cur[8], icon[8]);
        EXPECT_EQ(editor.title.lblPath, path("p.cur"));
        EXPECT_FALSE(editor.picture.DocumentModified);
        EXPECT_EQ(view.form3HotSpot.back(), std::make_pair(31, 31));
    }
    // Save of the cursor document uses the last depth and hot spot without asking.
    const size_t questions = platform.shown.size();
    // Neither answer above leads to 4 bits, so the 766 bytes found below can only come from Save
    // reading this field.
    editor.fileSave.SaveBitDepth = 4;
    ASSERT_TRUE(editor.fileSave.save());
    EXPECT_EQ(platform.shown.size(), questions);
    // Two from the two rounds of Save As; Save adds none and takes the hot spot kept from the last
    // click.
    EXPECT_EQ(view.hotSpotShown, 2);
    EXPECT_EQ(bytesOf("p.cur").size(), 766u);
    EXPECT_EQ(getU16(bytesOf("p.cur").data() + 10), 31);
}

// Contrasts two ways of leaving the hot spot dialog. Cancel stops the save even after a click,
// while closing by the frame without a click goes on with no cursor to write, so the failure
// appears when the document is reloaded.
TEST_F(SaveFixture, CancelledHotSpotDialogKeepsTheDocumentUnsaved) {
    chooseFile("q.cur", 3);
    view.form3 = [&](HotSpotChoice& d) {
        // Pointing and then choosing makes one click: chooseHotSpotShown takes the position last
        // pointed at.
        d.pointOverIcon(3, 3);
        d.chooseHotSpotShown();
        return std::optional<HotSpotAnswer>();  // Cancel after a click
    };
    EXPECT_FALSE(editor.fileSave.saveAs());
    EXPECT_FALSE(fs::exists(path("q.cur")));
    // Stronger than the check above: no file of another name, such as a temporary one, may remain
    // either.
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(editor.title.lblPath, "Untitled");
    EXPECT_TRUE(editor.picture.DocumentModified);
    // Closed through the frame without a click: no cursor, and the reload names
    // the missing file once; the window already shows the new name.
    chooseFile("r.cur", 3);
    view.form3 = [](HotSpotChoice& d) { return std::optional(d.closedByFrame()); };
    // Together with the next line this checks an order of events. The new caption reaches
    // captionWhenMessageShown only if the change was announced before the error box opened; with
    // the box first, the older caption would be copied.
    view.onAnnouncement = [&] { view.captionAtAnnouncement = editor.title.caption; };
    platform.onMessage = [&] { view.captionWhenMessageShown = view.captionAtAnnouncement; };
    EXPECT_FALSE(editor.fileSave.saveAs());
    EXPECT_EQ(platform.shown.back().text, "Error # 53 - File not found (" + path("r.cur") + ")");
    EXPECT_EQ(view.captionWhenMessageShown, "r.cur - Quor Glimmerpane");
    EXPECT_TRUE(editor.picture.DocumentModified);
}

// Uses the dialog object directly, without a save around it, and walks it through its states: no
// click yet, one click, a second click that replaces the first, and confirmation.
TEST_F(SaveFixture, HotSpotDialogTakesEveryClickAndNeedsOneBeforeOK) {
    const std::vector<uint8_t> icon = encodeIconImage(editor.picture.picReal.working(), Transparent, 8);
    HotSpotChoice d(editor.services, icon);
    ASSERT_TRUE(d.valid());
    ASSERT_EQ(d.picIco().width, 32);
    // Pixel (1, 0) is the transparent one of the fixture's picture, which the icon's mask turns
    // into alpha 0.
    EXPECT_EQ(d.picIco().alphaAt(1, 0), 0);
    // OK without a click is refused with a message and gives no hot spot. Closing by the frame is
    // accepted at this point, but its answer carries no hot spot either.
    EXPECT_FALSE(d.confirm());
    EXPECT_EQ(platform.shown.back().text, "Click the image first");
    EXPECT_FALSE(d.closedByFrame().hotSpot);
    d.pointOverIcon(0, 0);
    // The position is shown as text with a leading blank before a number that is not negative.
    EXPECT_EQ(d.txtX, " 0");
    d.chooseHotSpotShown();
    EXPECT_EQ(d.chosen(), (HotSpot{0, 0}));
    d.pointOverIcon(12, 7);
    // Leaving the icon clears the position shown, so the test has to point at (12, 7) again before
    // it can choose that pixel.
    d.pointerOverWindow();
    EXPECT_EQ(d.txtX, "");
    d.pointOverIcon(12, 7);
    d.chooseHotSpotShown();
    // The test area's pointer is the icon with the last click as hot spot.
    ASSERT_TRUE(d.picCur().has_value());
    EXPECT_EQ(*d.picCur(), d.picIco());
    EXPECT_EQ(d.cursorHotX(), 12);
    EXPECT_EQ(d.cursorHotY(), 7);
    // Confirming does not use up the choice: the same hot spot is still there for the frame close
    // below.
    EXPECT_EQ(d.confirm(), (HotSpot{12, 7}));
    EXPECT_EQ(d.closedByFrame().hotSpot, (HotSpot{12, 7}));
    // The cursor is the icon with the cursor type and the hot spot.
    const std::vector<uint8_t> cur = d.cursorFile(HotSpot{12, 7});
    ASSERT_EQ(cur.size(), icon.size());
    EXPECT_EQ(getU16(cur.data() + 2), 2);
    EXPECT_EQ(getU16(cur.data() + 10), 12);
    EXPECT_EQ(getU16(cur.data() + 12), 7);
    // This line and the next leave out bytes 10 to 13, the hot spot, and nothing else from byte 4
    // on. Bytes 2 and 3, the type, were checked above.
    EXPECT_TRUE(std::equal(cur.begin() + 14, cur.end(), icon.begin() + 14));
    EXPECT_TRUE(std::equal(cur.begin() + 4, cur.begin() + 10, icon.begin() + 4));
    // The test area draws only while a button is held.
    EXPECT_FALSE(d.testDrawing());
    d.startTestDrawing();
    EXPECT_TRUE(d.testDrawing());
    d.stopTestDrawing();
    EXPECT_FALSE(d.testDrawing());
}

// The dialog turns an icon into a cursor by changing fields of its directory, so it accepts one
// image stored straight after that directory and refuses other layouts.
TEST_F(SaveFixture, HotSpotDialogRefusesAnIconWhoseImageDoesNotFollowItsDirectory) {
    HotSpotChoice empty(editor.services, {});
    EXPECT_FALSE(empty.valid());
    EXPECT_FALSE(empty.error().empty());
    // A refused icon has no pixels to click, so pointing and choosing must do nothing and leave no
    // hot spot behind.
    empty.pointOverIcon(3, 3);
    empty.chooseHotSpotShown();
    EXPECT_FALSE(empty.HotSpotChosen);
    // Two images: the second's bytes lie between the directory and the first's.
    const IconEntries two = test::iconEntriesOf({{16, 4, 1, 2}, {32, 8, 3, 4}}, Transparent);
    HotSpotChoice several(editor.services, encodeIconEntries(two));
    EXPECT_FALSE(several.valid());
}

// The folder does not exist, so the write fails after both questions have been answered. The
// document must keep its old name and stay modified, so that the user can try again.
TEST_F(SaveFixture, ACursorThatCannotBeWrittenNamesTheErrorAndLeavesTheDocumentModified) {
    chooseFile("no/such/folder/u.cur", 3);
    platform.messageAnswers.push_back(MsgAnswer::No);
    EXPECT_FALSE(editor.fileSave.saveAs());
    EXPECT_EQ(view.hotSpotShown, 1);
    // rfind with position 0 looks for a match at the very start, so a result of 0 means the text
    // begins with this and may go on with more.
    EXPECT_EQ(platform.shown.back().text.rfind("Error # 75 - Path/File access error", 0), 0u);
    EXPECT_TRUE(editor.picture.DocumentModified);
    EXPECT_EQ(editor.title.lblPath, "Untitled");
}

// The depth decides which box reports a failed write. At 4 bits it is a numbered error naming the
// file, at 24 bits a warning with its own title; in both cases the save returns false.
TEST_F(SaveFixture, FailedWritesShowTheErrorAndLeaveTheDocumentModified) {
    platform.saveAnswers.push_back(FileChoice{path("missing/x.ico"), 1});
    view.saveDepth = [](SaveOptions& o) {
        o.check(4);
        return std::optional(o.confirm());
    };
    EXPECT_FALSE(editor.fileSave.saveAs());
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text.rfind("Error # 75 - Path/File access error (" + path("missing/x.ico"), 0), 0u);
    EXPECT_EQ(platform.shown[0].title, "Tesselink");
    EXPECT_TRUE(editor.picture.DocumentModified);
    // A file enters the recent list after it has been written, so a failed save leaves the list
    // empty.
    EXPECT_EQ(setting("RecentFiles", "0"), "");
    // At 24 bits the true-colour writer's own box names the last good file.
    platform.saveAnswers.push_back(FileChoice{path("missing/y.ico"), 1});
    view.saveDepth = [](SaveOptions& o) {
        o.check(24);
        return std::optional(o.confirm());
    };
    EXPECT_FALSE(editor.fileSave.saveAs());
    EXPECT_EQ(platform.shown.back().title, "Glimmerpane - Error");
    EXPECT_EQ(platform.shown.back().icon, MsgIcon::Warning);
    // The message ends its first sentence, leaves a blank line and then gives the text of message
    // 21. What follows that label is not checked.
    EXPECT_NE(platform.shown.back().text.find(".\r\n\r\nLast saved: "), std::string::npos);
    EXPECT_TRUE(editor.picture.DocumentModified);
}

// Save picks the format by the extension in the title's path. With none there, be it the unnamed
// document or a path ending in a bare name, it opens the Save As dialog.
TEST_F(SaveFixture, SaveWithoutAKnownExtensionAsksLikeSaveAs) {
    for (const std::string& lbl : {std::string("Untitled"), path("plain")}) {
        editor.title.lblPath = lbl;
        const size_t before = platform.saveRequests.size();
        EXPECT_FALSE(editor.fileSave.save());  // the scripted dialog cancels
        EXPECT_EQ(platform.saveRequests.size(), before + 1) << lbl;
        // Save must not write to the bare name before or after the dialog is cancelled.
        EXPECT_FALSE(fs::exists(path("plain")));
    }
    // The close question's Yes runs Save As.
    chooseFile("close.ico", 1);
    // Calls the save through the file commands instead of FileSave, so it checks that the two are
    // connected.
    EXPECT_TRUE(editor.files.saveAs());
    EXPECT_TRUE(fs::exists(path("close.ico")));
}

// Each row is one rule. A name that has an extension keeps it, and so does a name starting with a
// dot. A dot in a folder name does not count. A filter index past the end, such as 4 of 3, or the
// pattern *.* adds nothing. Of several patterns the first one counts.
TEST(SaveDialog, ANameWithoutExtensionGetsTheChosenFiltersOne) {
    const std::string filter = FileSave::Filter;
    const struct {
        std::string path;
        std::string filter;
        int index;
        std::string saved;
    } cases[] = {
        {"/d/favicon", filter, 1, "/d/favicon.ico"},       {"/d/favicon", filter, 2, "/d/favicon.bmp"},
        {"/d/favicon", filter, 3, "/d/favicon.cur"},       {"/d.x/busy", "Animated Cursors (*.ani)|*.ani", 1, "/d.x/busy.ani"},
        {"/d/logo.png", filter, 1, "/d/logo.png"},         {"/d/.hidden", filter, 1, "/d/.hidden"},
        {"/d/favicon", filter, 4, "/d/favicon"},           {"/d/favicon", "All Files (*.*)|*.*", 1, "/d/favicon"},
        {"/d/favicon", "Icons|*.ico;*.icon", 1, "/d/favicon.ico"}, {"favicon", filter, 1, "favicon.ico"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withFilterExtension(c.path, c.filter, c.index), c.saved) << c.path << " " << c.index;
}

// The extension has to be added before the check for an existing file: the user types favicon, but
// favicon.ico is the file that would be lost. The first half creates the files, and the second
// saves over one of them.
TEST_F(SaveFixture, SaveAsAddsTheFiltersExtensionAndAsksBeforeReplacing) {
    // Each form under a typed name without its extension.
    chooseFile("favicon", FileSave::IconFilter);
    ASSERT_TRUE(editor.fileSave.saveAs());
    EXPECT_EQ(editor.title.lblPath, path("favicon.ico"));
    EXPECT_EQ(editor.title.txtTitle, "favicon.ico");
    EXPECT_FALSE(fs::exists(path("favicon")));
    // Reads the file back to show that the format matches the added extension; the bitmap's first
    // byte and the cursor's type byte do the same below.
    EXPECT_EQ(readIconFile(path("favicon.ico")).value->chosen.image.width, 32);
    chooseFile("picture", FileSave::BitmapFilter);
    ASSERT_TRUE(editor.fileSave.saveAs());
    EXPECT_EQ(editor.title.lblPath, path("picture.bmp"));
    EXPECT_EQ(bytesOf("picture.bmp")[0], 'B');
    chooseFile("arrow", FileSave::CursorFilter);
    ASSERT_TRUE(editor.fileSave.saveAs());
    EXPECT_EQ(editor.title.lblPath, path("arrow.cur"));
    EXPECT_EQ(bytesOf("arrow.cur")[2], 2) << "a cursor file";
    EXPECT_EQ(setting("RecentFiles", "0"), path("arrow.cur"));
    ASSERT_EQ(platform.shown.size(), 1u);  // the cursor's colour question only
    // Emptied so that the counts below start from zero.
    platform.shown.clear();

    // A file of the resulting name: No goes back to the dialog at that name.
    const std::vector<uint8_t> before = bytesOf("favicon.ico");
    freshPicture();
    // Makes the document differ from the file on disk. Without it a wrong overwrite could write
    // equal bytes and pass the comparison.
    editor.picture.picReal.setPixel(3, 3, rgb(9, 9, 9));
    chooseFile("favicon", FileSave::IconFilter);
    // Assigned rather than appended, so no answer left from the saves above can be taken for this
    // one.
    platform.messageAnswers = {MsgAnswer::No};
    const size_t asked = platform.saveRequests.size();
    EXPECT_FALSE(editor.fileSave.saveAs());  // the second dialog is cancelled
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].text, "favicon.ico already exists. Do you want to replace it?");
    EXPECT_EQ(platform.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(platform.shown[0].icon, MsgIcon::Warning);
    // Two dialogs for one call: the one answered with favicon and the one opened again after No.
    // Nothing is queued for the second, so it cancels and the save returns false.
    ASSERT_EQ(platform.saveRequests.size(), asked + 2);
    // The reopened dialog offers the name with its extension, not the one that was typed.
    EXPECT_EQ(platform.saveRequests.back().fileName, "favicon.ico");
    EXPECT_EQ(platform.saveRequests.back().initialDir, dir.string() + "/");
    EXPECT_EQ(platform.saveRequests.back().filterIndex, FileSave::IconFilter);
    EXPECT_EQ(bytesOf("favicon.ico"), before);
    EXPECT_TRUE(editor.picture.DocumentModified);

    // Yes replaces it.
    chooseFile("favicon.ico", FileSave::IconFilter);
    platform.messageAnswers = {MsgAnswer::Yes};
    ASSERT_TRUE(editor.fileSave.saveAs());
    EXPECT_NE(bytesOf("favicon.ico"), before);
    // One more question than before, the one answered with Yes.
    EXPECT_EQ(platform.shown.size(), 2u);
}

// Icons and cursors of several images: Save writes every image again, the
// untouched ones byte for byte and the shown one as the document is now.
namespace {

// Adds an icon and a cursor with the same three images to the folder. A spec gives size, bit depth
// and the hot spot's x and y, so {16, 4, 1, 2} is a 16 x 16 image at 4 bits with hot spot (1, 2).
// The specs must be declared first, as both sets of entries are built from them.
struct SeveralImagesFixture : SaveFixture {
    const std::vector<test::ImageSpec> specs{{16, 4, 1, 2}, {32, 8, 3, 4}, {48, 24, 5, 6}};
    const IconEntries made = test::iconEntriesOf(specs, Transparent);
    const IconEntries madeCursor = test::iconEntriesOf(specs, Transparent, true);

    void SetUp() override {
        SaveFixture::SetUp();
        // writeFileSafely returns an error when it fails, so false means the file was written.
        ASSERT_FALSE(writeFileSafely(path("app.ico"), encodeIconEntries(made)));
        ASSERT_FALSE(writeFileSafely(path("pointer.cur"), encodeIconEntries(madeCursor)));
    }
    // Opens `name`, sets one pixel and returns today's one-image encoding of the edited document.
    std::vector<uint8_t> openAndEdit(const std::string& name, int depth) {
        editor.opener.openFile(path(name));
        // The edit goes to the image the editor shows, which for these files is the 48 x 48 one,
        // the third entry.
        editor.picture.picReal.setPixel(3, 4, rgb(250, 5, 5));
        editor.picture.DocumentModified = true;
        return encodeIconImage(editor.picture.picReal.working(), Transparent, depth);
    }
    // ASSERT macros cannot be used in a function that returns a value, so a failed read is
    // recorded and an empty set returned. Callers therefore assert the number of entries before
    // they index into them.
    IconEntries savedEntries(const std::string& name) {
        IconEntriesResult read = readIconEntriesFile(path(name));
        EXPECT_TRUE(read) << read.error;
        return read ? std::move(*read.value) : IconEntries{};
    }
};

// Drops the directory of a one-image file and leaves the bytes of its image, the form in which the
// entries of a larger file can be compared.
std::vector<uint8_t> onlyImageOf(const std::vector<uint8_t>& single) { return readIconEntries(single).value->entries.at(0).data; }

}  // namespace

// The depth is set before the edit so that the encoding returned by openAndEdit is the one Save
// should produce for the third image.
TEST_F(SeveralImagesFixture, SaveOverAnIconKeepsTheOtherImagesByteForByte) {
    editor.fileSave.SaveBitDepth = 24;
    const std::vector<uint8_t> edited = openAndEdit("app.ico", 24);
    ASSERT_EQ(editor.picture.IconWidth, 48);  // the image today's rule shows
    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries saved = savedEntries("app.ico");
    ASSERT_EQ(saved.entries.size(), 3u);
    EXPECT_EQ(saved.type, 1);
    EXPECT_EQ(saved.entries[0].data, made.entries[0].data);
    EXPECT_EQ(saved.entries[1].data, made.entries[1].data);
    // The edited image must match a one-image encoding of the document at the same depth, so being
    // one of several changes nothing in its bytes.
    EXPECT_EQ(saved.entries[2].data, onlyImageOf(edited));
    const IconImageResult shown = readIconImage(saved.entries[2].data.data(), saved.entries[2].data.size());
    ASSERT_TRUE(shown) << shown.error;
    EXPECT_EQ(shown.value->image.at(3, 4), rgb(250, 5, 5));
    EXPECT_EQ(editor.picture.picReal.pixel(3, 4), rgb(250, 5, 5));
    EXPECT_FALSE(editor.picture.DocumentModified);
    EXPECT_TRUE(platform.shown.empty());

    // Save As at another depth keeps them too, and so does the next Save.
    chooseFile("copy.ico", 1);
    view.saveDepth = [](SaveOptions& o) {
        o.check(4);
        return std::optional(o.confirm());
    };
    ASSERT_TRUE(editor.fileSave.saveAs());
    // Saves copy.ico a second time: the images must still be kept after Save As has given the
    // document a new file.
    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries copy = savedEntries("copy.ico");
    ASSERT_EQ(copy.entries.size(), 3u);
    EXPECT_EQ(copy.entries[0].data, made.entries[0].data);
    // The chosen depth applies to the shown image alone; the 16 x 16 entry above kept its bytes.
    EXPECT_EQ(copy.entries[2].imageBitCount, 4);
    EXPECT_EQ(editor.picture.picReal.pixel(3, 4), rgb(255, 0, 0));  // shown as stored at 4 bits

    const int listed = test::icotoolImageCount(path("app.ico"));
    // A negative count means the external tool is missing. Skipping leaves the test at once, so
    // this check comes after all those that do not need the tool.
    if (listed < 0) GTEST_SKIP() << "icotool (icoutils) is not installed: the saved file was not listed by it";
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(test::icotoolImageCount(path("copy.ico")), 3);
}

TEST_F(SeveralImagesFixture, TheImageOfASingleImageFileKeepsItsColourTable) {
    // One pixel drawn in a colour of the image's own table changes one
    // byte of the file, not the whole image re-quantised.
    const std::vector<uint8_t> one = encodeIconImage(test::patternedSquare(32, Transparent), Transparent, 8);
    ASSERT_FALSE(writeFileSafely(path("one.ico"), one));
    editor.opener.openFile(path("one.ico"));
    // Taken from the picture itself, which guarantees that the colour is in the image's table.
    const Colour inTable = editor.picture.picReal.pixel(20, 25);
    // If the two pixels already had the same colour, the click would change nothing and the count
    // of 1 below could not be reached.
    ASSERT_NE(editor.picture.picReal.pixel(3, 4), inTable);
    test::pencilClickIn(editor, 3, 4, inTable);
    ASSERT_TRUE(editor.fileSave.save());
    EXPECT_TRUE(platform.shown.empty());
    const std::vector<uint8_t> saved = bytesOf("one.ico");
    ASSERT_EQ(saved.size(), one.size());
    int changedBytes = 0;
    // At 8 bits a pixel is one byte, its index into the table. Exactly one difference therefore
    // means that the table, the mask and the other pixels are as they were.
    for (std::size_t i = 0; i < saved.size(); ++i) changedBytes += saved[i] != one[i];
    EXPECT_EQ(changedBytes, 1);
    EXPECT_EQ(editor.picture.picReal.pixel(3, 4), inTable);
}

// In a cursor's directory the planes and bit count fields hold the hot spot, so they have to be
// kept per image here and filled with real values again when the same images are saved as an icon.
TEST_F(SeveralImagesFixture, CursorsKeepEachImagesHotSpot) {
    openAndEdit("pointer.cur", 24);
    EXPECT_EQ(editor.title.lblPath, path("pointer.cur"));  // a cursor keeps its own name
    chooseFile("pointer.cur", 3);
    // Replace the file, in true colour; the other images keep their own hot spots.
    platform.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No};
    ASSERT_TRUE(editor.fileSave.saveAs());
    const IconEntries saved = savedEntries("pointer.cur");
    ASSERT_EQ(saved.entries.size(), 3u);
    EXPECT_EQ(saved.type, 2);
    // The first two come from the specs. The third was (5, 6) and is replaced by the dialog's
    // click at (31, 31), because it belongs to the shown image.
    const std::pair<int, int> hotSpots[] = {{1, 2}, {3, 4}, {31, 31}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(std::make_pair(saved.entries[i].planes, saved.entries[i].bitCount), hotSpots[i]) << i;
        // The third image is left out because its pixels were edited; it is checked by its colour
        // below.
        if (i < 2) {
            EXPECT_EQ(saved.entries[i].data, made.entries[i].data) << i;
        }
    }
    const IconImageResult shown = readIconImage(saved.entries[2].data.data(), saved.entries[2].data.size());
    ASSERT_TRUE(shown) << shown.error;
    EXPECT_EQ(shown.value->image.at(3, 4), rgb(250, 5, 5));
    // Nothing was written beside the documents' folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(platform.runtime), fs::directory_iterator()), 1);

    // Saved as an icon, the cursor's images get planes and depth where the hot spot was.
    editor.fileSave.SaveBitDepth = 24;
    // The document now holds cursor entries, so saving under the icon filter makes the writer
    // change their meaning: hot spot (1, 2) of the first image must become 1 plane and 4 bits.
    chooseFile("pointer.ico", 1);
    view.saveDepth = [](SaveOptions& o) {
        o.check(24);
        return std::optional(o.confirm());
    };
    ASSERT_TRUE(editor.fileSave.saveAs());
    const IconEntries icon = savedEntries("pointer.ico");
    ASSERT_EQ(icon.entries.size(), 3u);
    EXPECT_EQ(icon.type, 1);
    EXPECT_EQ(std::make_pair(icon.entries[0].planes, icon.entries[0].bitCount), std::make_pair(1, 4));
    EXPECT_EQ(std::make_pair(icon.entries[1].planes, icon.entries[1].bitCount), std::make_pair(1, 8));
    // Only directory fields differ between the two kinds of file, so the image bytes stay equal to
    // those first made.
    EXPECT_EQ(icon.entries[0].data, made.entries[0].data);
}

// Kept images belong to the document they were opened with. If they outlived it, a new picture
// saved as an icon would bring along the images of an unrelated file.
TEST_F(SeveralImagesFixture, NewDocumentsAndOpenedPicturesForgetTheImages) {
    ASSERT_FALSE(writeFileSafely(path("picture.bmp"), encodeBmp24(test::patternedSquare(20, Transparent))));
    const std::function<void()> replaceDocument[] = {
        [&] { editor.newDocument.create(); },
        [&] { editor.opener.openFile(path("picture.bmp")); },
    };
    for (const auto& replace : replaceDocument) {
        editor.opener.openFile(path("app.ico"));
        // Without kept images at this point the check below would pass for no reason.
        ASSERT_FALSE(editor.files.keptImages.empty());
        replace();
        editor.picture.DocumentModified = true;
        chooseFile("app.ico", 1);
        ASSERT_TRUE(editor.fileSave.saveAs());
        // The file being replaced still held three images. One in the result shows that the others
        // come from the document and not from the file on disk.
        EXPECT_EQ(savedEntries("app.ico").entries.size(), 1u);
        // The save has just reduced app.ico to one image, and the next round needs it with three.
        ASSERT_FALSE(writeFileSafely(path("app.ico"), encodeIconEntries(made)));
    }
}

TEST_F(SeveralImagesFixture, IconsWhoseImagesCannotBeKeptApartAreNotOpened) {
    // The 16's data made to lie inside the shown 48's: Save could not replace the 48 alone.
    std::vector<uint8_t> bytes = encodeIconEntries(made);
    // An entry's data offset is at 6 + 16 * index + 12. This reads that of entry 2, the 48, at
    // byte 50, adds 4, and stores it for entry 0, the 16, at byte 18.
    setU32(bytes, 6 + 12, getU32(bytes.data() + 6 + 16 * 2 + 12) + 4);
    ASSERT_FALSE(writeFileSafely(path("overlap.ico"), bytes));
    const int width = editor.picture.IconWidth;
    editor.opener.openFile(path("overlap.ico"));
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_NE(platform.shown.back().text.find("overlaps"), std::string::npos) << platform.shown.back().text;
    // A refused file leaves the document that was open before; its size and its empty set of kept
    // images are unchanged.
    EXPECT_EQ(editor.picture.IconWidth, width);
    EXPECT_TRUE(editor.files.keptImages.empty());
}

// Works on a copy so that the stored sample stays as it is and can serve as the original in the
// comparison.
TEST_F(SeveralImagesFixture, AnIconMadeByAnotherProgramKeepsItsImages) {
    const fs::path source = test::testFile("pillow-ico-cur/python.ico");
    fs::copy_file(source, path("python.ico"), fs::copy_options::overwrite_existing);
    const IconEntriesResult original = readIconEntriesFile(source.string());
    ASSERT_TRUE(original) << original.error;
    ASSERT_EQ(original.value->entries.size(), 3u);
    editor.fileSave.SaveBitDepth = 24;
    openAndEdit("python.ico", 24);
    ASSERT_EQ(editor.picture.IconWidth, 48);
    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries saved = savedEntries("python.ico");
    ASSERT_EQ(saved.entries.size(), 3u);
    EXPECT_EQ(saved.entries[0].data, original.value->entries[0].data);
    EXPECT_EQ(saved.entries[1].data, original.value->entries[1].data);
    // Its 48 is a 32-bit image with soft edges: it stays one, every pixel
    // but the edited one with its colour and alpha as stored.
    const IconEntry& was = original.value->entries[2];
    const IconEntry& is = saved.entries[2];
    // The save depth was set to 24, yet a plain Save keeps the image's own 32 bits, since its
    // alpha would be lost otherwise.
    EXPECT_EQ(is.imageBitCount, 32);
    ASSERT_EQ(is.data.size(), was.data.size());
    const IconImageResult before = readIconImage(was.data.data(), was.data.size());
    const IconImageResult after = readIconImage(is.data.data(), is.data.size());
    ASSERT_TRUE(before && after);
    // Counts a pixel once if its colour or its alpha differs, so the expected 1 is the edited
    // pixel at (3, 4).
    int changed = 0;
    for (std::size_t i = 0; i < before.value->image.pixels.size(); ++i)
        changed += before.value->image.pixels[i] != after.value->image.pixels[i] ||
                   before.value->image.alpha[i] != after.value->image.alpha[i];
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(after.value->image.at(3, 4), rgb(250, 5, 5));
    const int listed = test::icotoolImageCount(path("python.ico"));
    if (listed < 0) GTEST_SKIP() << "icotool (icoutils) is not installed: the saved file was not listed by it";
    EXPECT_EQ(listed, 3);
}

// Save As at 32 bits (a bitmap with alpha and its mask) or as PNG.
namespace {

// Pairs the depth picked in the options with the kind of entry it should give. The depth is a
// choice and not a bit count read from the file: both forms are stored with 32 bits, and the png
// flag tells them apart.
struct AlphaForm {
    int depth;
    bool png;
};
constexpr AlphaForm AlphaForms[] = {{AlphaBitmapDepth, false}, {PngEntryDepth, true}};

// Records a failure and returns an empty image when there is not exactly one readable entry to
// give back; with several entries the first is still returned, beside the recorded failure.
IconImage onlyImage(const IconEntries& icon) {
    EXPECT_EQ(icon.entries.size(), 1u);
    if (icon.entries.empty()) return {};
    const IconImageResult read = readIconImage(icon.entries[0].data.data(), icon.entries[0].data.size());
    EXPECT_TRUE(read) << read.error;
    return read ? *read.value : IconImage{};
}

// A 32 x 32 picture with soft alpha: the transparent colour's pixels clear,
// the others at alpha 1 to 255.
Image softPicture() {
    Image soft = test::patternedSquare(32, Transparent);
    soft.alpha.resize(soft.pixels.size());
    // The product is reduced before 1 is added, so the alpha runs from 1 to 255 and never reaches
    // 0: pixel 0 gets 1, pixel 1 gets 38, pixel 7 gets 259 % 255 + 1 = 5. Clear pixels therefore
    // come from the transparent colour alone.
    for (std::size_t i = 0; i < soft.pixels.size(); ++i)
        soft.alpha[i] = soft.pixels[i] == Transparent ? 0 : static_cast<uint8_t>(1 + i * 37 % 255);
    return soft;
}

// Every alpha value as in `expected`, and every colour where it is not clear.
void expectSameRgba(const Image& read, const Image& expected) {
    // Sizes come first, because the loop reads both images at the coordinates of the expected one.
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(read.width, expected.width);
    ASSERT_EQ(read.height, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            ASSERT_EQ(read.alphaAt(x, y), expected.alphaAt(x, y)) << x << "," << y;
            // The colour of a clear pixel cannot be seen, so a writer may store any value there.
            if (expected.alphaAt(x, y) != 0) {
                ASSERT_EQ(read.at(x, y), expected.at(x, y)) << x << "," << y;
            }
        }
}

}  // namespace

// Starts from a picture without alpha, so the alpha in the file has to be made from the
// transparent colour: 0 where a pixel has it, 255 elsewhere.
TEST_F(SeveralImagesFixture, SaveAs32BitsOrPngMakesTheTransparentColourClearAndSaveKeepsTheForm) {
    for (const AlphaForm& form : AlphaForms) {
        SCOPED_TRACE(form.depth);
        const std::string name = "alpha" + std::to_string(form.depth) + ".ico";
        chooseFile(name, 1);
        view.saveDepth = [&](SaveOptions& o) {
            o.check(form.depth);
            return std::optional(o.confirm());
        };
        freshPicture();
        ASSERT_TRUE(editor.fileSave.saveAs());
        EXPECT_EQ(editor.fileSave.SaveBitDepth, form.depth);
        const IconEntries saved = savedEntries(name);
        ASSERT_EQ(saved.entries.size(), 1u);
        EXPECT_EQ(saved.entries[0].png, form.png);
        EXPECT_EQ(saved.entries[0].imageBitCount, 32);
        // The picture's colours exactly, opaque but for the transparent colour.
        Image expected = editor.picture.picReal.working();
        expected.alpha.assign(expected.pixels.size(), 255);
        // Pixel (1, 0) is the one freshPicture gives the transparent colour.
        expected.alpha[expected.index(1, 0)] = 0;
        expectSameRgba(onlyImage(saved).image, expected);
        EXPECT_EQ(editor.picture.picReal.pixel(0, 0), rgb(250, 5, 5));  // reloaded as stored
        EXPECT_EQ(editor.picture.picReal.pixel(1, 0), Transparent);
        // Save after an edit writes the same form again.
        editor.picture.picReal.setPixel(5, 5, rgb(1, 2, 3));
        editor.picture.DocumentModified = true;
        ASSERT_TRUE(editor.fileSave.save());
        const IconEntries again = savedEntries(name);
        ASSERT_EQ(again.entries.size(), 1u);
        // The form chosen in Save As holds for the next Save, in the same way as a lower depth
        // does.
        EXPECT_EQ(again.entries[0].png, form.png);
        EXPECT_EQ(again.entries[0].imageBitCount, 32);
        EXPECT_EQ(onlyImage(again).image.at(5, 5), rgb(1, 2, 3));
    }
    // Of an icon of several images the shown one takes the form; the others are copied.
    openAndEdit("app.ico", 24);
    chooseFile("several.ico", 1);
    view.saveDepth = [](SaveOptions& o) {
        o.check(AlphaBitmapDepth);
        return std::optional(o.confirm());
    };
    ASSERT_TRUE(editor.fileSave.saveAs());
    const IconEntries several = savedEntries("several.ico");
    ASSERT_EQ(several.entries.size(), 3u);
    EXPECT_EQ(several.entries[0].data, made.entries[0].data);
    EXPECT_EQ(several.entries[1].data, made.entries[1].data);
    EXPECT_EQ(several.entries[2].imageBitCount, 32);
    // The shown image was a 24-bit bitmap and is now a 32-bit bitmap, not a PNG. The edited pixel
    // checked below must be opaque in it.
    EXPECT_FALSE(several.entries[2].png);
    const IconImageResult shown = readIconImage(several.entries[2].data.data(), several.entries[2].data.size());
    ASSERT_TRUE(shown) << shown.error;
    EXPECT_EQ(shown.value->image.at(3, 4), rgb(250, 5, 5));
    EXPECT_EQ(shown.value->image.alphaAt(3, 4), 255);
}

// Here the picture brings its own alpha, and the values between 0 and 255 must pass through
// opening and saving without being rounded to clear or opaque.
TEST_F(SeveralImagesFixture, SaveAs32BitsOrPngKeepsAPicturesSoftAlpha) {
    const Image soft = softPicture();
    // Each form opened and saved as the other: both directions between the two writers.
    for (const AlphaForm& form : AlphaForms) {
        SCOPED_TRACE(form.depth);
        IconEntries source;
        // The source takes the form opposite to the one being saved, a bitmap for PNG and a PNG
        // for the bitmap. NoColour is passed because the alpha already says which pixels are
        // clear.
        source.entries.push_back(*makeIconEntry(soft, NoColour, form.png ? AlphaBitmapDepth : PngEntryDepth).value);
        ASSERT_FALSE(writeFileSafely(path("soft.ico"), encodeIconEntries(source)));
        editor.opener.openFile(path("soft.ico"));
        chooseFile("saved.ico", 1);
        view.saveDepth = [&](SaveOptions& o) {
            o.check(form.depth);
            return std::optional(o.confirm());
        };
        ASSERT_TRUE(editor.fileSave.saveAs());
        const IconEntries saved = savedEntries("saved.ico");
        ASSERT_EQ(saved.entries.size(), 1u);
        EXPECT_EQ(saved.entries[0].png, form.png);
        expectSameRgba(onlyImage(saved).image, soft);
    }
}

// The answer Yes means 24 bits for a picture without alpha, but 32 bits for one that has it, as 24
// could not hold the soft edges.
TEST_F(SeveralImagesFixture, TrueColourCursorsKeepAlphaAt32Bits) {
    IconEntries source;
    source.entries.push_back(*makeIconEntry(softPicture(), NoColour, PngEntryDepth).value);
    ASSERT_FALSE(writeFileSafely(path("soft.ico"), encodeIconEntries(source)));
    editor.opener.openFile(path("soft.ico"));
    chooseFile("soft.cur", 3);
    platform.messageAnswers = {MsgAnswer::Yes};
    ASSERT_TRUE(editor.fileSave.saveAs());
    EXPECT_EQ(editor.fileSave.SaveBitDepth, AlphaBitmapDepth);
    const IconEntries saved = savedEntries("soft.cur");
    ASSERT_TRUE(saved.isCursor());
    ASSERT_EQ(saved.entries.size(), 1u);
    // The default click again, read from the two directory fields that hold a cursor's hot spot.
    EXPECT_EQ(std::make_pair(saved.entries[0].planes, saved.entries[0].bitCount), std::make_pair(31, 31));
    // The picture was opened from a PNG entry, but the cursor is written as a 32-bit bitmap.
    EXPECT_FALSE(saved.entries[0].png);
    EXPECT_EQ(saved.entries[0].imageBitCount, 32);
    expectSameRgba(onlyImage(saved).image, softPicture());
}
