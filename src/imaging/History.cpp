#include "imaging/History.h"

#include "shell/EditorServices.h"
#include "shell/SkinButtons.h"

namespace tl {

void History::PushUndo() {
    Document& doc = services_.doc;
    doc.CommitDocument();
    UndoStack.push(Snapshot{*doc.picReal.committed(), doc.IconWidth, doc.IconHeight});
    refreshUndo();
    refreshRedo();
}

void History::ClearHistory() {
    UndoStack.clear();
    RedoStack.clear();
}

void History::UndoStep() {
    if (!undoAvailable()) return;
    RedoStack.push(UndoStack.pop());
    restore(UndoStack.back());
    refreshUndo();
    refreshRedo();
}

void History::RedoStep() {
    if (!redoAvailable()) return;
    UndoStack.push(RedoStack.pop());
    restore(UndoStack.back());
    refreshRedo();
    refreshUndo();
}

void History::cmdUndo_Click() {
    UndoStep();
    services_.view().focusCanvas();
}

void History::cmdRedo_Click() {
    RedoStep();
    services_.view().focusCanvas();
}

void History::restore(const Snapshot& s) {
    Document& doc = services_.doc;
    if (s.width != doc.IconWidth || s.height != doc.IconHeight) {
        doc.setSize(s.width, s.height);
        doc.RESIZE_PIX();
    }
    doc.picReal.replace(s.pixels);
    doc.MyPaint();
    services_.view().refreshWindow();
}

void History::refreshUndo() {
    cmdUndoVisible = undoAvailable();
    skinButtons_.EnableSkinButt("Undo", cmdUndoVisible);
}

void History::refreshRedo() {
    cmdRedoVisible = redoAvailable();
    skinButtons_.EnableSkinButt("Redo", cmdRedoVisible);
}

}  // namespace tl
