#include "imaging/Filters.h"

#include <cmath>

#include "imaging/PixelFilters.h"
#include "shell/EditorServices.h"
#include "shell/WindowFocus.h"
#include "imaging/SelectionFrame.h"
#include "shell/ToolState.h"
#include "shell/Document.h"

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
    Document& doc = services_.doc;
    doc.DocumentModified = true;
    inverseRegion(doc.picReal, filterRegion(), doc.TransparentColor);
    services_.PushUndo();
    services_.platform.yieldOnce();
    doc.CommitDocument();
    finish();
}

Rect Filters::filterRegion() const {
    const Document& doc = services_.doc;
    const CanvasShape& frame = selection_.shRect;
    if (!frame.visible) return Rect{0, 0, doc.IconWidth, doc.IconHeight};
    // The outline lies one canvas unit outside the cells it encloses.
    const auto cells = [](double units, int cellSize) { return static_cast<int>(std::floor(units / cellSize)); };
    return Rect{cells(frame.left + 1, doc.CellWidth), cells(frame.top + 1, doc.CellHeight),
                cells(frame.width - 2, doc.CellWidth), cells(frame.height - 2, doc.CellHeight)};
}

void Filters::filterThroughCopy(Kind kind) {
    Document& doc = services_.doc;
    doc.DocumentModified = true;
    const Image& source = doc.picReal.working();
    doc.picTemp.replace(source);
    const Rect region = filterRegion();
    switch (kind) {
        case Kind::Blur: blurRegion(source, doc.picTemp, region); break;
        case Kind::Sharpen: sharpenRegion(source, doc.picTemp, region, doc.TransparentColor); break;
        case Kind::Gray: grayRegion(source, doc.picTemp, region); break;
    }
    doc.picReal.replace(doc.picTemp.working());
    services_.PushUndo();
    finish();
}

void Filters::finish() {
    // The overlay would show the cells as they were; the rectangle stays.
    selection_.picMove.visible = false;
    services_.doc.changed(DocumentChange::Picture | DocumentChange::Selection);
    services_.focus().focusMainWindow();
}

}  // namespace tl
