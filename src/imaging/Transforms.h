#pragma once
#include <string>

#include "core/Image.h"

namespace tl {

class EditorServices;
struct ToolState;
struct SelectionFrame;

// The eight commands that move the document's pixels without changing their
// colours: the quarter turns and flips of the "&Effects" menu and the
// one-pixel shifts of the hidden buttons cmdMoveU/D/L/R (reached from the
// toolbar and Ctrl+arrows). Each works on the whole icon: it cancels the
// selection first and records one history entry.
class Transforms {
public:
    Transforms(EditorServices& services, ToolState& toolState, SelectionFrame& selection) : services_(services), toolState_(toolState), selection_(selection) {}

    void turnLeft();   // "Rotate +90": a quarter turn counter-clockwise
    void turnRight();  // "Rotate -90": a quarter turn clockwise
    void flipHorizontal();         // mirror left to right
    void flipVertical();         // mirror top to bottom
    void shiftUp();
    void shiftDown();
    void shiftLeft();
    void shiftRight();

private:
    void turn(Image (*turned)(const Image&));
    void flip(bool leftToRight);
    // The flip's error box; the scratch picture is emptied.
    void reportFlipError(int number, const std::string& description);
    void shift(int dx, int dy);
    void record();

    EditorServices& services_;
    ToolState& toolState_;
    SelectionFrame& selection_;
};

}  // namespace tl
