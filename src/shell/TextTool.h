#pragma once
#include <optional>
#include <string>

#include "core/Colour.h"
#include "platform/Platform.h"
#include "shell/DialogAnswers.h"

namespace tl {

class EditorServices;
class PackSource;

// The text tool and the model of its dialog TextDialog: a press records the pixel
// and the paint colour and opens the dialog; the text its OK returns is
// stamped into the document as one line of hard-edged glyphs.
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
    // pixel, show the dialog, stamp its answer, then commit, record and repaint.
    void textClick(Colour k, int column, int row);

    void dialogShown();
    void chooseFont();
    // OK: the text, font and colour to stamp; the dialog hides.
    TextAnswer confirm();
    void cancel();
    // A key typed in Text1: Enter (13) answers as OK does.
    std::optional<TextAnswer> keyTyped(int keyAscii);
    // The close box: the dialog is unloaded and forgets its font.
    void dialogClosed();

private:
    void stampText(const TextAnswer& answer);
    EditorServices& services_;
    const PackSource& packs_;
};

}  // namespace tl
