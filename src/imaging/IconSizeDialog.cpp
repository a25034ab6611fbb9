/*
 * Shows the icon size dialog and applies its answer to the document. The OK handler checks the
 * input, writes the size into the document and calls DoOK, which stretches the picture and records
 * it. Its result tells the caller whether a size was accepted.
 */
#include "imaging/IconSizeDialog.h"

#include "core/VbMath.h"
#include "core/VbText.h"
#include "shell/Editor.h"

namespace tl {

void IconSizeDialog::mnuSize_Click() { editor_.view().showFrmSize(*this); }

void IconSizeDialog::optSize_Click(int index) {
    chosen = index;
    customEnabled = index == Custom;
}

bool IconSizeDialog::refuse(int message) {
    editor_.platform.messageBox(editor_.messages.message(message), MsgButtons::OK, MsgIcon::None,
                                Editor::ProductTitle);
    return false;
}

bool IconSizeDialog::cmdOK_Click() {
    Document& doc = editor_.doc;
    if (chosen >= 0 && chosen < Custom) {
        doc.IconWidth = doc.IconHeight = static_cast<int16_t>(Sizes[chosen]);
    } else if (chosen == Custom) {
        // The numbers at the start of the texts; a text without one reads 0.
        const double w = leadingNumber(lblW), h = leadingNumber(lblH);
        // These checks come before the first write to the document, so a refused size leaves
        // IconWidth and IconHeight as they were.
        if (w < 4 || h < 4) return refuse(35);
        if (w > 64 || h > 64) return refuse(36);
        if (roundHalfEven(w) % 4 != 0) return refuse(37);
        doc.IconWidth = static_cast<int16_t>(roundHalfEven(w));
        doc.IconHeight = static_cast<int16_t>(roundHalfEven(h));
    } else {
        return false;
    }
    DoOK();
    return true;
}

void IconSizeDialog::DoOK() {
    Document& doc = editor_.doc;
    doc.Resize_it = true;
    doc.setSize(doc.IconWidth, doc.IconHeight);
    doc.picContainer.empty();
    doc.MyPaint();  // stretches the picture to the new size first
    // MyPaint has to run before this, or the history entry would hold the picture before its
    // stretch.
    editor_.history.PushUndo();
    doc.picContainer.commit();
    editor_.view().refreshWindow();
}

}  // namespace tl
