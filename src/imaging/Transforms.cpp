#include "imaging/Transforms.h"

#include <exception>
#include <new>

#include "core/Draw.h"
#include "imaging/PixelMoves.h"
#include "shell/EditorServices.h"
#include "imaging/SelectionFrame.h"
#include "shell/ToolState.h"
#include "shell/Document.h"

namespace tl {

void Transforms::turnLeft() { turn(turnedLeft); }
void Transforms::turnRight() { turn(turnedRight); }
void Transforms::flipHorizontal() { flip(true); }
void Transforms::flipVertical() { flip(false); }
void Transforms::shiftUp() { shift(0, -1); }
void Transforms::shiftDown() { shift(0, 1); }
void Transforms::shiftLeft() { shift(-1, 0); }
void Transforms::shiftRight() { shift(1, 0); }

void Transforms::turn(Image (*turned)(const Image&)) {
    selection_.hide();
    Document& doc = services_.doc;
    const auto turn = doc.holdAnnouncements();
    const Image picture = turned(doc.picReal.working());
    // A non-square icon turns into one of the swapped size, laid out again
    // as a size change is; Undo brings the old size back with its entry.
    if (picture.width != doc.IconWidth || picture.height != doc.IconHeight) {
        doc.setSize(picture.width, picture.height);
        doc.stretchPictureToSize();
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
    // Every transform is a change to save, so closing asks about it.
    services_.doc.DocumentModified = true;
    services_.doc.changed(DocumentChange::Picture | DocumentChange::Modified);
}

}  // namespace tl
