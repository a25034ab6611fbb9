// A cursor stays a cursor: opened, it keeps its own name; Save writes it back
// in place with every image's hot spot, without asking for one; the hot-spot
// dialog starts at the hot spot the image has; Escape on the colours question
// saves nothing; hot spots carried to other sizes land on the nearest pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <deque>
#include <set>

#include "editor/CommandSurface.h"
#include "editor/Editor.h"
#include "fakes/ScriptedDialogs.h"
#include "fakes/ScriptedPlatform.h"
#include "files/FileSave.h"
#include "files/HotSpotChoice.h"
#include "files/IconImages.h"
#include "files/OpenFile.h"
#include "files/PencilClick.h"
#include "formats/CursorWriter.h"
#include "formats/IconEntries.h"
#include "formats/IconReader.h"
#include "formats/SafeFile.h"
#include "imaging/IconResize.h"
#include "shell/DocumentTitle.h"
#include "shell/EditorServices.h"
#include "shell/Tools.h"
#include "support/CursorPictures.h"
#include "support/FolderSnapshot.h"
#include "support/TestFiles.h"
#include "shell/DocumentPicture.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

using Spot = std::pair<int, int>;

// The hot-spot dialog as the user meets it: what it showed on opening, then
// the scripted answer (OK by default).
struct CursorView : test::ScriptedDialogs {
    struct Start {
        bool chosen;
        std::string txtX, txtY;
    };
    // One entry for each opening of the dialog, so its size tells a test how often the hot spot
    // was asked for.
    std::vector<Start> starts;
    std::function<std::optional<HotSpotAnswer>(HotSpotChoice&)> answer = [](HotSpotChoice& d) { return ok(d); };
    // The handler notes the dialog's state before it calls answer, since the answer may move the
    // hot spot. It reads answer at each call, so a test can replace it at any time. It also
    // captures this, so the view must stay where it was built.
    CursorView() {
        hotSpot = [this](HotSpotChoice& d) {
            starts.push_back({d.HotSpotChosen, d.txtX, d.txtY});
            return answer(d);
        };
    }
    // OK: it closes the dialog with the hot spot chosen; without one it
    // stays open until the frame closes it.
    static std::optional<HotSpotAnswer> ok(HotSpotChoice& d) { return HotSpotAnswer{d.confirm()}; }
    // Nullopt stands for a cancelled dialog, whatever was clicked before it.
    static std::optional<HotSpotAnswer> cancel(HotSpotChoice&) { return std::nullopt; }
};

// Cursor files made by the converter's writer: a 16, a 24 and a 32 (the 32
// is the one the grid shows), each with its own hot spot.
struct CursorSave : ::testing::Test {
    test::ScriptedPlatform platform;
    Editor editor{platform};
    CursorView view;
    test::TempFolder dir;
    // The order matters: index 1 is the 24 and index 2 the 32, and tests use these positions for
    // selectImage and for the saved entries.
    const std::vector<CursorFrame> frames{{test::cursorPicture(16, 1), 3, 4},
                                          {test::cursorPicture(24, 2), 20, 10},
                                          {test::cursorPicture(32, 3), 10, 20}};

