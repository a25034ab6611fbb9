/*
 * Takes an icon size from the modal dialog and lays the document out at it. confirm turns the
 * choice and the texts into a size or a refusal, then resizeTo stores that size in the document
 * and DoOK stretches the picture and records the result.
 */
#include "imaging/IconResize.h"

#include "core/VbMath.h"
#include "core/VbText.h"
#include "shell/Dialogs.h"
#include "shell/EditorServices.h"
#include "shell/Document.h"

namespace tl {

void IconResize::open() {
    if (const std::optional<IconSize> size = services_.dialogs().askIconSize(*this)) resizeTo(*size);
}

void IconResize::chooseSize(int index) {
    chosen = index;
    customEnabled = index == Custom;
}

std::optional<IconSize> IconResize::refuse(Msg message) {
    services_.platform.messageBox(services_.messages.message(message), MsgButtons::OK, MsgIcon::None,
                                EditorServices::ProductTitle);
    return std::nullopt;
}

std::optional<IconSize> IconResize::confirm() {
    // Index 2 gives 32 x 32. With no choice (-1) both tests fail and no size comes back, without a
    // message.
    if (chosen >= 0 && chosen < Custom) return IconSize{Sizes[chosen], Sizes[chosen]};
    if (chosen != Custom) return std::nullopt;
    // The numbers at the start of the texts; a text without one reads 0.
    const double w = leadingNumber(lblW), h = leadingNumber(lblH);
    if (w < 4 || h < 4) return refuse(Msg::SizeAtLeast4);
    if (w > 64 || h > 64) return refuse(Msg::SizeAtMost64);
    // The limits above test the unrounded number, so 3.9 is refused although it rounds to 4. The
    // multiple is tested after rounding and for the width alone: 32 x 33 passes.
    if (roundHalfEven(w) % 4 != 0) return refuse(Msg::WidthMultipleOf4);
    return IconSize{static_cast<int>(roundHalfEven(w)), static_cast<int>(roundHalfEven(h))};
}

void IconResize::resizeTo(IconSize size) {
    Document& doc = services_.doc;
    doc.IconWidth = static_cast<int16_t>(size.width);
    doc.IconHeight = static_cast<int16_t>(size.height);
    DoOK();
}

void IconResize::DoOK() {
    Document& doc = services_.doc;
    doc.setSize(doc.IconWidth, doc.IconHeight);
    doc.picContainer.empty();
    doc.stretchPictureToSize();
    // Recorded after the stretch, so the history entry holds the new size and pixels.
    services_.PushUndo();
    doc.picContainer.commit();
    doc.DocumentModified = true;
    doc.changed(DocumentChange::Modified);
}

}  // namespace tl
