/*
 * Drives the colour panel of the main window with synthetic mouse and key input and checks that
 * the model's two drawing colours and the widgets agree. Input goes to a widget found by its
 * object name, the editor's tool state takes the new value, and the swatch's palette is read back
 * to see what is shown. Colour dialogs are answered from a queue on the scripted platform, which
 * has to be filled before the click that opens one. Where a test writes to the model directly, it
 * refreshes the window before it looks at the widgets.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "windows/main/MainWindow.h"
#include "shell/ToolState.h"
#include "shell/DocumentPicture.h"

using namespace tl;

namespace {

struct ColourWindow : ::testing::Test {
    // The order of these members matters: the editor is built on the platform and the window on
    // the editor, and they are destroyed in reverse.
    test::ScriptedPlatform platform;
    Editor editor{platform};
    MainWindow window{editor};
    void SetUp() override { ASSERT_TRUE(editor.Load("")); }
    QWidget* w(const char* name) { return window.findChild<QWidget*>(name); }
    // Reads the palette, not painted pixels, so it suits flat swatches; textured ones are checked
    // through their brush.
    QColor backOf(const char* name) { return w(name)->palette().color(w(name)->backgroundRole()); }
    void hover(QWidget* target) {
        // The event is sent straight to the widget and handled before sendEvent returns, so the
        // real cursor plays no part and the read-out can be checked at once.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
};

}  // namespace

TEST_F(ColourWindow, PaletteClicksSetTheTwoSwatches) {
    QTest::mouseClick(w("picColor_9"), Qt::LeftButton);
    QTest::mouseClick(w("picColor_10"), Qt::RightButton);
    EXPECT_EQ(editor.toolState.PicMseColor, rgb(0, 0, 255));
    EXPECT_EQ(editor.toolState.PicMseColorR, rgb(0, 255, 0));
    EXPECT_EQ(backOf("PicMseColor"), QColor(0, 0, 255));
    EXPECT_EQ(backOf("PicMseColorR"), QColor(0, 255, 0));
}

TEST_F(ColourWindow, HoveringABoxShowsItsColourAndTheValue) {
    hover(w("picColor_12"));
    const QString shown = window.findChild<QPlainTextEdit*>("lblRGB")->toPlainText();
    EXPECT_EQ(shown, "R=255\nG=0\nB=0\nValue=255");
}

TEST_F(ColourWindow, APressOnMoreColorsOpensTheDialogOnce) {
    // Two answers are queued so that a second opening would show: if the press and the click that
    // follows it each opened the dialog, both would be used up. The first answer, 197 in each
    // channel, is stored as 196.
    platform.colourAnswers = {rgb(197, 197, 197), rgb(9, 9, 9)};
    QTest::mouseClick(w("cmdMore"), Qt::LeftButton);
    EXPECT_EQ(editor.toolState.PicMseColor, rgb(196, 196, 196));
    EXPECT_EQ(platform.colourAnswers.size(), 1u);
    // From the keyboard the click alone opens it, for the right colour.
    auto* more = window.findChild<QPushButton*>("cmdMore");
    more->setFocus();
    // Space on a focused button produces a click with no mouse press before it, so this covers the
    // other way in. It takes the remaining answer.
    QTest::keyClick(more, Qt::Key_Space);
    EXPECT_EQ(editor.toolState.PicMseColorR, rgb(9, 9, 9));
}

TEST_F(ColourWindow, ChangeSetsTheSwatchAndTheCaption) {
    platform.colourAnswers = {rgb(255, 255, 255)};
    QTest::mouseClick(w("cmdChangeTC"), Qt::LeftButton);
    EXPECT_EQ(backOf("picTransparent"), QColor(255, 255, 255));
    EXPECT_EQ(window.findChild<QLabel*>("Label5")->text(), " - RGB (255, 255, 255)");
}

TEST_F(ColourWindow, TheInverseSwatchMakesEitherButtonPaintInvertingPixels) {
    QTest::mouseClick(w("picInverse"), Qt::LeftButton);
    EXPECT_EQ(editor.toolState.PicMseColor, InverseColour);
    // The left click must leave the right colour at its starting value.
    EXPECT_EQ(editor.toolState.PicMseColorR, rgb(255, 255, 0));
    QTest::mouseClick(w("picInverse"), Qt::RightButton);
    EXPECT_EQ(editor.toolState.PicMseColorR, InverseColour);
    // Both swatches show the pattern, not the black the value's bytes would give.
    for (const char* name : {"picInverse", "PicMseColor", "PicMseColorR"}) {
        const QBrush shown = w(name)->palette().brush(w(name)->backgroundRole());
        EXPECT_EQ(shown.style(), Qt::TexturePattern) << name;
        const QImage texture = shown.texture().toImage();
        // A pattern differs between the first and last pixel of its top row, where a flat texture
        // would not.
        EXPECT_NE(texture.pixel(0, 0), texture.pixel(texture.width() - 1, 0)) << name;
    }
}

TEST_F(ColourWindow, OpacityBoxesFollowTheModelAndCountOnPicturesWithAlphaOnly) {
    auto* left = window.findChild<QSpinBox*>("spnOpacity");
    auto* right = window.findChild<QSpinBox*>("spnOpacityR");
    ASSERT_TRUE(left && right);
    EXPECT_FALSE(left->isEnabled());
    EXPECT_FALSE(right->isEnabled());

    editor.picture.setPictureHasAlpha(true);
    editor.toolState.PicMseOpacityR = 40;  // as the picker sets it
    // The model was changed behind the window's back, so the boxes and swatches catch up only
    // through this refresh.
    window.refreshWindow();
    EXPECT_TRUE(left->isEnabled());
    EXPECT_EQ(left->value(), 255);
    EXPECT_EQ(right->value(), 40);
    EXPECT_EQ(w("PicMseColorR")->palette().brush(w("PicMseColorR")->backgroundRole()).style(), Qt::TexturePattern);
    EXPECT_EQ(backOf("PicMseColor"), QColor(255, 0, 0));  // opaque: flat

    // Here the change starts in the box and must reach the model with no refresh, leaving the
    // other opacity at 40.
    left->setValue(128);
    EXPECT_EQ(editor.toolState.PicMseOpacity, 128);
    EXPECT_EQ(editor.toolState.PicMseOpacityR, 40);
    EXPECT_EQ(w("PicMseColor")->palette().brush(w("PicMseColor")->backgroundRole()).style(), Qt::TexturePattern);

    // Without alpha the boxes rest and the swatches are flat again.
    editor.picture.setPictureHasAlpha(false);
    window.refreshWindow();
    EXPECT_FALSE(right->isEnabled());
    // The left opacity was set to 128 just before, yet the swatch is solid, because opacity counts
    // only while the picture has alpha.
    EXPECT_EQ(backOf("PicMseColor"), QColor(255, 0, 0));
    EXPECT_EQ(w("PicMseColor")->palette().brush(w("PicMseColor")->backgroundRole()).style(), Qt::SolidPattern);
}