    void SetUp() override {
        // The scripted dialogs are in place before Load, so from then on the editor asks the view
        // for hot spots.
        editor.setDialogs(&view.dialogs());
        ASSERT_TRUE(editor.Load(""));
        std::vector<std::string> texts(53);
        texts[10] = "Untitled";
        // Texts 18 and 19 are the question about colours and its title; the test of Escape
        // recognises the box by that title.
        texts[18] = "True colour cursor?";
        texts[19] = "Cursor Colors";
        editor.messages.assign(texts);
        editor.title.lblPath = "Untitled";
        ASSERT_FALSE(writeFileSafely(dir.file("c.cur"), encodeCursorFile(frames)));
        // Holds the 32 alone, with hot spot 10,20, for the cases where no other image has to be
        // kept.
        ASSERT_FALSE(writeFileSafely(dir.file("one.cur"), encodeCursorFile({frames[2]})));
    }
    void open(const std::string& name) {
        editor.opener.openFile(dir.file(name));
        ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    }
    void pencilClick(int x, int y) { test::pencilClick(editor, x, y); }
    // Queues the answer to the file dialog and saves nothing by itself; the test calls
    // editor.fileSave.saveAs() afterwards.
    void saveAs(const std::string& name) {
        platform.saveAnswers.push_back(FileChoice{dir.file(name), FileSave::CursorFilter});
    }
    IconEntries entriesOf(const std::string& name) const {
        IconEntriesResult read = readIconEntriesFile(dir.file(name));
        EXPECT_TRUE(read) << name << ": " << read.error;
        return read ? std::move(*read.value) : IconEntries{};
    }
    // A cursor's directory has no planes or bit count: the same two fields hold the hot spot, x in
    // planes and y in bitCount. For the 24 they read 20 and 10, which is why the colour depth is
    // checked through imageBitCount instead.
    static std::vector<Spot> hotSpotsOf(const IconEntries& file) {
        std::vector<Spot> out;
        for (const IconEntry& e : file.entries) out.emplace_back(e.planes, e.bitCount);
        return out;
    }
    // Returns names in a set, because a directory is listed in no fixed order.
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
        return names;
    }
};

Image pictureOf(const IconEntry& e) {
    IconImageResult read = readIconImage(e.data.data(), e.data.size());
    EXPECT_TRUE(read) << read.error;
    return read ? read.value->image : Image();
}

}  // namespace

