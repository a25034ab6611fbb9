#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Image.h"
#include "formats/AnimatedCursor.h"
#include "formats/IconTheme.h"

namespace tl {

// Everything outside the program goes through this one interface: message
// boxes, dialogs, settings, clipboard, the icon theme, fonts, the shell, the
// help window, other programs, the mouse pointer, the event loop, screen
// metrics, the single-instance lock and the program's and the user's folders.
// The Qt implementation lives in platform/qt; tests use a scripted fake.

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Question, Warning, Error };
enum class MsgAnswer { OK, Cancel, Yes, No };

// A file dialog request. `filter` uses the "Description|*.a;*.b|Other|*.c" form;
// `filterIndex` counts from 1.
struct FileDialogRequest {
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::string initialDir;
    std::string fileName;
};

struct FileChoice {
    std::string path;
    int filterIndex = 1;
};

struct FontSpec {
    std::string name = "MS Sans Serif";
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    Colour colour = 0;  // the text colour chosen with the font (not used for rasterising)
    bool operator==(const FontSpec&) const = default;
};

// A 1-bit glyph mask: `bits` holds width*height values, 1 where ink falls.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
    }
};

// The small dialog of New Image: a side and a depth, each from a list, in
// the active pack's words. Depth 32 stands for PNG; sides above
// `onlyPngAbove` take PNG only.
struct NewImageRequest {
    std::string title;
    std::string sizeLabel;
    std::string depthLabel;
    std::vector<int> sides;
    std::vector<int> depths;
    std::vector<std::string> depthCaptions;  // one per depth
    int side = 32;
    int depth = 8;
    int onlyPngAbove = 64;
};

struct NewImageChoice {
    int side = 32;
    int depth = 8;
};

enum class Pointer { Normal, Busy };

class Platform : public IconTheme {
public:
    virtual ~Platform() = default;

    // Message box: text, buttons, icon and title -> the button pressed.
    virtual MsgAnswer messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) = 0;

    // Common dialogs: a value, or nothing when the user cancelled.
    virtual std::optional<FileChoice> openFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<FileChoice> saveFileDialog(const FileDialogRequest& request) = 0;
    // A folder (request's title and initialDir): its path, or nothing when cancelled.
    virtual std::optional<std::string> folderDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<Colour> colourDialog(Colour initial) = 0;
    virtual std::optional<FontSpec> fontDialog(const FontSpec& initial) = 0;
    virtual std::optional<NewImageChoice> newImageDialog(const NewImageRequest& request) = 0;

    // Per-user settings store, addressed by application, section and key.
    virtual std::string getSetting(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& fallback = "") = 0;
    virtual void saveSetting(const std::string& app, const std::string& section, const std::string& key,
                             const std::string& value) = 0;

    // Clipboard pictures.
    virtual bool clipboardHasImage() = 0;
    virtual std::optional<Image> clipboardImage() = 0;
    virtual void setClipboardImage(const Image& image) = 0;
    virtual void clearClipboard() = 0;

    // Hard-edged text rasterising (antialiasing off) in the given font.
    virtual TextMask rasteriseText(const std::string& text, const FontSpec& font) = 0;

    // The desktop icon theme (themeIcon, fileTypeIcon) comes from IconTheme.
    // The user's locale as "language_TERRITORY", for example "de_DE".
    virtual std::string localeName() = 0;
    // The language of the toolkit's own texts (message box buttons, file
    // dialogs) as an ISO 639 code such as "de"; "en" is the toolkit's own.
    virtual void setToolkitLanguage(const std::string& code) = 0;

    // Opens a document with the desktop's viewer for it.
    virtual bool openWithShell(const std::string& path) = 0;
    // Shows an HTML document in the program's help window, maximized; false
    // when it cannot be shown.
    virtual bool showHelp(const std::string& path) = 0;
    // Runs a program found on the search path with these arguments (no shell
    // in between) and waits for it; false when it is missing or fails.
    virtual bool runTool(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // The same, giving what the program wrote to its standard output; none
    // when it is missing, fails or does not finish.
    virtual std::optional<std::string> toolOutput(const std::string& program,
                                                  const std::vector<std::string>& arguments) = 0;

    virtual void setPointer(Pointer pointer) = 0;

    // The animated-cursor windows' test of a pointer: `cursor` becomes the
    // mouse pointer everywhere on the screen, played at its steps' rates,
    // and the mouse is captured: the next click, anywhere, runs `clicked`
    // and reaches no window. Where the display server allows no more
    // (Wayland) it plays over the program's own windows, and a click in
    // them, Escape or the program losing the focus runs `clicked`; `hint`
    // (how to end the show) is then shown in the window it started from.
    // Starting again replaces the show that runs.
    virtual void startPointerShow(const AnimatedCursor& cursor, const std::string& hint,
                                  std::function<void()> clicked) = 0;
    // Takes the capture back when something else took it while the show runs.
    virtual void renewPointerShow() = 0;
    // Releases the capture and gives back the normal pointer; nothing when no
    // show runs.
    virtual void endPointerShow() = 0;

    // Lets the event loop run once, then returns.
    virtual void yieldOnce() = 0;
    // Lets the event loop run once, first waiting for an event when none is
    // pending: the step of a loop that waits for another window.
    virtual void waitForEvents() { yieldOnce(); }

    virtual int screenWidth() = 0;
    virtual int screenHeight() = 0;
    virtual int colourDepth() = 0;

    // True when this is the only running instance (and it now holds the lock).
    virtual bool acquireSingleInstanceLock() = 0;

    // The program's data folder (languages, skin, pictures, help).
    virtual std::string dataFolder() = 0;
    // The folder of the running program's executable.
    virtual std::string programFolder() = 0;
    // The user's own data and configuration folders (~/.local/share and
    // ~/.config unless the environment names others).
    virtual std::string userDataFolder() = 0;
    virtual std::string userConfigFolder() = 0;
    // The user's home folder (where ~/.icons, the cursor themes, lives).
    virtual std::string homeFolder() = 0;
    // A per-user folder for temporary files such as the cursor save's icon.
    virtual std::string runtimeFolder() = 0;
};

}  // namespace tl
