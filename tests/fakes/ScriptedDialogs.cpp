/*
 * Connects the Dialogs interface to scripts a test can replace. Player holds a reference to its
 * ScriptedDialogs and looks the script up at each call, so a script assigned after dialogs() was
 * handed out still takes effect.
 */
#include "fakes/ScriptedDialogs.h"

#include "files/HotSpotChoice.h"
#include "files/SaveOptions.h"
#include "shell/Dialogs.h"

namespace tl::test {

// Plays the scripts of its ScriptedDialogs as the window's dialogs.
struct ScriptedDialogs::Player final : Dialogs {
    explicit Player(ScriptedDialogs& script) : s(script) {}
    ScriptedDialogs& s;

    // Called without a test for an empty script, as is the hot-spot one: the constructor gives
    // both a default, and clearing either would make the call throw.
    std::optional<int> askSaveDepth(SaveOptions& options) override {
        ++s.saveDepthShown;
        return s.saveDepth(options);
    }
    std::optional<HotSpotAnswer> askHotSpot(HotSpotChoice& choice) override {
        ++s.hotSpotShown;
        return s.hotSpot(choice);
    }
    std::optional<IconSize> askIconSize(IconResize& dialog) override {
        ++s.iconSizeShown;
        return s.iconSize ? s.iconSize(dialog) : std::nullopt;
    }
    std::optional<TextAnswer> askText(TextTool& tool) override {
        ++s.textShown;
        return s.text ? s.text(tool) : std::nullopt;
    }
    bool showPictureImport(PictureImport& import) override { return s.pictureImport && s.pictureImport(import); }
    void showAniBuilder() override { ++s.aniBuilderShown; }
    void showAniViewer() override { ++s.aniViewerShown; }
    void showThemeWindow() override { ++s.themeWindowShown; }
    void showAboutBox() override { ++s.aboutShown; }
    void showThemeSheet(ThemeSheet&) override { ++s.themeSheetShown; }
    void showEditPopup() override { ++s.popups; }
};

ScriptedDialogs::ScriptedDialogs()
    : saveDepth([](SaveOptions& o) { return std::optional(o.confirm()); }),
      hotSpot([](HotSpotChoice& c) { return std::optional(c.closedByFrame()); }),
      player_(std::make_unique<Player>(*this)) {}

// Defined here because the unique_ptr needs the complete Player to delete it.
ScriptedDialogs::~ScriptedDialogs() = default;

Dialogs& ScriptedDialogs::dialogs() { return *player_; }

// The pointer must move first, since the click takes the spot then shown. When confirm yields no
// hot spot, the result is the same as for a cancelled dialog.
std::optional<HotSpotAnswer> ScriptedDialogs::clickAndConfirm(HotSpotChoice& c, int x, int y) {
    c.pointOverIcon(x, y);
    c.chooseHotSpotShown();
    const std::optional<HotSpot> chosen = c.confirm();
    return chosen ? std::optional(HotSpotAnswer{chosen}) : std::nullopt;
}

}  // namespace tl::test