// Runs over a file of three images and a file of one, since saving in place must keep the images
// beside the edited one as well as the edited one's hot spot.
TEST_F(CursorSave, SaveWritesAnOpenedCursorBackInPlaceWithItsHotSpots) {
    const struct {
        std::string name;
        std::vector<Spot> hotSpots;
    } cases[] = {{"c.cur", {{3, 4}, {20, 10}, {10, 20}}}, {"one.cur", {{10, 20}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the save, which overwrites this very file.
        const IconEntries original = entriesOf(c.name);
        open(c.name);
        EXPECT_EQ(editor.title.lblPath, dir.file(c.name));
        EXPECT_EQ(editor.title.caption, c.name + " - Quor Glimmerpane");
        ASSERT_EQ(editor.picture.IconWidth, 32);
        // The corner must start out transparent; otherwise finding red there later would not prove
        // that the pencil had drawn it.
        ASSERT_EQ(editor.picture.picReal.pixel(0, 0), editor.picture.TransparentColor);
        pencilClick(0, 0);
        ASSERT_TRUE(editor.picture.DocumentModified);

        ASSERT_TRUE(editor.commands.run("Save"));  // Ctrl+S
        EXPECT_TRUE(view.starts.empty()) << "the hot spot was asked for again";
        EXPECT_TRUE(platform.shown.empty()) << platform.shown.front().text;
        EXPECT_FALSE(editor.picture.DocumentModified);
        EXPECT_EQ(filesInFolder(), (std::set<std::string>{"c.cur", "one.cur"})) << "no icon beside the cursor";
        const IconEntries saved = entriesOf(c.name);
        // Type 2 in the file header marks a cursor; an icon has 1.
        EXPECT_EQ(saved.type, 2);
        EXPECT_EQ(hotSpotsOf(saved), c.hotSpots);
        ASSERT_EQ(saved.entries.size(), c.hotSpots.size());
        // The 32 is the last entry in both files, so back() is the image drawn on.
        const Image drawn = pictureOf(saved.entries.back());
        EXPECT_EQ(drawn.at(0, 0), rgb(255, 0, 0));
        // The corner was transparent before, so the drawn pixel must have gained full alpha as
        // well as its colour.
        EXPECT_EQ(drawn.alphaAt(0, 0), 255);
        // The images not drawn on are kept byte for byte.
        for (std::size_t i = 0; i + 1 < saved.entries.size(); ++i) EXPECT_EQ(saved.entries[i].data, original.entries[i].data) << i;
    }
}

TEST_F(CursorSave, SaveKeepsTheHotSpotChosenAtTheLastSaveAs) {
    // An untitled picture saved as a cursor, then drawn on and saved again.
    view.answer = [](HotSpotChoice& d) {
        d.pointOverIcon(20, 9);
        d.chooseHotSpotShown();
        return CursorView::ok(d);
    };
    saveAs("drawn.cur");
    // No message answer is queued, so the question about colours gets the fake's default, Yes.
    ASSERT_TRUE(editor.fileSave.saveAs());
    ASSERT_EQ(view.starts.size(), 1u);
    EXPECT_FALSE(view.starts[0].chosen) << "a picture has no hot spot yet";
    EXPECT_EQ(view.starts[0].txtX, "");
    // Emptied here so that the check after the resize sees just the boxes shown from now on.
    platform.shown.clear();  // the colours question
    pencilClick(5, 5);
    ASSERT_TRUE(editor.commands.run("Save"));
    // Still one opening: Save used the hot spot chosen in Save As and did not ask again.
    EXPECT_EQ(view.starts.size(), 1u);
    EXPECT_EQ(hotSpotsOf(entriesOf("drawn.cur")), (std::vector<Spot>{{20, 9}}));
    EXPECT_EQ(pictureOf(entriesOf("drawn.cur").entries[0]).at(5, 5), rgb(255, 0, 0));

    // Made smaller since, the document keeps its hot spot inside the image.
    editor.sizeDialog.chooseSize(0);  // 16 x 16
    const std::optional<IconSize> size16 = editor.sizeDialog.confirm();
    ASSERT_TRUE(size16);
    editor.sizeDialog.resizeTo(*size16);
    // Set by hand so that the check after Save proves that Save cleared it.
    editor.picture.DocumentModified = true;
    ASSERT_TRUE(editor.commands.run("Save"));
    EXPECT_EQ(view.starts.size(), 1u);
    EXPECT_TRUE(platform.shown.empty()) << platform.shown.front().text;
    EXPECT_FALSE(editor.picture.DocumentModified);
    const IconEntries small = entriesOf("drawn.cur");
    ASSERT_EQ(small.entries.size(), 1u);
    EXPECT_EQ(small.entries[0].width, 16);
    // The hot spot is kept inside the image, not scaled: x = 20 is past the last column of a 16
    // and becomes 15, while y = 9 fits and stays. Scaling would have halved x to 10.
    EXPECT_EQ(hotSpotsOf(small), (std::vector<Spot>{{15, 9}}));
}

// The documents are opened by lambdas, so each case can also choose which image is on the grid
// before the dialog opens.
TEST_F(CursorSave, TheHotSpotDialogStartsAtTheHotSpotOfTheImageOnTheGrid) {
    const struct {
        std::string what;
        std::function<void()> document;
        Spot start;
    } cases[] = {
        {"the 32 of several", [&] { open("c.cur"); }, {10, 20}},
        {"the 24 of several", [&] { open("c.cur"); editor.images.selectImage(1); }, {20, 10}},
        {"a cursor of one image", [&] { open("one.cur"); }, {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.document();
        saveAs("copy.cur");
        // Assigning replaces the whole queue, so an answer left unused by one case cannot reach
        // the next.
        platform.messageAnswers = {MsgAnswer::Yes, MsgAnswer::No};  // true colour; the others keep their own
        ASSERT_TRUE(editor.fileSave.saveAs());
        ASSERT_EQ(view.starts.size(), 1u);
        EXPECT_TRUE(view.starts[0].chosen);
        // The dialog's text carries a leading space before the number, as in " 10". With no hot
        // spot chosen it is empty, without the space.
        EXPECT_EQ(view.starts[0].txtX, " " + std::to_string(c.start.first));
        EXPECT_EQ(view.starts[0].txtY, " " + std::to_string(c.start.second));
        // OK without a click keeps it.
        const std::vector<Spot> saved = hotSpotsOf(entriesOf("copy.cur"));
        // Guards the index below, which would otherwise read past the end if fewer images had been
        // written than expected.
        ASSERT_LT(editor.files.keptImages.edited, saved.size());
        EXPECT_EQ(saved[editor.files.keptImages.edited], c.start);
        view.starts.clear();
        platform.shown.clear();
        // With the copy gone, the next case saves to a new name again. A file left there would
        // bring up the question about replacing it, and the scripted answers would go to the wrong
        // boxes.
        fs::remove(dir.file("copy.cur"));
    }

    // Cancelled at the start, nothing is written.
    open("one.cur");
    saveAs("never.cur");
    platform.messageAnswers = {MsgAnswer::Yes};
    // The view lives through the whole test, so this cancel also replaces the answer used by the
    // cases above.
    view.answer = CursorView::cancel;
    EXPECT_FALSE(editor.fileSave.saveAs());
    EXPECT_FALSE(fs::exists(dir.file("never.cur")));
    // A cancelled Save As must not move the document to the new name: the title still names the
    // file that was opened.
    EXPECT_EQ(editor.title.lblPath, dir.file("one.cur"));
}

// Escape is scripted as Cancel. The check is that nothing moved at all: files, runtime folder,
// title, modified flag and colour depth.
TEST_F(CursorSave, EscapeOnTheColoursQuestionCancelsTheSave) {
    open("c.cur");
    pencilClick(0, 0);
    const std::vector<uint8_t> before = test::readBytes(dir.file("c.cur"));
    // The question about colours decides the depth, so a cancelled one must leave the earlier
    // value in place.
    const int depth = editor.fileSave.SaveBitDepth;
    const test::FolderSnapshot runtime = test::snapshotOf(platform.runtime);
    const struct {
        std::string name;
        std::deque<MsgAnswer> answers;
    } cases[] = {{"new.cur", {MsgAnswer::Cancel}}, {"c.cur", {MsgAnswer::Yes, MsgAnswer::Cancel}}};  // Yes: replace c.cur
    for (const auto& [name, answers] : cases) {
        SCOPED_TRACE(name);
        saveAs(name);
        platform.messageAnswers = answers;
        EXPECT_FALSE(editor.fileSave.saveAs());
        ASSERT_FALSE(platform.shown.empty());
        // Looks at the last box, because for c.cur the question about replacing the file comes
        // first.
        EXPECT_EQ(platform.shown.back().title, "Cursor Colors");
        EXPECT_EQ(platform.shown.back().buttons, MsgButtons::YesNoCancel);
        // The question about colours comes before the hot-spot dialog, so cancelling it means that
        // the dialog never opens.
        EXPECT_TRUE(view.starts.empty());
        EXPECT_EQ(filesInFolder(), (std::set<std::string>{"c.cur", "one.cur"}));
        EXPECT_EQ(test::readBytes(dir.file("c.cur")), before);
        // Comparing the whole folder also catches a temporary file left behind by the broken-off
        // save.
        EXPECT_EQ(test::snapshotOf(platform.runtime), runtime);
        EXPECT_TRUE(editor.picture.DocumentModified);
        EXPECT_EQ(editor.title.lblPath, dir.file("c.cur"));
        EXPECT_EQ(editor.fileSave.SaveBitDepth, depth);
        platform.shown.clear();
    }
}

// Watches two folders, the target's and the runtime folder, so that a helper file written beside
// the cursor or in the temporary place shows up.
TEST_F(CursorSave, ACursorOfSeveralImagesIsWrittenWithNoOtherFileAnywhere) {
    open("c.cur");
    pencilClick(0, 0);
    // Taken after the drawing and before the save, so any difference found later comes from the
    // save.
    const test::FolderSnapshot folder = test::snapshotOf(dir.path()), runtime = test::snapshotOf(platform.runtime);
    view.answer = [](HotSpotChoice& d) {
        d.pointOverIcon(7, 8);
        d.chooseHotSpotShown();
        return CursorView::ok(d);
    };
    saveAs("three.cur");
    platform.messageAnswers = {MsgAnswer::Yes, MsgAnswer::No};  // true colour; the others keep their own
    ASSERT_TRUE(editor.fileSave.saveAs());
    EXPECT_EQ(view.starts.size(), 1u);
    // The empty list excuses no file, so the text must name every change. "(new)" marks a file
    // that was not there before.
    EXPECT_EQ(test::changesOutside(folder, test::snapshotOf(dir.path()), {}), "three.cur (new)\n");
    EXPECT_EQ(test::snapshotOf(platform.runtime), runtime);
    // The new hot spot 7,8 goes to the edited 32 alone; the answer No leaves 3,4 and 20,10 on the
    // others.
    EXPECT_EQ(hotSpotsOf(entriesOf("three.cur")), (std::vector<Spot>{{3, 4}, {20, 10}, {7, 8}}));
    EXPECT_EQ(pictureOf(entriesOf("three.cur").entries[2]).at(0, 0), rgb(255, 0, 0));
    // The document shows what was written; Save writes the target alone again.
    EXPECT_FALSE(editor.picture.DocumentModified);
    EXPECT_EQ(editor.picture.picReal.pixel(0, 0), rgb(255, 0, 0));
    const test::FolderSnapshot saved = test::snapshotOf(dir.path());
    // Draws on another pixel, so that the second save has different bytes to write and the
    // snapshots can show it.
    pencilClick(1, 0);
    ASSERT_TRUE(editor.commands.run("Save"));
    // No "(new)" this time: the file existed in the second snapshot and its contents changed.
    EXPECT_EQ(test::changesOutside(saved, test::snapshotOf(dir.path()), {}), "three.cur\n");
    EXPECT_EQ(test::snapshotOf(platform.runtime), runtime);
}

// Cancels both before and after a click in the dialog. The click matters, since a spot chosen and
// then cancelled must not reach the file or the document.
TEST_F(CursorSave, ACancelledHotSpotDialogReturnsNothingAndWritesNothing) {
    const struct {
        std::string what;
        std::string document;
        std::function<std::optional<HotSpotAnswer>(HotSpotChoice&)> answer;
    } cases[] = {
        {"several images, cancelled after a click", "c.cur",
         [](HotSpotChoice& d) {
             d.pointOverIcon(1, 1);
             d.chooseHotSpotShown();
             return CursorView::cancel(d);
         }},
        {"one image, cancelled at once", "one.cur", CursorView::cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.document);
        pencilClick(0, 0);
        const test::FolderSnapshot folder = test::snapshotOf(dir.path()), runtime = test::snapshotOf(platform.runtime);
        // Emptied for each case so that the count at the end covers its two Save As attempts and
        // nothing earlier.
        view.starts.clear();
        view.answer = c.answer;
        // Tries a new name and then the document's own file, where a save started too early would
        // damage the original.
        for (const char* target : {"new.cur", c.document.c_str()}) {
            saveAs(target);
            platform.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Yes};  // replace an existing file; true colour
            // No file of that name exists, so no question about replacing it comes up. Its Yes is
            // dropped, leaving one answer for the colours. The std::string makes this compare the
            // text and not the two pointers.
            if (target == std::string("new.cur")) platform.messageAnswers.pop_front();
            EXPECT_FALSE(editor.fileSave.saveAs()) << target;
            EXPECT_EQ(test::snapshotOf(dir.path()), folder) << target;
            EXPECT_EQ(test::snapshotOf(platform.runtime), runtime) << target;
            // The drawing is still unsaved after a cancel, so the document must stay marked as
            // modified.
            EXPECT_TRUE(editor.picture.DocumentModified);
            EXPECT_EQ(editor.title.lblPath, dir.file(c.document));
        }
        // Ctrl+S keeps the known hot spot without asking: it writes.
        ASSERT_TRUE(editor.commands.run("Save"));
        // One opening for each of the two Save As attempts and none for Save.
        EXPECT_EQ(view.starts.size(), 2u);
        EXPECT_EQ(test::changesOutside(folder, test::snapshotOf(dir.path()), {}), c.document + "\n");
        platform.shown.clear();
    }
}

// The scaled value is value * to / from, rounded and then held between 0 and to - 1. So 20 * 32 /
// 24 = 26.67 gives 27, while 47 * 16 / 48 = 15.67 rounds to 16 and is held at 15. A negative value
// gives 0, and so does a source size of 0, which could not be divided by.
TEST(CursorHotSpot, ScaledHotSpotsRoundToTheNearestPixelInsideTheImage) {
    const struct {
        int value, to, from, scaled;
    } cases[] = {
        {20, 32, 24, 27},  // 26.67
        {40, 32, 48, 27},  // 26.67
        {10, 16, 24, 7},   // 6.67
        {20, 16, 24, 13},  // 13.33
        {16, 16, 32, 8},   // exact
        {1, 16, 32, 0},    // 0.5: halves to even
        {3, 16, 32, 2},    // 1.5
        {5, 16, 32, 2},    // 2.5
        {31, 48, 32, 46},  // 46.5
        {47, 16, 48, 15},  // 15.67 would be 16: kept inside
        {31, 64, 32, 62},
        {-3, 16, 32, 0},
        {5, 16, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaledHotSpot(c.value, c.to, c.from), c.scaled) << c.value << " from " << c.from << " to " << c.to;
}

TEST_F(CursorSave, ImagesGivenTheNewHotSpotTakeItScaledToTheNearestPixel) {
    open("c.cur");
    // Starts from the middle size, so the same save has to scale down to the 16 and up to the 32.
    editor.images.selectImage(1);  // the 24
    view.answer = [](HotSpotChoice& d) {
        d.pointOverIcon(20, 10);
        d.chooseHotSpotShown();
        return CursorView::ok(d);
    };
    saveAs("scaled.cur");
    // The second Yes is what sets this test apart: with No the other images would keep their own
    // hot spots, 3,4 and 10,20.
    platform.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Yes};  // true colour; scale to the others
    ASSERT_TRUE(editor.fileSave.saveAs());
    // 20,10 on 24 pixels: 13.33,6.67 on 16 and 26.67,13.33 on 32.
    EXPECT_EQ(hotSpotsOf(entriesOf("scaled.cur")), (std::vector<Spot>{{13, 7}, {20, 10}, {27, 13}}));
}

// The cursor's 32-bit images keep their form through Ctrl+S: the drawn pixel
// changes, every other keeps its colour and alpha.
TEST_F(CursorSave, SaveKeepsAnEditedCursorImagesAlpha) {
    // The 32 is last and is the one opened on the grid, so entry 0 is the untouched image and
    // entry 1 the edited one.
    const std::vector<CursorFrame> soft{{test::cursorPicture(24, 2), 20, 10}, {test::cursorPicture(32, 3), 10, 20}};
    std::vector<uint8_t> bytes = encodeCursorFile(soft);
    ASSERT_FALSE(writeFileSafely(dir.file("soft.cur"), bytes));
    const IconEntries original = entriesOf("soft.cur");
    // Checked before the edit: without 32-bit data at the start, the depth found after the save
    // would prove nothing.
    ASSERT_EQ(original.entries.back().imageBitCount, 32);
    open("soft.cur");
    ASSERT_EQ(editor.picture.IconWidth, 32);
    pencilClick(1, 0);
    ASSERT_TRUE(editor.fileSave.save());
    const IconEntries saved = entriesOf("soft.cur");
    ASSERT_EQ(saved.entries.size(), 2u);
    // The 24 was not drawn on and must come back byte for byte.
    EXPECT_EQ(saved.entries[0].data, original.entries[0].data);
    EXPECT_EQ(saved.entries[1].imageBitCount, 32);
    EXPECT_EQ(hotSpotsOf(saved), (std::vector<Spot>{{20, 10}, {10, 20}}));
    const Image before = pictureOf(original.entries[1]), after = pictureOf(saved.entries[1]);
    int changed = 0;
    // Adds 1 for each pixel whose colour or alpha differs. Colour counts here even where alpha is
    // 0, so a clear pixel that came back with another colour would be noticed too. The index runs
    // over the original, so both pictures must have the same size.
    for (std::size_t i = 0; i < before.pixels.size(); ++i)
        changed += before.pixels[i] != after.pixels[i] || before.alpha[i] != after.alpha[i];
    EXPECT_EQ(changed, 1);
}
