#pragma once

namespace tl {

// A change of the document beyond the picture on the grid (an image added
// to or taken from its list, a picture replaced off the grid), recorded in
// the history beside the grid's states so that Undo and Redo reach it.
// Unlike a state, a step knows how to take itself back and make itself
// again on the document as it is.
class DocumentStep {
public:
    virtual ~DocumentStep() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;
};

}  // namespace tl
