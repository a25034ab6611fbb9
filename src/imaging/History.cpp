#include "imaging/History.h"

#include "shell/Editor.h"

namespace tl {

void History::PushUndo() {
    Document& doc = editor_.doc;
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
    editor_.view().focusCanvas();
}

void History::cmdRedo_Click() {
    RedoStep();
    editor_.view().focusCanvas();
}

void History::restore(const Snapshot& s) {
    Document& doc = editor_.doc;
    if (s.width != doc.IconWidth || s.height != doc.IconHeight) {
        doc.setSize(s.width, s.height);
        doc.RESIZE_PIX();
    }
    doc.picReal.replace(s.pixels);
    doc.MyPaint();
    editor_.view().refreshWindow();
}

void History::refreshUndo() {
    cmdUndoVisible = undoAvailable();
    editor_.commands.EnableSkinButt("Undo", cmdUndoVisible);
}

void History::refreshRedo() {
    cmdRedoVisible = redoAvailable();
    editor_.commands.EnableSkinButt("Redo", cmdRedoVisible);
}

}  // namespace tl
