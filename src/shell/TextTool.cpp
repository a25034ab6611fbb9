#include "shell/TextTool.h"

#include "shell/Dialogs.h"
#include "shell/EditorServices.h"
#include "resources/LanguagePack.h"
#include "resources/PackSource.h"
#include "shell/DocumentPicture.h"

namespace tl {

void TextTool::textClick(Colour k, int column, int row) {
    DocumentPicture& picture = services_.picture;
    picture.DocumentModified = true;
    Text1Colour = k;
    TextPosX = static_cast<float>(column);
    TextPosY = static_cast<float>(row);
    services_.platform.yieldOnce();
    loaded = true;
    visible = true;
    const std::optional<TextAnswer> answer = services_.dialogs().askText(*this);
    // The dialog is gone (OK, Cancel or the close box): stamp what OK gave, and record.
    visible = false;
    if (answer) stampText(*answer);
    picture.CommitDocument();
    services_.PushUndo();
    picture.changed(DocumentChange::Picture);
}

void TextTool::dialogShown() {
    // Every showing takes the active pack's texts, never the last text typed;
    // a pack without a text for the box leaves it empty.
    const IniFile pack = packs_.activePack();
    caption = windowCaption(pack, "Form4");
    Text1 = controlText(pack, "Form4", "Text1");
}

void TextTool::chooseFont() {
    FontSpec start = Text1Font;
    start.colour = Text1Colour;
    // A cancelled font dialog ends the command silently.
    const std::optional<FontSpec> chosen = services_.platform.fontDialog(start);
    if (!chosen) return;
    Text1Font = *chosen;
    Text1Colour = chosen->colour;
}

TextAnswer TextTool::confirm() {
    visible = false;
    return TextAnswer{Text1, Text1Font, Text1Colour};
}

void TextTool::cancel() { visible = false; }

std::optional<TextAnswer> TextTool::keyTyped(int keyAscii) {
    if (keyAscii == 13) return confirm();
    return std::nullopt;
}

void TextTool::dialogClosed() {
    loaded = false;
    visible = false;
    Text1Font = FontSpec{};
}

void TextTool::stampText(const TextAnswer& answer) {
    // The text's top-left corner lies one pixel left of and two above the
    // pressed pixel; only glyph pixels change, in exactly the text colour.
    const int left = static_cast<int>(TextPosX) - 1;
    const int top = static_cast<int>(TextPosY) - 2;
    const TextMask mask = services_.platform.rasteriseText(answer.text, answer.font);
    Raster& picture = services_.picture.picReal;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.at(x, y)) picture.setPixel(left + x, top + y, answer.colour);
}

}  // namespace tl
