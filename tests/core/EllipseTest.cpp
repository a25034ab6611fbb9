/*
 * Draws ellipses on small rasters and turns the inked pixels into a set of positions, on which the
 * checks for reach, symmetry and connection work. The radii rule is tested by itself; the drawing
 * tests then pass their radii directly, so a fault in that rule does not disturb them. Outline and
 * fill are drawn on separate rasters and compared, as the fill would otherwise cover the outline.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/Ellipse.h"

using namespace tl;

namespace {
constexpr Colour Bg = 0, Ink = rgb(255, 0, 0);

std::set<std::pair<int, int>> inked(const Raster& r) {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (r.pixel(x, y) == Ink) s.insert({x, y});
    return s;
}

struct Extent {
    // The limits start the wrong way round, so the first pixel replaces all four. An empty set
    // leaves left greater than right.
    int left = 1 << 20, right = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
};
Extent extentOf(const std::set<std::pair<int, int>>& s) {
    Extent e;
    for (auto [x, y] : s) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
    }
    return e;
}

// Every inked pixel of an outline has an inked 8-neighbour, and the outline
// is one 8-connected ring.
bool connected8(const std::set<std::pair<int, int>>& s) {
    // Walks from one pixel over its inked neighbours; the set is one piece if the walk reaches
    // every pixel. An empty set counts as connected.
    if (s.empty()) return true;
    std::set<std::pair<int, int>> seen{*s.begin()};
    std::vector<std::pair<int, int>> todo{*s.begin()};
    while (!todo.empty()) {
        // A copy, not a reference, because the entry is removed on the next line.
        auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::pair<int, int> n{x + dx, y + dy};
                // insert reports true only the first time, so each pixel is queued once and the
                // walk ends.
                if (s.count(n) && seen.insert(n).second) todo.push_back(n);
            }
    }
    return seen.size() == s.size();
}
}  // namespace

// Above 1 the aspect divides the horizontal radius: 4 / 2 = 2. Otherwise the horizontal radius
// stays and the vertical one is the radius times the aspect's size, even when that is larger: 3 *
// 2 = 6 for -2.
TEST(EllipseRadii, FollowTheCircleRuleOfRadiusAndAspect) {
    struct Case {
        double radius, aspect, h, v;
    } cases[] = {
        {4, 0.5, 4, 2},    // wide: the radius is horizontal
        {4, 2.0, 2, 4},    // tall: the radius is vertical
        {4, 1.0, 4, 4},
        {2.5, 0.0, 2.5, 0},
        {3, -0.5, 3, 1.5},  // a negative aspect counts by its size
        {3, -2.0, 3, 6},
    };
    for (const auto& c : cases) {
        const EllipseRadii r = ellipseRadii(c.radius, c.aspect);
        EXPECT_DOUBLE_EQ(r.horizontal, c.h) << c.radius << " " << c.aspect;
        EXPECT_DOUBLE_EQ(r.vertical, c.v) << c.radius << " " << c.aspect;
    }
}

TEST(Ellipse, OutlinesAreSymmetricGapFreeAndSpanTheirRadii) {
    struct Case {
        double h, v;
    } cases[] = {{0, 0}, {0.5, 0.5}, {1, 1}, {1.5, 1.5}, {2, 2}, {2.5, 2.5}, {5, 3},
                 {3, 7.5}, {10, 1}, {1, 10}, {9.5, 9.5}, {6, 0}, {0, 4}, {13, 11}};
    for (const auto& c : cases) {
        Raster r(41, 41, Bg);
        drawEllipse(r, 20, 20, EllipseRadii{c.h, c.v}, Ink);
        const auto s = inked(r);
        const Extent e = extentOf(s);
        // A half in a radius adds no pixel to the reach: 2.5 reaches 2 pixels from the centre, 7.5
        // reaches 7.
        EXPECT_EQ(e.right - 20, static_cast<int>(c.h)) << c.h << "x" << c.v;
        EXPECT_EQ(e.bottom - 20, static_cast<int>(c.v)) << c.h << "x" << c.v;
        for (auto [x, y] : s) {
            // Mirroring at the centre 20 turns x into 2 * 20 - x, so 40 - x.
            EXPECT_TRUE(s.count({40 - x, y}) && s.count({x, 40 - y})) << c.h << "x" << c.v << " at " << x << "," << y;
        }
        EXPECT_TRUE(connected8(s)) << c.h << "x" << c.v;
        // The outline is the border of the filled shape: same reach, and the
        // filled shape adds only pixels inside it.
        Raster f(41, 41, Bg);
        fillEllipse(f, 20, 20, EllipseRadii{c.h, c.v}, Ink);
        const auto filled = inked(f);
        for (const auto& p : s) EXPECT_TRUE(filled.count(p));
        const Extent fe = extentOf(filled);
        EXPECT_EQ(fe.left, e.left);
        EXPECT_EQ(fe.top, e.top);
    }
}

TEST(Ellipse, ARadiusTwoCircleIsRoundAndItsFillHasNoHoles) {
    Raster r(5, 5, Bg);
    drawEllipse(r, 2, 2, EllipseRadii{2, 2}, Ink);
    const char* expected[] = {".XXX.", "X...X", "X...X", "X...X", ".XXX."};
    // The strings are rows, so y comes first in expected.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(r.pixel(x, y) == Ink, expected[y][x] == 'X') << x << "," << y;
    Raster f(5, 5, Bg);
    fillEllipse(f, 2, 2, EllipseRadii{2, 2}, Ink);
    EXPECT_EQ(inked(f).size(), 21u);  // the 5 x 5 square without its four corners
}

TEST(Ellipse, ClipsAtTheRasterEdge) {
    Raster r(4, 4, Bg);
    // Both shapes reach past the 4 x 4 raster: this one to -3 on the left and top, the fill below
    // to 13 on the right and bottom.
    drawEllipse(r, 0, 0, EllipseRadii{3, 3}, Ink);
    fillEllipse(r, 3, 3, EllipseRadii{10, 10}, Ink);
    EXPECT_EQ(r.pixel(3, 0), Ink);
    EXPECT_EQ(r.pixel(0, 3), Ink);
}
