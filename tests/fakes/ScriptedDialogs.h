#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "shell/DialogAnswers.h"

namespace tl {
class Dialogs;
class SaveOptions;
class HotSpotChoice;
class IconResize;
class TextTool;
class PictureImport;
}  // namespace tl

namespace tl::test {

// Dialogs for tests: each dialog plays its script on its model and returns
// the script's answer. Without a script the save-options dialog answers OK
// with what it shows, the hot-spot dialog as closed through its frame, and
// the others as cancelled. Every showing is counted. `dialogs()` is the
// Dialogs interface that plays them, to attach to the editor.
struct ScriptedDialogs {
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    std::function<std::optional<int>(SaveOptions&)> saveDepth;
    std::function<std::optional<HotSpotAnswer>(HotSpotChoice&)> hotSpot;
    std::function<std::optional<IconSize>(IconResize&)> iconSize;
    std::function<std::optional<TextAnswer>(TextTool&)> text;
    std::function<bool(PictureImport&)> pictureImport;

    int saveDepthShown = 0, hotSpotShown = 0, iconSizeShown = 0, textShown = 0;
    int aniBuilderShown = 0, aniViewerShown = 0, themeWindowShown = 0, aboutShown = 0, popups = 0;
    int themeSheetShown = 0;

    // The hot-spot dialog's script for a click on the icon at (x, y), then OK.
    static std::optional<HotSpotAnswer> clickAndConfirm(HotSpotChoice& c, int x, int y);

    Dialogs& dialogs();

private:
    struct Player;
    std::unique_ptr<Player> player_;
};

}  // namespace tl::test
