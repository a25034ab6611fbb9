#pragma once
#include "imaging/SnapshotStack.h"

namespace tl {

class EditorServices;
class SkinButtons;

// The undo and redo history: a list of document states, not of commands.
// The newest UndoStack entry is the current document whenever no change is
// pending; Undo moves it to the RedoStack and shows the one below it.
class History {
public:
    History(EditorServices& services, SkinButtons& skinButtons) : services_(services), skinButtons_(skinButtons) {}

    SnapshotStack UndoStack;  // oldest first
    SnapshotStack RedoStack;  // most recently undone last

    // The hidden command buttons whose visibility carries the availability.
    bool cmdUndoVisible = false;
    bool cmdRedoVisible = false;

    bool undoAvailable() const { return UndoStack.size() > 1; }
    bool redoAvailable() const { return !RedoStack.empty(); }

    // Commits the document and records it as the newest entry.
    void PushUndo();
    // Empties both stacks; the caller records the new document right after.
    void ClearHistory();
    // One step back / forward; nothing happens when the step is unavailable.
    void UndoStep();
    void RedoStep();

    // Shows the availability of Undo and Redo again (another history came in).
    void showAvailability() {
        refreshUndo();
        refreshRedo();
    }

    // The command buttons: the step, then the focus goes to the canvas.
    void cmdUndo_Click();
    void cmdRedo_Click();

private:
    void restore(const Snapshot& s);
    void refreshUndo();
    void refreshRedo();

    EditorServices& services_;
    SkinButtons& skinButtons_;
};

}  // namespace tl
