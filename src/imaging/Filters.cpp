/*
 * Applies blur, sharpen, greyscale and inversion to the selected cells or the whole icon. The
 * first three share filterThroughCopy, which filters from the working picture into picTemp and
 * then puts the result back; inversion changes the working picture in place. Both paths mark the
 * document as modified, record the history after the pixels have changed, and end in finish, which
 * announces the change and returns the focus.
 */
#include "imaging/Filters.h"

#include <cmath>

#include "imaging/PixelFilters.h"
#include "shell/EditorServices.h"
#include "shell/WindowFocus.h"
#include "imaging/SelectionFrame.h"
#include "shell/ToolState.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"

namespace tl {

void Filters::blur() {
    toolState_.frameBWVisible = false;
    filterThroughCopy(Kind::Blur);
}

// Sharpen alone leaves the brush frame as it is.
void Filters::sharpen() { filterThroughCopy(Kind::Sharpen); }

void Filters::greyscale() {
    toolState_.frameBWVisible = false;
    filterThroughCopy(Kind::Gray);
}

void Filters::invertColours() {
    toolState_.frameBWVisible = false;
    DocumentPicture& picture = services_.picture;
    picture.DocumentModified = true;
    inverseRegion(picture.picReal, filterRegion(), picture.TransparentColor);
    services_.PushUndo();
    services_.platform.yieldOnce();
    picture.CommitDocument();
    finish();
}

Rect Filters::filterRegion() const {
    const DocumentPicture& picture = services_.picture;
    const CanvasRaster& canvas = services_.canvas;
    const CanvasShape& frame = selection_.shRect;
    if (!frame.visible) return Rect{0, 0, picture.IconWidth, picture.IconHeight};
    // The outline lies one canvas unit outside the cells it encloses.
    const auto cells = [](double units, int cellSize) { return static_cast<int>(std::floor(units / cellSize)); };
    // With cells of 10 units, an outline at left 19 and width 32 gives column (19 + 1) / 10 = 2
    // and (32 - 2) / 10 = 3 columns.
    return Rect{cells(frame.left + 1, canvas.CellWidth), cells(frame.top + 1, canvas.CellHeight),
                cells(frame.width - 2, canvas.CellWidth), cells(frame.height - 2, canvas.CellHeight)};
}

void Filters::filterThroughCopy(Kind kind) {
    DocumentPicture& picture = services_.picture;
    picture.DocumentModified = true;
    const Image& source = picture.picReal.working();
    // Starting from a full copy keeps the cells outside the region unchanged when picTemp replaces
    // the picture.
    picture.picTemp.replace(source);
    const Rect region = filterRegion();
    switch (kind) {
        case Kind::Blur: blurRegion(source, picture.picTemp, region); break;
        case Kind::Sharpen: sharpenRegion(source, picture.picTemp, region, picture.TransparentColor); break;
        case Kind::Gray: grayRegion(source, picture.picTemp, region); break;
    }
    picture.picReal.replace(picture.picTemp.working());
    services_.PushUndo();
    finish();
}

void Filters::finish() {
    // The overlay would show the cells as they were; the rectangle stays.
    selection_.picMove.visible = false;
    services_.picture.changed(DocumentChange::Picture | DocumentChange::Selection);
    services_.focus().focusMainWindow();
}

}  // namespace tl
