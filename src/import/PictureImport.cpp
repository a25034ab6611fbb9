#include "import/PictureImport.h"

#include <algorithm>
#include <cmath>

#include "core/AreaScale.h"
#include "core/VbMath.h"
#include "shell/Dialogs.h"
#include "shell/EditorServices.h"
#include "shell/Document.h"

namespace tl {

namespace {

Image cut(const Image& picture, Rect area) {
    Image out(area.width, area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) out.set(x, y, picture.at(area.x + x, area.y + y));
    return out;
}

}  // namespace

bool PictureImport::run(const Image& picture, Image* pasteBuffer) {
    picture_ = picture;
    pasteBuffer_ = pasteBuffer;
    ImportForPaste = pasteBuffer != nullptr;
    ImportDone = false;
    ImportAreaChosen = false;
    areaDragging = false;
    rectVisible = false;
    rectLeft = rectTop = rectWidth = rectHeight = 0;
    const Document& doc = services_.doc;
    picRatio = picFill = Image(doc.IconWidth, doc.IconHeight, doc.TransparentColor);
    OptFill = true;

    // The import's own events run inside this wait; a view that cannot show
    // the window ends the import at once, as its Cancel would.
    services_.platform.setPointer(Pointer::Normal);
    if (!services_.dialogs().showPictureImport(*this)) end(false);
    while (!ImportDone) services_.platform.waitForEvents();
    ImportDone = false;
    picture_ = Image();
    return ImportAccepted;
}

std::string PictureImport::label1Text() const {
    const Document& doc = services_.doc;
    return services_.messages.message(Msg::ImageLargerThan) + " " + std::to_string(doc.IconWidth) + "X" + std::to_string(doc.IconHeight) +
           " " + services_.messages.message(Msg::ClickAndDragToImport);
}

void PictureImport::pressOnPicture(double x, double y) {
    areaDragging = true;
    areaStartX = areaEndX = x;
    areaStartY = areaEndY = y;
    rectWidth = rectHeight = 0;
}

void PictureImport::dragOverPicture(double x, double y) {
    areaEndX = std::clamp(x, 0.0, static_cast<double>(picture_.width));
    areaEndY = std::clamp(y, 0.0, static_cast<double>(picture_.height));
    if (!areaDragging) return;
    rectWidth = std::abs(areaEndX - areaStartX);
    rectHeight = std::abs(areaEndY - areaStartY);
    rectVisible = true;
    if (areaEndX != areaStartX) rectLeft = std::min(areaStartX, areaEndX);
    if (areaEndY != areaStartY) rectTop = std::min(areaStartY, areaEndY);
}

void PictureImport::releaseOnPicture() { completeAreaChoice(); }

void PictureImport::doubleClickPicture() {
    rectLeft = rectTop = 0;
    rectWidth = picture_.width;
    rectHeight = picture_.height;
    rectVisible = true;
    completeAreaChoice();
}

void PictureImport::completeAreaChoice() {
    areaDragging = false;
    clip_ = Rect{roundHalfEven(rectLeft), roundHalfEven(rectTop), roundHalfEven(rectWidth), roundHalfEven(rectHeight)};
    if (clip_.width < 2 || clip_.height < 2) return;

    // An area smaller than the icon keeps its own size: it is never enlarged.
    const Document& doc = services_.doc;
    const int tw = std::min<int>(clip_.width, doc.IconWidth), th = std::min<int>(clip_.height, doc.IconHeight);
    const Image area = cut(picture_, clip_);

    picFill = areaScaled(area, tw, th);
    // The area's shape kept, as large as the target allows, at the top left;
    // the rest of the preview stays transparent.
    const double scale = std::min(static_cast<double>(tw) / clip_.width, static_cast<double>(th) / clip_.height);
    const int rw = std::clamp(roundHalfEven(clip_.width * scale), 1, tw);
    const int rh = std::clamp(roundHalfEven(clip_.height * scale), 1, th);
    picRatio = onBackground(areaScaled(area, rw, rh), tw, th, doc.TransparentColor);
    ImportAreaChosen = true;
}

bool PictureImport::importChosenArea() {
    Platform& platform = services_.platform;
    if (!ImportAreaChosen) {
        platform.messageBox(services_.messages.message(Msg::ChooseAnAreaFirst), MsgButtons::OK, MsgIcon::None, EditorServices::ProductTitle);
        return false;
    }
    platform.setPointer(Pointer::Busy);
    const Image& result = OptFill ? picFill : picRatio;
    if (ImportForPaste) {
        *pasteBuffer_ = result;
    } else {
        // The document laid out at the icon size, the result at its top left;
        // where the area was smaller than the icon the rest stays as it was.
        Document& doc = services_.doc;
        const auto imported = doc.holdAnnouncements();
        doc.setSize(doc.IconWidth, doc.IconHeight);
        doc.stretchPictureToSize();
        doc.setPictureHasAlpha(false);  // an imported picture is drawn over the transparent colour
        stretchCopy(result, doc.picReal, Rect{0, 0, result.width, result.height});
    }
    platform.setPointer(Pointer::Normal);
    end(true);
    return true;
}

void PictureImport::cancelImport() {
    services_.platform.setPointer(Pointer::Normal);
    end(false);
}

void PictureImport::end(bool accepted) {
    ImportForPaste = false;
    ImportAccepted = accepted;
    ImportDone = true;
}

bool PictureImport::centredIn(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight) {
    return pictureWidth < viewWidth && pictureHeight < viewHeight;
}

}  // namespace tl
