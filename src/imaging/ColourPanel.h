#pragma once
#include <string>

#include "core/Colour.h"

namespace tl {

class EditorServices;
struct ToolState;

// The colour column of the main window: the 16-colour palette, the two paint
// colours (the editor's PicMseColor and PicMseColorR) and their opacities,
// "More Colors", the transparent colour with its "Change" button, the
// inverse choice, and the colour read-out over these controls. Button codes: 1 is the left button, anything else counts as
// the right one.
class ColourPanel {
public:
    static constexpr Colour PanelBackColour = rgb(192, 192, 192);
    // What "More Colors" gives instead of the transparent colour.
    static constexpr Colour NearTransparent = rgb(196, 196, 196);

    ColourPanel(EditorServices& services, ToolState& toolState) : services_(services), toolState_(toolState) {}

    // The caption of transparentColourCaption (the language pack's until the first change).
    std::string transparentColourCaption;
    // transparentColourCaption for the document's transparent colour, in the active pack's words.
    void describeTransparentColour();

    void pickFromPalette(int index, int button);
    void pointerOverPalette(int index);
    void pickFromBasicColours(int button);
    void pointerOverBasicColours();
    void pointerOverLeftSwatch();
    void pointerOverRightSwatch();
    void pickTransparent(int button);
    void pointerOverTransparent();
    // "Inverse": InverseColour as the button's paint colour, for pixels that
    // invert the screen.
    void pickInverse(int button);
    void pointerOverInverse();

    // The opacity boxes of the two paint colours (0..255), used on pictures
    // with alpha only: `spnOpacity` the left colour's, `spnOpacityR` the
    // right one's.
    bool opacityAvailable() const;
    void setLeftOpacity(int value);
    void setRightOpacity(int value);

    // "More Colors": a press opens the colour dialog for the pressed button;
    // the click of that press does not open it again. A click alone (from the
    // keyboard) opens it for the right paint colour.
    void pressMoreColours(int button);
    void moreColours();

    // "Change": a new transparent colour; the document is not touched.
    void changeTransparentColour();

private:
    void takePaintColour(int button, Colour colour);
    void showReadout(Colour colour);
    void moreColors(int button);

    EditorServices& services_;
    ToolState& toolState_;
    bool clickTakenByPress_ = false;
};

}  // namespace tl
