#pragma once
#include <functional>
#include <optional>

#include "files/HotSpotChoice.h"
#include "files/SaveOptions.h"
#include "shell/Dialogs.h"

namespace tl::test {

// Dialogs for tests: each dialog plays its script on its model and returns
// the script's answer. Without a script the save-options dialog answers OK
// with what it shows, the hot-spot dialog as closed through its frame, and
// the others as cancelled. Every showing is counted.
struct ScriptedDialogs : Dialogs {
    std::function<std::optional<int>(SaveOptions&)> saveDepth = [](SaveOptions& o) { return std::optional(o.confirm()); };
    std::function<std::optional<HotSpotAnswer>(HotSpotChoice&)> hotSpot = [](HotSpotChoice& c) {
        return std::optional(c.closedByFrame());
    };
    std::function<std::optional<IconSize>(IconResize&)> iconSize;
    std::function<std::optional<TextAnswer>(TextTool&)> text;
    std::function<bool(PictureImport&)> pictureImport;

    int saveDepthShown = 0, hotSpotShown = 0, iconSizeShown = 0, textShown = 0;
    int aniBuilderShown = 0, aniViewerShown = 0, themeWindowShown = 0, aboutShown = 0, popups = 0;

    // The hot-spot dialog's script for a click on the icon at (x, y), then OK.
    static std::optional<HotSpotAnswer> clickAndConfirm(HotSpotChoice& c, int x, int y) {
        c.pointOverIcon(x, y);
        c.chooseHotSpotShown();
        const std::optional<HotSpot> chosen = c.confirm();
        return chosen ? std::optional(HotSpotAnswer{chosen}) : std::nullopt;
    }

    std::optional<int> askSaveDepth(SaveOptions& options) override {
        ++saveDepthShown;
        return saveDepth(options);
    }
    std::optional<HotSpotAnswer> askHotSpot(HotSpotChoice& choice) override {
        ++hotSpotShown;
        return hotSpot(choice);
    }
    std::optional<IconSize> askIconSize(IconResize& dialog) override {
        ++iconSizeShown;
        return iconSize ? iconSize(dialog) : std::nullopt;
    }
    std::optional<TextAnswer> askText(TextTool& tool) override {
        ++textShown;
        return text ? text(tool) : std::nullopt;
    }
    bool showPictureImport(PictureImport& import) override { return pictureImport && pictureImport(import); }
    void showAniBuilder() override { ++aniBuilderShown; }
    void showAniViewer() override { ++aniViewerShown; }
    void showThemeWindow() override { ++themeWindowShown; }
    void showAboutBox() override { ++aboutShown; }
    void showEditPopup() override { ++popups; }
};

}  // namespace tl::test
