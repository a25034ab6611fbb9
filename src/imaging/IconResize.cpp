#include "imaging/IconResize.h"

#include "core/VbMath.h"
#include "core/VbText.h"
#include "shell/EditorServices.h"

namespace tl {

void IconResize::open() { services_.view().showIconSizeDialog(*this); }

void IconResize::chooseSize(int index) {
    chosen = index;
    customEnabled = index == Custom;
}

bool IconResize::refuse(Msg message) {
    services_.platform.messageBox(services_.messages.message(message), MsgButtons::OK, MsgIcon::None,
                                EditorServices::ProductTitle);
    return false;
}

bool IconResize::confirm() {
    Document& doc = services_.doc;
    if (chosen >= 0 && chosen < Custom) {
        doc.IconWidth = doc.IconHeight = static_cast<int16_t>(Sizes[chosen]);
    } else if (chosen == Custom) {
        // The numbers at the start of the texts; a text without one reads 0.
        const double w = leadingNumber(lblW), h = leadingNumber(lblH);
        if (w < 4 || h < 4) return refuse(Msg::SizeAtLeast4);
        if (w > 64 || h > 64) return refuse(Msg::SizeAtMost64);
        if (roundHalfEven(w) % 4 != 0) return refuse(Msg::WidthMultipleOf4);
        doc.IconWidth = static_cast<int16_t>(roundHalfEven(w));
        doc.IconHeight = static_cast<int16_t>(roundHalfEven(h));
    } else {
        return false;
    }
    DoOK();
    return true;
}

void IconResize::DoOK() {
    Document& doc = services_.doc;
    doc.sizeChangePending = true;
    doc.setSize(doc.IconWidth, doc.IconHeight);
    doc.picContainer.empty();
    doc.drawCanvas();  // stretches the picture to the new size first
    services_.PushUndo();
    doc.picContainer.commit();
    doc.DocumentModified = true;
    services_.view().refreshWindow();
}

}  // namespace tl
