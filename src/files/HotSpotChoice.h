#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Image.h"

namespace tl {

class EditorServices;

// The cursor hot-spot dialog (HotSpotDialog): shows the temporary icon, and every
// click on it writes the cursor file with the clicked pixel as hot spot.
// A new dialog is made for each cursor save.
class HotSpotChoice {
public:
    static constexpr Colour TestInk = rgb(0, 0, 255);

    HotSpotChoice(EditorServices& services, std::string cursorTargetPath, bool& saveDialogCancelled);

    std::string CursorTargetPath;
    bool HotSpotChosen = false;
    bool TestAreaDrawing = false;
    std::string txtX;
    std::string txtY;

    // The temporary icon as shown in picIco (alpha 0 = no pixel); empty
    // when it could not be read.
    const Image& picIco() const { return icon_; }
    // The written cursor, the test area's pointer, with its hot spot.
    const std::optional<Image>& picCur() const { return cursor_; }
    int cursorHotX() const { return cursorHotX_; }
    int cursorHotY() const { return cursorHotY_; }

    // Reads the temporary icon; a failure shows a message naming it.
    void load();
    // Starts with the hot spot the image already has, shown and chosen so
    // that OK keeps it, but not yet written: Cancel leaves no file behind.
    // Nothing when it lies outside the icon.
    void startAt(int x, int y);
    // Writes the cursor with the chosen hot spot unless a click already
    // has; false, the error shown, when nothing was chosen or written.
    bool keepChosenHotSpot();
    void pointOverIcon(int x, int y);
    void pointerOverWindow();
    // Writes the cursor with the hot spot shown in txtX and txtY.
    void chooseHotSpotShown();

    void startTestDrawing() { TestAreaDrawing = true; }
    // True when a point is to be drawn in TestInk at the pointer.
    bool testDrawing() const { return TestAreaDrawing; }
    void stopTestDrawing() { TestAreaDrawing = false; }

    // True when the dialog closes: a hot spot is chosen and written.
    bool confirm();
    void cancel();

private:
    void reportError(int number, const std::string& description);
    bool writeCursor(int x, int y);

    EditorServices& services_;
    bool& saveDialogCancelled_;
    std::vector<uint8_t> header_;  // directory header and entry, 22 bytes
    std::vector<uint8_t> image_;   // bytes-in-resource bytes from offset 22
    Image icon_;
    std::optional<Image> cursor_;
    int cursorHotX_ = 0;
    int cursorHotY_ = 0;
    bool written_ = false;  // the target holds the chosen hot spot
};

}  // namespace tl
