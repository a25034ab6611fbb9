#include "imaging/ColourPanel.h"

#include "core/StandardPalette.h"
#include "shell/EditorServices.h"
#include "shell/ToolState.h"

namespace tl {

void ColourPanel::setPaintColour(int button, Colour colour) {
    (button == 1 ? toolState_.PicMseColor : toolState_.PicMseColorR) = colour;
    services_.view().refreshWindow();
}

void ColourPanel::showReadout(Colour colour) {
    services_.doc.writeColourReadout(colour);
    services_.view().refreshWindow();
}

void ColourPanel::picColor_MouseDown(int index, int button) {
    if (index < 0 || index >= 16) return;
    setPaintColour(button, Standard16Colours[static_cast<size_t>(index)]);
}

void ColourPanel::picColor_MouseMove(int index) {
    if (index < 0 || index >= 16) return;
    showReadout(Standard16Colours[static_cast<size_t>(index)]);
}

void ColourPanel::pic16Color_MouseDown(int button) { setPaintColour(button, PanelBackColour); }
void ColourPanel::pic16Color_MouseMove() { showReadout(PanelBackColour); }
void ColourPanel::PicMseColor_MouseMove() { showReadout(toolState_.PicMseColor); }
void ColourPanel::PicMseColorR_MouseMove() { showReadout(toolState_.PicMseColorR); }
void ColourPanel::picTransparent_MouseDown(int button) { setPaintColour(button, services_.doc.TransparentColor); }
void ColourPanel::picTransparent_MouseMove() { showReadout(services_.doc.TransparentColor); }
void ColourPanel::picInverse_MouseDown(int button) { setPaintColour(button, InverseColour); }
void ColourPanel::picInverse_MouseMove() { showReadout(InverseColour); }

bool ColourPanel::opacityAvailable() const { return services_.doc.pictureHasAlpha(); }

namespace {

uint8_t opacityOf(int value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

}  // namespace

void ColourPanel::spnOpacity_Change(int value) { toolState_.PicMseOpacity = opacityOf(value); }
void ColourPanel::spnOpacityR_Change(int value) { toolState_.PicMseOpacityR = opacityOf(value); }

void ColourPanel::moreColors(int button) {
    const Colour current = button == 1 ? toolState_.PicMseColor : toolState_.PicMseColorR;
    const std::optional<Colour> chosen = services_.platform.colourDialog(current);
    if (!chosen) return;
    // The dialog never hands out the transparent colour as a paint colour.
    setPaintColour(button, *chosen == services_.doc.TransparentColor ? NearTransparent : *chosen);
    toolState_.eraseIt = false;
}

void ColourPanel::cmdMore_MouseDown(int button) {
    clickTakenByPress_ = true;
    moreColors(button);
}

void ColourPanel::cmdMore_Click() {
    if (clickTakenByPress_) {
        clickTakenByPress_ = false;
        return;
    }
    moreColors(2);
}

void ColourPanel::cmdChangeTC_Click() {
    const std::optional<Colour> chosen = services_.platform.colourDialog(services_.doc.TransparentColor);
    if (!chosen) return;
    const Colour c = *chosen;
    services_.doc.setTransparentColour(c);
    describeTransparentColour();
    services_.view().refreshWindow();
}

void ColourPanel::describeTransparentColour() {
    const Colour c = services_.doc.TransparentColor;
    Label5 = services_.messages.message(Msg::Empty) + " - RGB (" + std::to_string(redOf(c)) + ", " + std::to_string(greenOf(c)) +
             ", " + std::to_string(blueOf(c)) + ")";
}

}  // namespace tl
