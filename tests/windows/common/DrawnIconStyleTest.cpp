#include <gtest/gtest.h>

#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QStyleFactory>
#include <memory>

#include "windows/common/DrawnIconStyle.h"

using namespace tl;

namespace {

QImage groupBoxDrawnBy(QStyle* style, const QString& title, bool checkable) {
    QGroupBox box(title);
    box.setCheckable(checkable);
    box.setStyle(style);
    box.resize(120, 60);
    return box.grab().toImage();
}

}  // namespace

// The group-box frame, read without format detection, is the toolkit's own
// frame to the pixel, with a title, without one and with a check box.
TEST(DrawnIconStyle, GroupBoxFrameMatchesTheToolkitStyle) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(fusion);
    DrawnIconStyle drawn(QStyleFactory::create("Fusion"));
    const struct {
        const char* title;
        bool checkable;
    } cases[] = {{"", false}, {"Brush Width", false}, {"Options", true}};
    for (const auto& c : cases) {
        const QImage expected = groupBoxDrawnBy(fusion.get(), c.title, c.checkable);
        const QImage actual = groupBoxDrawnBy(&drawn, c.title, c.checkable);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(actual, expected) << "title \"" << c.title << "\" checkable " << c.checkable;
    }
}

// The menu bar's overflow arrows exist, point the right ways and differ.
TEST(DrawnIconStyle, OverflowArrowsAreDrawn) {
    DrawnIconStyle drawn(QStyleFactory::create("Fusion"));
    const QImage right =
        drawn.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage();
    const QImage down = drawn.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(16, 16).toImage();
    ASSERT_EQ(right.size(), QSize(16, 16));
    ASSERT_EQ(down.size(), QSize(16, 16));
    EXPECT_NE(right, down);
    // Drawn one way, turned a quarter: the two are mirror images across the diagonal.
    EXPECT_EQ(right.transformed(QTransform(0, 1, 1, 0, 0, 0)), down);
    int inked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) inked += qAlpha(right.pixel(x, y)) != 0;
    EXPECT_EQ(inked, 16);  // two chevrons of two four-point strokes
    // Other icons still come from the base style.
    EXPECT_FALSE(drawn.standardIcon(QStyle::SP_DialogOkButton).isNull());
}
