#pragma once
#include <string>
#include <vector>

#include "core/Colour.h"
#include "core/Geometry.h"
#include "shell/ToolState.h"

namespace tl {

class EditorServices;
class ShapeTools;
class TextTool;

// The region drag and the floating piece take part in the canvas handlers
// through this interface; until they are attached their branches do nothing.
class RegionDrag {
public:
    virtual ~RegionDrag() = default;
    virtual void grabPiece(int button, int shift, float x, float y) = 0;
    virtual void startRegion(int button, int shift, float x, float y) = 0;
    // True when (x, y) lies strictly inside the selection frame shRect.
    virtual bool insideFrame(float x, float y) = 0;
    virtual void movePiece(int button, int shift, float x, float y) = 0;
    virtual void updateRegion(int button, int shift, float x, float y) = 0;
    virtual void stampPiece(int button, int shift, float x, float y) = 0;
    virtual void finishRegion(int button, int shift, float x, float y) = 0;
    // What dropping the tool does to the selection: stop its timer, hide the
    // frame and the floating overlay.
    virtual void dropSelection() = 0;
};

// A tool-box button: its fixed name, tooltip, skin name and place in the
// tool box (twips, relative to picToolBox). Its click is the command table's.
struct ToolButton {
    const char* name;
    const char* toolTip;
    const char* skinName;
    TwipRect place;
};

// The tool state of the main window and the three canvas handlers that serve
// every tool. Positions are canvas units, button codes 1 left, 2 right,
// 4 middle (during a move, the set of buttons held).
class Tools {
public:
    Tools(EditorServices& services, ToolState& toolState, ShapeTools& shapes, TextTool& text)
        : services_(services), toolState_(toolState), shapes_(shapes), text_(text) {}

    // The region drag, once the editor has made it.
    void attachRegion(RegionDrag& region) { region_ = &region; }

    // The tool-box buttons.
    static const std::vector<ToolButton>& buttons();

    void selectPencil();
    void selectEraser();
    void selectLine();
    void selectFill();
    void selectRectangle();
    void selectFilledRectangle();
    void selectEllipse();
    void selectFilledEllipse();
    void selectText();
    void selectPicker();
    void selectChanger();

    // Drops whatever tool is active (the per-drag flags stay).
    void setSwitchesFalse();
    // Marks the named tool button as the current tool with the two markers.
    void ShowCur(const std::string& button);
    // The brush list shows `shown` ("1" to "5"): BrushRadius = shown - 1.
    void chooseBrushWidth(const std::string& shown);

    void canvasPress(int button, int shift, float x, float y);
    void canvasMove(int button, int shift, float x, float y);
    void canvasRelease(int button, int shift, float x, float y);

    // One brush stamp at a canvas position: the document pixels and the
    // insides of their canvas cells.
    void stampBrush(float x, float y, Colour k);
    // The alpha the document's colour writes carry during a canvas event
    // of `button`: the paint colour's opacity for the painting tools.
    int writeAlphaFor(int button) const;

private:
    enum class BrushFrame { Shown, Hidden, Unchanged };
    void beginChoice(BrushFrame frame);
    void endChoice(const char* button, CanvasCursor cursor);

    void startStroke(int button, float x, float y);
    void continueStroke(int buttons, float x, float y);
    void endStroke();
    void fill(int button, float x, float y);
    void pick(int button, float x, float y);
    void changeColourPress(int button, float x, float y);
    void changeColourRelease();

    EditorServices& services_;
    ToolState& toolState_;
    ShapeTools& shapes_;
    TextTool& text_;
    RegionDrag* region_ = nullptr;
};

}  // namespace tl
