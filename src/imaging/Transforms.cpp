#include "imaging/Transforms.h"

#include <exception>
#include <new>

#include "core/Draw.h"
#include "imaging/PixelMoves.h"
#include "shell/EditorServices.h"
#include "imaging/SelectionFrame.h"
#include "shell/ToolState.h"

namespace tl {

void Transforms::mnuRotateLeft_Click() { turn(turnedLeft); }
void Transforms::mnuRotateRight_Click() { turn(turnedRight); }
void Transforms::mnuHorz_Click() { flip(true); }
void Transforms::mnuVert_Click() { flip(false); }
void Transforms::cmdMoveU_Click() { shift(0, -1); }
void Transforms::cmdMoveD_Click() { shift(0, 1); }
void Transforms::cmdMoveL_Click() { shift(-1, 0); }
void Transforms::cmdMoveR_Click() { shift(1, 0); }

void Transforms::turn(Image (*turned)(const Image&)) {
    selection_.hide();
    Document& doc = services_.doc;
    const Image picture = turned(doc.picReal.working());
    // A non-square icon turns into one of the swapped size, laid out again
    // as a size change is; Undo brings the old size back with its entry.
    if (picture.width != doc.IconWidth || picture.height != doc.IconHeight) {
        doc.setSize(picture.width, picture.height);
        doc.RESIZE_PIX();
    }
    doc.picReal.replace(picture);
    record();
}

void Transforms::flip(bool leftToRight) {
    selection_.hide();
    Document& doc = services_.doc;
    const int w = doc.IconWidth, h = doc.IconHeight;
    // A failing step ends the flip where it is, with the error in a box.
    try {
        doc.picTemp.resize(w, h);
        doc.picTemp.empty();
        stretchCopy(doc.picReal.working(), doc.picTemp, leftToRight ? Rect{w, 0, -w, h} : Rect{0, h, w, -h});
        doc.picReal.clear();
        stretchCopy(doc.picTemp.working(), doc.picReal, Rect{0, 0, w, h});
        doc.CommitDocument();
        record();
    } catch (const std::bad_alloc&) {
        reportFlipError(7, "Out of memory");
    } catch (const std::exception&) {
        reportFlipError(51, "Internal error");
    }
}

void Transforms::reportFlipError(int number, const std::string& description) {
    services_.platform.messageBox("Error # " + std::to_string(number) + " " + description, MsgButtons::OK,
                                MsgIcon::None, EditorServices::ProductTitle);
    services_.doc.picTemp.empty();
}

void Transforms::shift(int dx, int dy) {
    selection_.hide();
    toolState_.frameBWVisible = false;
    Document& doc = services_.doc;
    doc.picReal.replace(shiftedAround(doc.picReal.working(), dx, dy));
    record();
}

void Transforms::record() {
    services_.PushUndo();
    services_.doc.MyPaint();
    // Every transform is a change to save, so closing asks about it.
    services_.doc.DocumentModified = true;
}

}  // namespace tl
