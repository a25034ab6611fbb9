#pragma once
#include "core/Draw.h"

namespace tl {

class EditorServices;
struct ToolState;
struct SelectionFrame;

// The four filter buttons cmdBlur, cmdSharp, cmdGray and cmdInverse (hidden;
// reached from the toolbar and the letter keys). Each works on the selected
// cells while the selection rectangle is shown, else on the whole icon, and
// records one history entry.
class Filters {
public:
    Filters(EditorServices& services, ToolState& toolState, SelectionFrame& selection) : services_(services), toolState_(toolState), selection_(selection) {}

    void blur();
    void sharpen();
    void greyscale();
    void invertColours();

    // The cells a filter works on: those inside the shown selection
    // rectangle, else every pixel of the icon.
    Rect filterRegion() const;

private:
    enum class Kind { Blur, Sharpen, Gray };
    void filterThroughCopy(Kind kind);
    void finish();

    EditorServices& services_;
    ToolState& toolState_;
    SelectionFrame& selection_;
};

}  // namespace tl
