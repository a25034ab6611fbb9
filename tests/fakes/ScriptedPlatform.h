#pragma once
#include <functional>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace tl::test {

// A platform for tests: dialogs answer from queues (an empty queue answers
// "cancelled", an empty message queue answers the box's first button), and
// every message box shown is recorded.
class ScriptedPlatform : public Platform {
public:
    struct ShownMessage {
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
        std::string title;
    };

    ScriptedPlatform();
    ~ScriptedPlatform() override;

    // Scripts.
    std::deque<MsgAnswer> messageAnswers;
    std::deque<std::optional<FileChoice>> openAnswers;
    std::deque<std::optional<FileChoice>> saveAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<Colour>> colourAnswers;
    std::deque<std::optional<FontSpec>> fontAnswers;
    std::deque<std::optional<NewImageChoice>> newImageAnswers;

    // Records.
    std::vector<ShownMessage> shown;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<NewImageRequest> newImageRequests;
    std::vector<FileDialogRequest> folderRequests;
    std::vector<Pointer> pointerChanges;
    int yields = 0;

    // State the fake keeps.
    std::map<std::string, std::string> settings;  // "app/section/key" -> value
    std::optional<Image> clipboard;
    int screenW = 1920, screenH = 1080, depth = 24;
    bool otherInstanceRunning = false;
    std::string data;     // data folder
    std::string runtime;  // runtime folder (a fresh temporary folder)
    std::string home;     // the user's home: "home" in the runtime folder, not made until written to
    std::string program = "/usr/bin";  // the executable's folder

    // The toolkit language last set.
    std::string toolkitLanguage = "en";
    void setToolkitLanguage(const std::string& code) override { toolkitLanguage = code; }

    // Called as each message box is shown (after it is recorded).
    std::function<void()> onMessage;
    MsgAnswer messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override;
    std::optional<FileChoice> openFileDialog(const FileDialogRequest& request) override;
    std::optional<FileChoice> saveFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> folderDialog(const FileDialogRequest& request) override;
    std::optional<Colour> colourDialog(Colour initial) override;
    std::optional<FontSpec> fontDialog(const FontSpec& initial) override;
    std::optional<NewImageChoice> newImageDialog(const NewImageRequest& request) override {
        newImageRequests.push_back(request);
        if (newImageAnswers.empty()) return std::nullopt;
        std::optional<NewImageChoice> answer = newImageAnswers.front();
        newImageAnswers.pop_front();
        return answer;
    }

    std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& fallback) override;
    void saveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;

    bool clipboardHasImage() override { return clipboard.has_value(); }
    std::optional<Image> clipboardImage() override { return clipboard; }
    void setClipboardImage(const Image& image) override { clipboard = image; }
    void clearClipboard() override { clipboard.reset(); }

    // Text: every character is a filled 3 x 5 block followed by one blank column.
    TextMask rasteriseText(const std::string& text, const FontSpec& font) override;

    // Theme icons by name, file-type icons by path.
    std::map<std::string, Image> themeIcons;
    std::map<std::string, Image> fileTypeIcons;
    std::string locale = "en_US";
    std::optional<Image> themeIcon(const std::string& name, int) override {
        const auto it = themeIcons.find(name);
        return it == themeIcons.end() ? std::nullopt : std::optional<Image>(it->second);
    }
    std::optional<Image> fileTypeIcon(const std::string& path, int) override {
        const auto it = fileTypeIcons.find(path);
        return it == fileTypeIcons.end() ? std::nullopt : std::optional<Image>(it->second);
    }
    std::string localeName() override { return locale; }

    std::vector<std::string> shellOpened;
    bool openWithShell(const std::string& path) override;
    // Help documents shown, in order.
    std::vector<std::string> helpShown;
    bool showHelp(const std::string& path) override {
        helpShown.push_back(path);
        return true;
    }
    // Programs that exist on the search path; every run of one is recorded
    // (the program, then its arguments) and succeeds.
    std::vector<std::string> tools;
    std::vector<std::vector<std::string>> toolRuns;
    bool runTool(const std::string& program, const std::vector<std::string>& arguments) override;
    // What a tool prints, by its command line ("gsettings get a b"); a run
    // of a tool that exists without a line here prints nothing.
    std::map<std::string, std::string> toolOutputs;
    std::optional<std::string> toolOutput(const std::string& program, const std::vector<std::string>& arguments) override;
    void setPointer(Pointer pointer) override { pointerChanges.push_back(pointer); }

    // The pointer show: every cursor shown, the renewals and ends asked for.
    std::vector<AnimatedCursor> pointerShows;
    std::vector<std::string> pointerShowHints;
    int pointerShowRenewals = 0;
    int pointerShowEnds = 0;
    bool pointerShowing = false;
    std::function<void()> pointerShowClicked;
    void startPointerShow(const AnimatedCursor& cursor, const std::string& hint,
                          std::function<void()> clicked) override;
    void renewPointerShow() override { ++pointerShowRenewals; }
    void endPointerShow() override;
    // A click anywhere on the screen while the show runs (ignored otherwise).
    void clickDuringPointerShow();
    void yieldOnce() override { ++yields; }

    int screenWidth() override { return screenW; }
    int screenHeight() override { return screenH; }
    int colourDepth() override { return depth; }
    bool acquireSingleInstanceLock() override { return !otherInstanceRunning; }

    std::string dataFolder() override { return data; }
    std::string runtimeFolder() override { return runtime; }
    std::string programFolder() override { return program; }
    std::string userDataFolder() override { return home + "/.local/share"; }
    std::string userConfigFolder() override { return home + "/.config"; }
    std::string homeFolder() override { return home; }
};

}  // namespace tl::test
