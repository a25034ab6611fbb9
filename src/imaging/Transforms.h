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

    void mnuRotateLeft_Click();   // "Rotate +90": a quarter turn counter-clockwise
    void mnuRotateRight_Click();  // "Rotate -90": a quarter turn clockwise
    void mnuHorz_Click();         // mirror left to right
    void mnuVert_Click();         // mirror top to bottom
    void cmdMoveU_Click();
    void cmdMoveD_Click();
    void cmdMoveL_Click();
    void cmdMoveR_Click();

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
