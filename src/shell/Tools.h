#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Colour.h"
#include "core/Geometry.h"
#include "shell/ShapeTools.h"
#include "shell/ToolState.h"

namespace tl {

class EditorServices;
class TextTool;

class Tools;

// The region tool's canvas handlers: the region drag and the floating piece
// (imaging's RegionSelection). Until one is attached the region tool's
// presses, moves and releases do nothing.
class RegionDrag {
public:
    virtual ~RegionDrag() = default;
    // A press grabs the floating piece if there is one, else starts a region.
    virtual void press(int button, int shift, float x, float y) = 0;
    // A move drags the grabbed piece, else stretches the region.
    virtual void move(int button, int shift, float x, float y) = 0;
    // A release stamps the dragged piece, else ends the region drag.
    virtual void release(int button, int shift, float x, float y) = 0;
    // What choosing the region tool adds: the selection's skin buttons off,
    // its outline crawling, the window shown and focused.
    virtual void chosen() = 0;
    // What dropping the tool does to the selection: stop its timer, hide the
    // frame and the floating overlay.
    virtual void dropSelection() = 0;
};

// A tool's hot key: a letter (its capital) alone or with Shift.
struct ToolKey {
    char letter = 0;
    bool shift = false;
};

// What choosing a tool does to the brush frame frameBW.
enum class BrushFrame { Shown, Hidden, Unchanged };

// One tool: everything the tool box, the command table, the keys, the tool
// state and the canvas handlers know of it. The handlers are the tool's part
// of a canvas press, move and release (null: the event does nothing).
struct ToolRow {
    using Handler = void (Tools::*)(int button, int shift, float x, float y);
    ToolId id = ToolId::None;
    const char* button = nullptr;   // object name of its tool-box button
    const char* caption = nullptr;  // the plain button's caption
    const char* toolTip = nullptr;
    const char* command = nullptr;  // its name in the command table, also its skin button's
    ToolKey key{};
    CanvasCursor cursor = CanvasCursor::Pencil;
    BrushFrame frame = BrushFrame::Hidden;
    bool erases = false;               // the brush paints the transparent colour
    std::optional<ShapeKind> shape{};  // a closed shape: the preview's kind
    bool filled = false;               // ... and whether it is filled
    bool keepsAlpha = false;           // moves or reads colours: writes keep each pixel's alpha
    Handler press = nullptr, move = nullptr, release = nullptr;
    TwipRect place{};  // twips, relative to picToolBox
};

// The tool state of the main window and the canvas handlers that serve
// every tool. Positions are canvas units, button codes 1 left, 2 right,
// 4 middle (during a move, the set of buttons held).
class Tools {
public:
    Tools(EditorServices& services, ToolState& toolState, ShapeTools& shapes, TextTool& text)
        : services_(services), toolState_(toolState), shapes_(shapes), text_(text) {}

    // The region drag, once the editor has made it.
    void attachRegion(RegionDrag& region) { region_ = &region; }

    // Every tool, in the tool box's order.
    static const std::vector<ToolRow>& table();
    // The row of a tool (null for None).
    static const ToolRow* row(ToolId id);

    // Chooses a tool: its brush frame, its flags, the shape preview, the two
    // markers on its button and its canvas pointer.
    void select(ToolId id);
    // Drops whatever tool is active (the per-drag flags stay).
    void dropTool();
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
    const ToolRow* current() const { return row(toolState_.tool); }

    // The tools' handlers, as the table names them.
    void brushPress(int button, int shift, float x, float y);
    void brushMove(int buttons, int shift, float x, float y);
    void brushRelease(int button, int shift, float x, float y);
    void fillPress(int button, int shift, float x, float y);
    void pickPress(int button, int shift, float x, float y);
    void changePress(int button, int shift, float x, float y);
    void changeRelease(int button, int shift, float x, float y);
    void textPress(int button, int shift, float x, float y);
    void linePress(int button, int shift, float x, float y);
    void lineRelease(int button, int shift, float x, float y);
    void boxPress(int button, int shift, float x, float y);
    void boxMove(int buttons, int shift, float x, float y);
    void boxRelease(int button, int shift, float x, float y);
    void ovalPress(int button, int shift, float x, float y);
    void ovalMove(int buttons, int shift, float x, float y);
    void ovalRelease(int button, int shift, float x, float y);
    void regionPress(int button, int shift, float x, float y);
    void regionMove(int buttons, int shift, float x, float y);
    void regionRelease(int button, int shift, float x, float y);
    // A line drag still under way keeps its preview following the pointer
    // under every tool whose moves draw, even when the tool was changed
    // mid-drag: the move of the line, text and changer tools, and the first
    // step of the brush's and the closed shapes' moves (true when it did).
    void followLineDrag(int buttons, int shift, float x, float y);
    bool lineDragFollowed(int buttons, float x, float y);

    EditorServices& services_;
    ToolState& toolState_;
    ShapeTools& shapes_;
    TextTool& text_;
    RegionDrag* region_ = nullptr;
};

}  // namespace tl
