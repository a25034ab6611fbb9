#pragma once
#include <string>

#include "core/Colour.h"
#include "platform/Platform.h"

namespace tl {

class EditorServices;
class PackSource;

// The text tool and the model of its dialog TextDialog: a press records the pixel
// and the paint colour and opens the dialog; OK stamps one line of text into
// the document with hard-edged glyphs.
class TextTool {
public:
    TextTool(EditorServices& services, const PackSource& packs) : services_(services), packs_(packs) {}

    // The pixel pressed.
    float TextPosX = 0, TextPosY = 0;

    // TextDialog: loaded while it keeps its font, visible while shown.
    bool loaded = false;
    bool visible = false;
    std::string caption = "Text Editing";
    std::string Text1 = "Text";
    FontSpec Text1Font;
    Colour Text1Colour = 0;

    // The text click on the canvas: mark modified, take the colour and the
    // pixel, show the dialog, then commit, record and repaint.
    void textClick(Colour k, int column, int row);

    void dialogShown();
    void chooseFont();
    void confirm();
    void cancel();
    // A key typed in Text1: Enter (13) draws as OK does.
    void keyTyped(int keyAscii);
    // The close box: the dialog is unloaded and forgets its font.
    void dialogClosed();

private:
    void stampText();
    EditorServices& services_;
    const PackSource& packs_;
};

}  // namespace tl
