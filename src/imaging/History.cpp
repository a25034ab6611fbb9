/*
 * Keeps undo and redo over two kinds of entry: snapshots of the grid and document steps that can
 * reverse themselves. Each kind has its own pair of stacks, and stamps from the shared clock_
 * decide which kind moves next. The newest snapshot on UndoStack is the current picture, so
 * undoing a state needs a second one beneath it.
 */
#include "imaging/History.h"

#include "shell/EditorServices.h"
#include "shell/WindowFocus.h"
#include "shell/SkinButtons.h"
#include "shell/Document.h"

namespace tl {

void History::PushUndo() {
    Document& doc = services_.doc;
    // Committing first makes committed() below the picture as it now stands.
    doc.CommitDocument();
    UndoStack.push(Snapshot{*doc.picReal.committed(), doc.IconWidth, doc.IconHeight, ++clock_});
    updateUndoButton();
    updateRedoButton();
}

void History::recordStep(std::unique_ptr<DocumentStep> step) {
    stepsDone_.push_back(TimedStep{std::move(step), ++clock_});
    stepsUndone_.clear();
    updateUndoButton();
    updateRedoButton();
}

void History::ClearHistory() {
    UndoStack.clear();
    RedoStack.clear();
    stepsDone_.clear();
    stepsUndone_.clear();
}

// The states' newest stamp is read only if a state is available; otherwise a waiting step goes
// first.
bool History::stepFirst(const std::vector<TimedStep>& steps, const SnapshotStack& states, bool stateAvailable) {
    if (steps.empty()) return false;
    return !stateAvailable || steps.back().stamp > states.back().stamp;
}

DocumentStep& History::moveStep(std::vector<TimedStep>& from, std::vector<TimedStep>& to) {
    TimedStep moved = std::move(from.back());
    from.pop_back();
    // A fresh stamp makes redo reverse the undo order: undoing a step (stamp 4), then a state
    // (stamp 5), lets redo take the state first.
    moved.stamp = ++clock_;
    to.push_back(std::move(moved));
    return *to.back().step;  // owned on the heap: stays put while the step runs
}

void History::moveState(SnapshotStack& from, SnapshotStack& to) {
    // The callback is optional and runs before the stacks change.
    if (bringGridIntoView_) bringGridIntoView_();
    Snapshot moved = from.pop();
    moved.stamp = ++clock_;
    to.push(std::move(moved));
}

void History::UndoStep() {
    if (!undoAvailable()) return;
    if (stepFirst(stepsDone_, UndoStack, UndoStack.size() > 1)) {
        moveStep(stepsDone_, stepsUndone_).undo();
    } else {
        moveState(UndoStack, RedoStack);
        // The state just moved was the current picture; the one now on top is its predecessor.
        restore(UndoStack.back());
    }
    updateUndoButton();
    updateRedoButton();
}

void History::RedoStep() {
    if (!redoAvailable()) return;
    if (stepFirst(stepsUndone_, RedoStack, !RedoStack.empty())) {
        moveStep(stepsUndone_, stepsDone_).redo();
    } else {
        moveState(RedoStack, UndoStack);
        restore(UndoStack.back());
    }
    updateRedoButton();
    updateUndoButton();
}

void History::undo() {
    UndoStep();
    services_.focus().focusCanvas();
}

void History::redo() {
    RedoStep();
    services_.focus().focusCanvas();
}

void History::restore(const Snapshot& s) {
    Document& doc = services_.doc;
    const auto restored = doc.holdAnnouncements();
    if (s.width != doc.IconWidth || s.height != doc.IconHeight) {
        doc.setSize(s.width, s.height);
        doc.stretchPictureToSize();
    }
    // Comes after the resize, so the saved pixels replace the stretched picture and are not
    // stretched themselves.
    doc.picReal.replace(s.pixels);
    doc.changed(DocumentChange::Picture);
}

void History::updateUndoButton() {
    cmdUndoVisible = undoAvailable();
    skinButtons_.enableSkinButton("Undo", cmdUndoVisible);
}

void History::updateRedoButton() {
    cmdRedoVisible = redoAvailable();
    skinButtons_.enableSkinButton("Redo", cmdRedoVisible);
}

}  // namespace tl
