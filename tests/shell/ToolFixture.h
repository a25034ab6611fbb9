#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/ScriptedDialogs.h"
#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "shell/SkinView.h"
#include "shell/WindowFocus.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "shell/Tools.h"
#include "support/PicturePixels.h"

namespace tl::test {

// A view that records what the model asks of the window; the text dialog is
// "shown" by running `onForm4`, standing in for the user's answer.
struct ToolView : WindowFocus, SkinView, ScriptedDialogs {
    std::function<std::optional<TextAnswer>()> onForm4;
    int form4Shows = 0;
    std::vector<std::pair<std::string, bool>> skinButtons;
    int mainWindowFocus = 0;
    ToolView() {
        text = [this](TextTool&) {
            ++form4Shows;
            return onForm4 ? onForm4() : std::nullopt;
        };
    }
    void focusMainWindow() override { ++mainWindowFocus; }
    void enableSkinButton(const std::string& name, bool enabled) override { skinButtons.emplace_back(name, enabled); }
};

// A started editor (32 x 32, pencil) with helpers that press, move and
// release on the canvas in canvas units or at the centre of a document pixel.
struct ToolFixture : ::testing::Test {
    static constexpr Colour Red = rgb(255, 0, 0), Yellow = rgb(255, 255, 0), Blue = rgb(0, 0, 255);
    static constexpr int Left = 1, Right = 2, Middle = 4;

    ScriptedPlatform platform;
    Editor editor{platform};
    ToolView view;
    DocumentPicture& picture = editor.picture;
    CanvasRaster& canvas = editor.canvas;
    Readouts& readouts = editor.readouts;
    Tools& tools = editor.tools;

    void SetUp() override {
        attach(view);
        ASSERT_TRUE(editor.Load(""));
    }
    // Makes `v` the window the editor asks.
    void attach(ToolView& v) {
        editor.setFocus(&v);
        editor.setSkinView(&v);
        editor.setDialogs(&v.dialogs());
    }

    Colour transparent() const { return picture.TransparentColor; }
    float cx(int column) const { return static_cast<float>(column * canvas.CellWidth + canvas.CellWidth / 2); }
    float cy(int row) const { return static_cast<float>(row * canvas.CellHeight + canvas.CellHeight / 2); }

    void down(int button, float x, float y) { tools.canvasPress(button, 0, x, y); }
    void move(int buttons, float x, float y) { tools.canvasMove(buttons, 0, x, y); }
    void up(int button, float x, float y) { tools.canvasRelease(button, 0, x, y); }
    // A press at one pixel, a move to another and the release there.
    void drag(int button, int c1, int r1, int c2, int r2) {
        down(button, cx(c1), cy(r1));
        move(button, cx(c2), cy(r2));
        up(button, cx(c2), cy(r2));
    }
    void click(int button, int c, int r) { drag(button, c, r, c, r); }
    void brush(const char* size) { tools.chooseBrushWidth(size); }

    // The document's pixels of colour `c`, as "column,row" texts in row order.
    std::vector<std::string> pixelsOf(Colour c) const { return test::pixelsOf(picture.picReal, c); }
    int countOf(Colour c) const { return static_cast<int>(pixelsOf(c).size()); }
    // Every pixel of the rectangle (both corners included) has colour c.
    bool blockIs(int c1, int r1, int c2, int r2, Colour c) const {
        return test::blockIs(picture.picReal, c1, r1, c2, r2, c);
    }
};

}  // namespace tl::test
