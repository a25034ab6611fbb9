#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "imaging/DocumentStep.h"
#include "imaging/SnapshotStack.h"

namespace tl {

class EditorServices;
class SkinButtons;

// The undo and redo history: a list of document states, not of commands.
// The newest UndoStack entry is the current document whenever no change is
// pending; Undo moves it to the RedoStack and shows the one below it.
// Changes of the image list are steps beside those states: Undo takes back
// whichever is newer, the last state of the grid or the last step, and Redo
// makes again whichever was undone last.
class History {
public:
    History(EditorServices& services, SkinButtons& skinButtons) : services_(services), skinButtons_(skinButtons) {}

    SnapshotStack UndoStack;  // oldest first
    SnapshotStack RedoStack;  // most recently undone last

    // The hidden command buttons whose visibility carries the availability.
    bool cmdUndoVisible = false;
    bool cmdRedoVisible = false;

    bool undoAvailable() const { return UndoStack.size() > 1 || !stepsDone_.empty(); }
    bool redoAvailable() const { return !RedoStack.empty() || !stepsUndone_.empty(); }

    // Commits the document and records it as the newest entry.
    void PushUndo();
    // Records a change of the image list, already made. The steps undone
    // before it are dropped: they were taken on a list that is gone.
    void recordStep(std::unique_ptr<DocumentStep> step);
    // Empties both stacks and the steps; the caller records the new document
    // right after.
    void ClearHistory();
    // One step back / forward; nothing happens when the step is unavailable.
    void UndoStep();
    void RedoStep();

    // Called before Undo or Redo shows another state of the grid, so that
    // the grid's image is the one in view.
    void whenGridStepShown(std::function<void()> bringGridIntoView) {
        bringGridIntoView_ = std::move(bringGridIntoView);
    }

    // Shows the availability of Undo and Redo again (another history came in).
    void showAvailability() {
        updateUndoButton();
        updateRedoButton();
    }

    // The command buttons: the step, then the focus goes to the canvas.
    void undo();
    void redo();

private:
    struct TimedStep {
        std::unique_ptr<DocumentStep> step;
        uint64_t stamp = 0;
    };
    // True when the newest of `steps` goes before the newest state of
    // `states`, which counts only when `stateAvailable`.
    static bool stepFirst(const std::vector<TimedStep>& steps, const SnapshotStack& states, bool stateAvailable);
    // Moves the newest of `from` onto `to`, stamped now, and returns it.
    DocumentStep& moveStep(std::vector<TimedStep>& from, std::vector<TimedStep>& to);
    // Moves the newest state of `from` onto `to`, stamped now.
    void moveState(SnapshotStack& from, SnapshotStack& to);
    void restore(const Snapshot& s);
    void updateUndoButton();
    void updateRedoButton();

    EditorServices& services_;
    SkinButtons& skinButtons_;
    uint64_t clock_ = 0;
    std::vector<TimedStep> stepsDone_;    // oldest first
    std::vector<TimedStep> stepsUndone_;  // most recently undone last
    std::function<void()> bringGridIntoView_;
};

}  // namespace tl
