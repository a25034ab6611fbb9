/*
 * Clicks buttons and menu items by name on a whole editor with a scripted platform, and checks
 * which command ran and what it did to the document. A click passes several gates in turn: the
 * name must match a command, the button must be enabled, and the command's own condition must
 * hold; the RouteResult tells where it stopped. The view is a fake that answers menu questions
 * from a map and records what it is told to draw. The last tests leave the editor out and read
 * skin files, first one written on the spot and then the shipped one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "fakes/ScriptedDialogs.h"
#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "shell/SkinView.h"
#include "editor/CommandSurface.h"
#include "imaging/Filters.h"
#include "imaging/History.h"
#include "imaging/Transforms.h"
#include "shell/ToolState.h"
#include "shell/Tools.h"
#include "imaging/RegionSelection.h"
#include "resources/SkinFile.h"
#include "shell/SkinButtons.h"
#include "ui/Languages.h"
#include "support/TestFiles.h"
#include "shell/DocumentPicture.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// Stands in for the window: it serves as skin view and as source of the scripted dialogs. Tests
// write menuEnabled and read the other fields.
struct RoutingView : SkinView, test::ScriptedDialogs {
    std::map<std::string, bool> menuEnabled;  // items not listed are enabled
    std::map<std::string, bool> skinButtons;  // the last state drawn per button
    int skinsApplied = 0;
    bool menuItemEnabled(const std::string& name) const override {
        const auto it = menuEnabled.find(name);
        // A name that was never set counts as enabled, so a test only has to list the items it
        // wants to switch off.
        return it == menuEnabled.end() || it->second;
    }
    void enableSkinButton(const std::string& name, bool enabled) override { skinButtons[name] = enabled; }
    void applySkin(const SkinFile&) override { ++skinsApplied; }
};

struct Routing : ::testing::Test {
    test::ScriptedPlatform platform;
    // Built on the platform and so declared after it, as members are initialised in the order of
    // their declaration. The reference commands in turn needs the editor.
    Editor editor{platform};
    RoutingView view;
    CommandSurface& commands = editor.commands;

    // View and dialogs are attached before the load, so whatever the editor draws or asks while
    // loading reaches them. A failure here keeps the test body from running.
    void SetUp() override {
        editor.setSkinView(&view);
        editor.setDialogs(&view.dialogs());
        ASSERT_TRUE(editor.Load(""));
    }
    // A stroke of the pencil at pixel (1, 1), so that there is something to undo.
    void stroke() {
        // 15 / 10 = 1, so the press lands in cell (1, 1); the release at the same place leaves it
        // a single dot.
        editor.tools.canvasPress(1, 0, 15, 15);
        editor.tools.canvasRelease(1, 0, 15, 15);
    }
};

}  // namespace

TEST_F(Routing, EveryBindingReachesExactlyOneCommand) {
    // The complete list, compared as a set: a button added to or dropped from the command table
    // must be changed here too.
    const std::set<std::string> skinButtons{
        "Help",  "Pencil", "Eraser", "Line",  "Flood", "FilledRect", "Rect",  "FilledEllipse", "Ellipse", "Text",
        "Region", "Changer", "Picker", "Inverse", "Gray", "Sharp",   "Blur",  "MoveU",         "MoveD",   "MoveR",
        "MoveL", "New",    "Open",   "Save",  "Cut",   "Copy",       "Paste", "Delete",        "Undo",    "Redo"};
    std::set<std::string> names, skins, items, shortcuts, buttons, keys;
    for (const Command& c : commandTable()) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        // Notes a binding and fails if it was there before. A null binding means that the command
        // has none of that kind.
        auto once = [&](std::set<std::string>& seen, const char* binding) {
            if (binding) {
                EXPECT_TRUE(seen.insert(binding).second) << c.name << ": " << binding;
            }
        };
        once(skins, c.skinButton);
        once(items, c.menuItem);
        // Menu and popup items share one set, so the same item name may not appear in both. The
        // tool buttons and hidden buttons below share one likewise.
        once(items, c.popupItem);
        once(shortcuts, c.shortcut);
        once(buttons, c.toolButton);
        once(buttons, c.hiddenButton);
        // Key code 0 means no key. The slash keeps code and shift apart: without it, 11 with 2 and
        // 1 with 12 would give the same text.
        if (c.key.keyCode) once(keys, (std::to_string(c.key.keyCode) + "/" + std::to_string(c.key.shift)).c_str());
    }
    EXPECT_EQ(skins, skinButtons);
    // Every tool-box button is a command.
    for (const ToolRow& t : Tools::table()) EXPECT_NE(commandOfToolButton(t.button), nullptr) << t.button;
}

TEST_F(Routing, StartUpSkinsTheWindowAndDisablesTheClipboardButtons) {
    EXPECT_EQ(view.skinsApplied, 1);
    for (const char* name : {"Cut", "Copy", "Paste", "Delete", "Undo", "Redo"}) {
        // Checks the editor's own record; the next line checks the state the view was given to
        // draw.
        EXPECT_FALSE(editor.skinButtons.skinButtonEnabled(name)) << name;
        EXPECT_FALSE(view.skinButtons[name]) << name;
    }
    EXPECT_TRUE(editor.skinButtons.skinButtonEnabled("Pencil"));
    EXPECT_TRUE(editor.skinButtons.skin().found);
    EXPECT_TRUE(editor.skinButtons.skin().missing({"Pencil", "Help", "Redo"}).empty());
}

TEST_F(Routing, ToolButtonsChooseTheirTools) {
    // Pencil stands last because a fresh editor already holds it, as stroke() relies on; clicked
    // first, it would prove nothing.
    struct Case {
        const char* name;
        ToolId tool;
    } cases[] = {{"Eraser", ToolId::Eraser},         {"Line", ToolId::Line},
                 {"Flood", ToolId::Flood},           {"FilledRect", ToolId::FilledRect},
                 {"Rect", ToolId::Rect},             {"FilledEllipse", ToolId::FilledEllipse},
                 {"Ellipse", ToolId::Ellipse},       {"Text", ToolId::Text},
                 {"Changer", ToolId::Changer},       {"Picker", ToolId::Picker},
                 {"Pencil", ToolId::Pencil}};
    for (const auto& c : cases) {
        EXPECT_EQ(commands.skinButtonClicked(c.name), RouteResult::Ran) << c.name;
        EXPECT_EQ(editor.toolState.tool, c.tool) << c.name;
    }
}

TEST_F(Routing, NamesAreComparedWithCaseAndUnknownNamesDoNothing) {
    // Any tool but the pencil, so that a loose match of one of the pencil names would show as a
    // changed tool.
    editor.tools.select(ToolId::Line);
    for (const char* name : {"help", "pencil", "PENCIL", "Pencil ", "", "Zoom"})
        EXPECT_EQ(commands.skinButtonClicked(name), RouteResult::NoMatch) << name;
    EXPECT_EQ(editor.toolState.tool, ToolId::Line);
}

TEST_F(Routing, ADisabledButtonIgnoresItsClicks) {
    editor.tools.select(ToolId::Line);
    editor.skinButtons.enableSkinButton("Pencil", false);
    // Disabled and not NoMatch: the name is known, but the click stops at the button's state
    // before any tool is chosen.
    EXPECT_EQ(commands.skinButtonClicked("Pencil"), RouteResult::Disabled);
    EXPECT_EQ(editor.toolState.tool, ToolId::Line);
    editor.skinButtons.enableSkinButton("Pencil", true);
    EXPECT_EQ(commands.skinButtonClicked("Pencil"), RouteResult::Ran);
    EXPECT_EQ(editor.toolState.tool, ToolId::Pencil);
}

TEST_F(Routing, UndoAndRedoRunOnlyWhenThereIsAStepToTake) {
    // Drawn enabled, yet nothing to undo: the click changes nothing.
    editor.skinButtons.enableSkinButton("Undo", true);
    EXPECT_EQ(commands.skinButtonClicked("Undo"), RouteResult::ConditionFailed);
    // The single entry is the document as loaded. Undo needs an older one to go back to, and the
    // refused click leaves the stack alone.
    EXPECT_EQ(editor.history.UndoStack.size(), 1u);

    // Adds a second entry, which also enables the Undo button.
    stroke();
    ASSERT_EQ(editor.picture.picReal.pixel(1, 1), rgb(255, 0, 0));
    EXPECT_TRUE(editor.skinButtons.skinButtonEnabled("Undo"));
    EXPECT_EQ(commands.skinButtonClicked("Undo"), RouteResult::Ran);
    EXPECT_EQ(editor.picture.picReal.pixel(1, 1), editor.picture.TransparentColor);
    EXPECT_FALSE(editor.skinButtons.skinButtonEnabled("Undo"));
    // Back at the first entry the button has been disabled, so the click already stops there and
    // does not get as far as the condition, unlike the first click of this test.
    EXPECT_EQ(commands.skinButtonClicked("Undo"), RouteResult::Disabled);

    EXPECT_EQ(commands.skinButtonClicked("Redo"), RouteResult::Ran);
    EXPECT_EQ(editor.picture.picReal.pixel(1, 1), rgb(255, 0, 0));
    // Forced on to get past the button's state; with the newest step already redone, the condition
    // must refuse the click.
    editor.skinButtons.enableSkinButton("Redo", true);
    EXPECT_EQ(commands.skinButtonClicked("Redo"), RouteResult::ConditionFailed);
}

TEST_F(Routing, MenuConditionsAreTestedOnEveryClick) {
    struct Case {
        const char* button;
        const char* item;
    } cases[] = {{"New", "mnuNew"},          {"Open", "mnuOpen"},         {"Save", "mnuNormalSave"},
                 {"Cut", "MnuEditOpts_3"},   {"Copy", "MnuEditOpts_4"},   {"Paste", "MnuEditOpts_5"},
                 {"Delete", "MnuEditOpts_7"}};
    for (const auto& c : cases) {
        // A selection and a picture on the clipboard: every edit command is available.
        editor.region.selectAll();
        // Filled anew for each button, since the commands run before may have changed the
        // selection or the clipboard.
        platform.clipboard = Image(2, 2);
        editor.skinButtons.enableSkinButton(c.button, true);
        // The button is on and only the menu item is off, so a refusal can come from the condition
        // alone.
        view.menuEnabled[c.item] = false;
        EXPECT_EQ(commands.skinButtonClicked(c.button), RouteResult::ConditionFailed) << c.button;
        view.menuEnabled[c.item] = true;
        EXPECT_EQ(commands.skinButtonClicked(c.button), RouteResult::Ran) << c.button;
    }
    // An edit command without what it needs does not run, whatever its button shows.
    editor.region.startRegion();
    // Starting a region without dragging one leaves nothing selected, so Cut has nothing to take
    // although its button is on.
    editor.skinButtons.enableSkinButton("Cut", true);
    EXPECT_EQ(commands.skinButtonClicked("Cut"), RouteResult::ConditionFailed);
    // "Save" saves: an untitled document goes to the Save As dialog.
    const size_t dialogs = platform.saveRequests.size();
    EXPECT_EQ(commands.skinButtonClicked("Save"), RouteResult::Ran);
    EXPECT_EQ(platform.saveRequests.size(), dialogs + 1);
}

TEST_F(Routing, FilterAndMoveButtonsRunTheirCommands) {
    struct Case {
        const char* name;
        // Calls the command directly, past the routing. Its result is what the click must produce;
        // the lambdas capture nothing and so convert to plain function pointers.
        void (*command)(Editor&);
    } cases[] = {{"Inverse", [](Editor& e) { e.filters.invertColours(); }},
                 {"Gray", [](Editor& e) { e.filters.greyscale(); }},
                 {"Sharp", [](Editor& e) { e.filters.sharpen(); }},
                 {"Blur", [](Editor& e) { e.filters.blur(); }},
                 {"MoveU", [](Editor& e) { e.transforms.shiftUp(); }},
                 {"MoveD", [](Editor& e) { e.transforms.shiftDown(); }},
                 {"MoveR", [](Editor& e) { e.transforms.shiftRight(); }},
                 {"MoveL", [](Editor& e) { e.transforms.shiftLeft(); }}};
    DocumentPicture& picture = editor.picture;
    // Red grows with x up to 248 and green with y up to 217, so every filter and every shift
    // changes something that can be seen in the pixels.
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y) picture.picReal.setPixel(x, y, rgb(8 * x, 7 * y, 100));
    editor.history.PushUndo();
    const Image start = picture.picReal.working();
    for (const Case& c : cases) {
        c.command(editor);
        const Image expected = picture.picReal.working();
        // Puts the starting picture back, so that the click works on the same pixels as the direct
        // call.
        picture.picReal.replace(start);
        // Counted after the direct call, which may have added an entry itself; the click must then
        // add exactly one.
        const size_t entries = editor.history.UndoStack.size();
        EXPECT_EQ(commands.skinButtonClicked(c.name), RouteResult::Ran) << c.name;
        EXPECT_EQ(picture.picReal.working(), expected) << c.name;
        // Without this, a command that does nothing would pass the comparison above.
        EXPECT_NE(expected, start) << c.name;
        EXPECT_EQ(editor.history.UndoStack.size(), entries + 1) << c.name;
        picture.picReal.replace(start);
    }
}

TEST_F(Routing, HoverLooksTheTooltipUpInTheActivePackEachTime) {
    EXPECT_EQ(commands.SkinButton_Hover("Pencil", "Pencil"), "Pencil");
    // The second argument is the key looked up in the language pack, so the text can differ from
    // the button's name.
    EXPECT_EQ(commands.SkinButton_Hover("Flood", "Flood"), "Fill");
    // Help is a known button but gives no tooltip, just like the unknown name below.
    EXPECT_EQ(commands.SkinButton_Hover("Help", "Help"), std::nullopt);
    EXPECT_EQ(commands.SkinButton_Hover("Zoom", "Zoom"), std::nullopt);
    editor.languages.chooseLanguage(0);  // Deutsch
    // The same call gives the German text right after the change of language, so no tooltip text
    // may be kept from an earlier hover.
    EXPECT_EQ(commands.SkinButton_Hover("Flood", "Flood"), "Füllen");
    // A key missing from the pack gives the key itself.
    EXPECT_EQ(commands.SkinButton_Hover("Flood", "NoSuchKey"), "NoSuchKey");
}

TEST_F(Routing, MovingOverTheWindowSetsPasteByTheClipboard) {
    editor.pointerOffControls();
    EXPECT_FALSE(editor.skinButtons.skinButtonEnabled("Paste"));
    // Writing the fake's field tells the editor nothing, so the button can only follow at the next
    // pointer movement.
    platform.clipboard = Image(2, 2);
    editor.pointerOffControls();
    EXPECT_TRUE(editor.skinButtons.skinButtonEnabled("Paste"));
}

TEST_F(Routing, TheAnimatedCursorCommandsOpenTheirWindows) {
    // Two separate menu items whose names differ only in the order of two letters; neither is a
    // misspelling to be merged with the other.
    EXPECT_TRUE(commands.menuItemTriggered("mnuAni"));
    EXPECT_TRUE(commands.menuItemTriggered("nmuAni"));
    EXPECT_EQ(view.aniBuilderShown, 1);
    EXPECT_EQ(view.aniViewerShown, 1);
}

TEST(SkinFileReading, ReadsButtonsFontAndStyleSheet) {
    const test::TempFolder dir;
    fs::create_directories(dir / "pics");
    // The skin reader only needs the file to be there; this is no complete picture, yet Pencil is
    // not reported missing below.
    std::ofstream(dir / "pics" / "pen.xpm") << "/* XPM */";
    // One entry for each case: Pencil is complete, Eraser names a picture that is not there and
    // has no tooltip key, Broken has two numbers instead of four, and Huge has numbers out of
    // range. The stream is a temporary, so the file is closed before it is read.
    std::ofstream(dir / "skin.ini") << "[Skin]\nFont=Liberation Sans | Arial\nFontSize=7.5\n"
                                        "[ToolBox]\nPencil=pics/pen.xpm, 75, 180, 510, 450, PenTip\n"
                                        "Eraser=pics/gone.xpm, 600, 180, 510, 450\n"
                                        "Broken=pics/pen.xpm, 1, 2\n"
                                        "Huge=pics/pen.xpm, 99999999999, -99999999999, 1e11, 5\n"
                                        "[StyleSheet]\nQFrame { color: red; }\n; a note\n";
    const SkinFile skin = SkinFile::load((dir / "skin.ini").string());
    ASSERT_TRUE(skin.found);
    ASSERT_NE(skin.button("Pencil"), nullptr);
    EXPECT_EQ(skin.button("Pencil")->area, "ToolBox");
    EXPECT_EQ(skin.button("Pencil")->place, (TwipRect{75, 180, 510, 450}));
    EXPECT_EQ(skin.button("Pencil")->tipKey, "PenTip");
    // Without a sixth field the button's name serves as the key. The entry is kept although its
    // picture is gone.
    EXPECT_EQ(skin.button("Eraser")->tipKey, "Eraser");
    EXPECT_EQ(skin.button("Broken"), nullptr);
    // Numbers beyond any screen are clamped, never converted out of range.
    EXPECT_EQ(skin.button("Huge")->place, (TwipRect{1000000, -1000000, 1, 5}));
    // Eraser is listed for its absent picture and Line because it has no entry at all, in the
    // order asked for.
    EXPECT_EQ(skin.missing({"Pencil", "Eraser", "Line"}), (std::vector<std::string>{"Eraser", "Line"}));
    EXPECT_EQ(skin.fontFamilies, (std::vector<std::string>{"Liberation Sans", "Arial"}));
    EXPECT_DOUBLE_EQ(skin.fontPointSize, 7.5);
    // The line starting with a semicolon is a note and is left out; the kept line ends in a
    // newline.
    EXPECT_EQ(skin.styleSheet, "QFrame { color: red; }\n");
    // A file that does not exist is reported through found and raises no exception.
    EXPECT_FALSE(SkinFile::load((dir / "none.skn").string()).found);
}

TEST(ShippedSkin, NamesEveryRoutedButtonWithAPicture) {
    const SkinFile skin = SkinFile::load(std::string(TESSELINK_DATA) + "/skin.ini");
    ASSERT_TRUE(skin.found);
    std::vector<std::string> names;
    for (const Command& c : commandTable())
        if (c.skinButton) names.emplace_back(c.skinButton);
    // Taken from the command table and not from a fixed list, so a new command with a skin button
    // fails here until the skin has a picture for it.
    EXPECT_TRUE(skin.missing(names).empty());
    // The toolbar holds every button whose state the program changes.
    for (const char* name : {"Cut", "Copy", "Paste", "Delete", "Undo", "Redo"})
        EXPECT_EQ(skin.button(name)->area, "ToolBar") << name;
    // Tool buttons sit where the tool markers frame them.
    for (const ToolRow& t : Tools::table()) EXPECT_EQ(skin.button(t.command)->place, t.place) << t.command;
    EXPECT_FALSE(skin.styleSheet.empty());
}
