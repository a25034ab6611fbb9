#pragma once
#include <string>
#include <vector>

#include "core/Colour.h"
#include "shell/Geometry.h"

namespace tl {

class Editor;

// The canvas pointer pictures: items 0 to 4 of the cursor set, and the hand
// shown over a floating piece.
enum class CanvasCursor { Pencil = 0, Eraser = 1, Cross = 2, Move = 3, TextBeam = 4, Hand = 5 };

struct TwipPoint {
    int left = 0, top = 0;
    bool operator==(const TwipPoint&) const = default;
};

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

class Tools;

// A tool-box button: its fixed name, tooltip, skin name, handler and place
// in the tool box (twips, relative to picToolBox).
struct ToolButton {
    const char* name;
    const char* toolTip;
    const char* skinName;
    void (Tools::*click)();
    TwipRect place;
};

// The tool state of the main window and the three canvas handlers that serve
// every tool. Positions are canvas units, button codes 1 left, 2 right,
// 4 middle (during a move, the set of buttons held).
class Tools {
public:
    explicit Tools(Editor& editor) : editor_(editor) {}

    // Tool flags.
    bool pixelDraw = false, eraseIt = false, canDraw = false;
    bool floodDraw = false, pickColor = false, ChangeColor = false, textDraw = false;
    bool lineDraw = false, lineOKDraw = false;
    bool rectDraw = false, fillBoxDraw = false, rectOKDraw = false;
    bool circleDraw = false, fillCircleDraw = false, circleOKDraw = false;
    bool selRegion = false, okToMove = false, selDragging = false, pieceMoving = false;

    Colour strokeColor = 0;
    bool frameBWVisible = true;  // the brush frame frameBW
    CanvasCursor canvasCursor = CanvasCursor::Pencil;
    // The two tool markers shSelx(1) and shSelx(2), in twips within the tool box.
    TwipPoint shSelx1, shSelx2;
    RegionDrag* region = nullptr;

    // The tool-box buttons, and a click on one of them by its name (for
    // example "cmdPencil"); false for an unknown name.
    static const std::vector<ToolButton>& buttons();
    bool clickByName(const std::string& name);

    void cmdPencil_Click();
    void cmdErase_Click();
    void cmdLine_Click();
    void cmdFlood_Click();
    void cmdRect_Click();
    void cmdFillBox_Click();
    void cmdCircleDraw_Click();
    void cmdFillCircleDraw_Click();
    void cmdText_Click();
    void cmdPicker_Click();
    void cmdChanger_Click();
    void cmdRegion_Click();  // the region tool, RegionSelection's

    // Drops whatever tool is active (the per-drag flags stay).
    void setSwitchesFalse();
    // Marks the named tool button as the current tool with the two markers.
    void ShowCur(const std::string& button);
    // The brush list shows `shown` ("1" to "5"): BrushRadius = shown - 1.
    void cmbBW_Click(const std::string& shown);

    // The paint colour of a button code: the left colour for the left button
    // alone, the right colour for anything else.
    Colour paintColour(int button) const;

    void picContainer_MouseDown(int button, int shift, float x, float y);
    void picContainer_MouseMove(int button, int shift, float x, float y);
    void picContainer_MouseUp(int button, int shift, float x, float y);

    // One brush stamp at a canvas position: the document pixels and the
    // insides of their canvas cells.
    void stampBrush(float x, float y, Colour k);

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

    Editor& editor_;
};

}  // namespace tl
