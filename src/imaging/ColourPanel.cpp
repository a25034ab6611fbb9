/*
 * Turns clicks and pointer moves over the colour controls into changes of the two paint colours,
 * the transparent colour and the colour read-out. Picks go through takePaintColour and hovers
 * through showReadout, which each update their target and then announce the change on the document
 * picture. The paint colours and opacities live in the shared ToolState, so nothing here keeps a
 * copy of them. The colour dialog has two entries, a press and a click, tied together by a
 * one-shot flag.
 */
#include "imaging/ColourPanel.h"

#include "core/StandardPalette.h"
#include "shell/EditorServices.h"
#include "shell/ToolState.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

namespace tl {

void ColourPanel::takePaintColour(int button, Colour colour) {
    (button == 1 ? toolState_.PicMseColor : toolState_.PicMseColorR) = colour;
    services_.picture.changed(DocumentChange::Colours);
}

void ColourPanel::showReadout(Colour colour) {
    services_.readouts.writeColourReadout(colour);
    services_.picture.changed(DocumentChange::Readouts);
}

// Indexes outside 0..15 are ignored, which keeps the table lookup in range.
void ColourPanel::pickFromPalette(int index, int button) {
    if (index < 0 || index >= 16) return;
    takePaintColour(button, Standard16Colours[static_cast<size_t>(index)]);
}

void ColourPanel::pointerOverPalette(int index) {
    if (index < 0 || index >= 16) return;
    showReadout(Standard16Colours[static_cast<size_t>(index)]);
}

void ColourPanel::pickFromBasicColours(int button) { takePaintColour(button, PanelBackColour); }
void ColourPanel::pointerOverBasicColours() { showReadout(PanelBackColour); }
void ColourPanel::pointerOverLeftSwatch() { showReadout(toolState_.PicMseColor); }
void ColourPanel::pointerOverRightSwatch() { showReadout(toolState_.PicMseColorR); }
void ColourPanel::pickTransparent(int button) { takePaintColour(button, services_.picture.TransparentColor); }
void ColourPanel::pointerOverTransparent() { showReadout(services_.picture.TransparentColor); }
void ColourPanel::pickInverse(int button) { takePaintColour(button, InverseColour); }
void ColourPanel::pointerOverInverse() { showReadout(InverseColour); }

bool ColourPanel::opacityAvailable() const { return services_.picture.pictureHasAlpha(); }

namespace {

// Clamps before narrowing: 300 becomes 255, where the bare cast would wrap it to 44, and -5
// becomes 0.
uint8_t opacityOf(int value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

}  // namespace

void ColourPanel::setLeftOpacity(int value) { toolState_.PicMseOpacity = opacityOf(value); }
void ColourPanel::setRightOpacity(int value) { toolState_.PicMseOpacityR = opacityOf(value); }

void ColourPanel::moreColors(int button) {
    const Colour current = button == 1 ? toolState_.PicMseColor : toolState_.PicMseColorR;
    const std::optional<Colour> chosen = services_.platform.colourDialog(current);
    // A cancelled dialog leaves both the paint colour and eraseIt as they were.
    if (!chosen) return;
    // The dialog never hands out the transparent colour as a paint colour.
    takePaintColour(button, *chosen == services_.picture.TransparentColor ? NearTransparent : *chosen);
    toolState_.eraseIt = false;
}

void ColourPanel::pressMoreColours(int button) {
    // Set before the dialog opens, so the flag already stands if the click of this press arrives
    // while the dialog is up.
    clickTakenByPress_ = true;
    moreColors(button);
}

void ColourPanel::moreColours() {
    if (clickTakenByPress_) {
        // The flag swallows one click and is then cleared, so the next click without a press opens
        // the dialog.
        clickTakenByPress_ = false;
        return;
    }
    moreColors(2);
}

void ColourPanel::changeTransparentColour() {
    const std::optional<Colour> chosen = services_.platform.colourDialog(services_.picture.TransparentColor);
    if (!chosen) return;
    const Colour c = *chosen;
    services_.picture.setTransparentColour(c);
    // The caption is built from the picture's TransparentColor, so this has to follow
    // setTransparentColour; it precedes the announcement so that the caption is already new by
    // then.
    describeTransparentColour();
    services_.picture.changed(DocumentChange::Colours);
}

void ColourPanel::describeTransparentColour() {
    const Colour c = services_.picture.TransparentColor;
    // For rgb(192, 192, 192) the caption ends in " - RGB (192, 192, 192)".
    transparentColourCaption = services_.messages.message(Msg::Empty) + " - RGB (" + std::to_string(redOf(c)) + ", " + std::to_string(greenOf(c)) +
             ", " + std::to_string(blueOf(c)) + ")";
}

}  // namespace tl
