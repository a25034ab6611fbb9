#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Image.h"
#include "shell/DialogAnswers.h"

namespace tl {

class EditorServices;

// The cursor hot-spot dialog (HotSpotDialog): shows the icon about to become
// a cursor; a click on it chooses the hot spot, which the test area's pointer
// takes at once. The dialog returns the chosen hot spot; the cursor file is
// written afterwards, once. A new choice is made for each cursor save.
class HotSpotChoice {
public:
    static constexpr Colour TestInk = rgb(0, 0, 255);

    // `icon` is an icon file of one image whose image follows the directory,
    // as the cursor will hold it; valid() tells whether it was one.
    HotSpotChoice(EditorServices& services, const std::vector<uint8_t>& icon);

    bool HotSpotChosen = false;
    bool TestAreaDrawing = false;
    std::string txtX;
    std::string txtY;

    bool valid() const { return !header_.empty(); }
    // Why the icon was refused, when it was.
    const std::string& error() const { return error_; }
    // The icon as shown in picIco (alpha 0 = no pixel).
    const Image& picIco() const { return icon_; }
    // The test area's pointer once a hot spot is chosen: the icon's picture,
    // as the cursor holds it, with the chosen hot spot.
    const std::optional<Image>& picCur() const { return cursor_; }
    int cursorHotX() const { return hotSpot_.x; }
    int cursorHotY() const { return hotSpot_.y; }
    // The hot spot chosen, if any.
    std::optional<HotSpot> chosen() const { return HotSpotChosen ? std::optional<HotSpot>(hotSpot_) : std::nullopt; }

    // Starts with the hot spot the image already has, shown and chosen so
    // that OK keeps it. Nothing when it lies outside the icon.
    void startAt(int x, int y);
    void pointOverIcon(int x, int y);
    void pointerOverWindow();
    // Chooses the hot spot shown in txtX and txtY.
    void chooseHotSpotShown();

    void startTestDrawing() { TestAreaDrawing = true; }
    // True when a point is to be drawn in TestInk at the pointer.
    bool testDrawing() const { return TestAreaDrawing; }
    void stopTestDrawing() { TestAreaDrawing = false; }

    // OK: the chosen hot spot, which closes the dialog; none, with a message
    // asking for a click first, when nothing is chosen yet.
    std::optional<HotSpot> confirm();
    // The answer when the window frame closes the dialog: whatever is chosen.
    HotSpotAnswer closedByFrame() const { return HotSpotAnswer{chosen()}; }

    // The cursor file of the icon's image with its hot spot at `spot` (each
    // coordinate kept to its 16 bits).
    std::vector<uint8_t> cursorFile(HotSpot spot) const;

private:
    EditorServices& services_;
    std::vector<uint8_t> header_;  // directory header and entry, 22 bytes
    std::vector<uint8_t> image_;   // bytes-in-resource bytes from offset 22
    std::string error_;
    Image icon_;
    std::optional<Image> cursor_;
    HotSpot hotSpot_;
};

}  // namespace tl
