/*
 * Checks the geometry of partly filled images without drawing: UiFill::triangles gives a flat list
 * of corners, three to a triangle, inside the unit square. One test runs a table of fills,
 * comparing the total area and probing single points with covers(). The other sweeps the radial
 * methods over origins, directions and amounts, checking bounds and growth instead of exact
 * figures.
 */
#include "engine/render/UiFill.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using engine::UiFill;
using engine::vec2;
using Fill = Image::FillMethod;

// Whether a point of the unit square lies in one of the triangles.
bool covers(const std::vector<vec2>& t, vec2 p) {
    // Twice the signed area of a, b, c: positive when c lies left of the line from a to b,
    // negative when right, zero on it.
    auto side = [](vec2 a, vec2 b, vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // Written as i + 2 < size because size() - 2 would wrap around for an empty list.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const float d1 = side(t[i], t[i + 1], p);
        const float d2 = side(t[i + 1], t[i + 2], p);
        const float d3 = side(t[i + 2], t[i], p);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
        // Only mixed signs put the point outside, so either winding works and a point on an edge
        // counts as covered.
        if (!(neg && pos)) {
            return true;
        }
    }
    return false;
}

struct Case {
    const char* name;
    Fill method;
    int origin;
    bool clockwise;
    float amount;
    // Differs from amount where a wedge is cut off by the square's side. At 0.9 of a circle the
    // missing 36 degrees form a triangle with legs 0.5 and 0.5 * tan(36) = 0.363, area 0.0908,
    // which leaves 0.9092.
    float area;
    // An x above 1, as in {2, 2}, means there is no such point to probe: an empty fill shows none
    // and a full one hides none.
    vec2 in;
    vec2 out;
};

// What each fill shows: how much of the rectangle, and a point that must be shown and one
// that must not (the unit square's lower left is (0, 0)).
const Case kCases[] = {
    {"left half", Fill::Horizontal, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
    {"right quarter", Fill::Horizontal, 1, true, 0.25f, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
    {"bottom third", Fill::Vertical, 0, true, 0.3f, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}},
    {"top", Fill::Vertical, 1, true, 0.4f, 0.4f, {0.5f, 0.9f}, {0.5f, 0.3f}},
    // From the bottom, clockwise: the lower left first.
    {"circle quarter", Fill::Radial360, 0, true, 0.25f, 0.25f, {0.3f, 0.2f}, {0.7f, 0.2f}},
    {"circle quarter back", Fill::Radial360, 0, false, 0.25f, 0.25f, {0.7f, 0.2f}, {0.3f, 0.2f}},
    {"circle from the top", Fill::Radial360, 2, true, 0.5f, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
    {"circle nearly full", Fill::Radial360, 0, true, 0.9f, 0.9092f, {0.9f, 0.1f}, {0.55f, 0.02f}},
    {"half circle", Fill::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.8f}},
    {"quarter circle", Fill::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
    {"empty", Fill::Radial360, 0, true, 0, 0, {2, 2}, {0.5f, 0.5f}},
    {"full", Fill::Radial90, 3, false, 1, 1, {0.5f, 0.5f}, {2, 2}},
    {"over full", Fill::Horizontal, 0, true, 3, 1, {0.99f, 0.5f}, {2, 2}},
};

TEST(UiFill, EachFillShowsItsShareFromItsOrigin) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto t = UiFill::triangles(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(UiFill::area(t), c.area, 1e-3f);
        if (c.in.x <= 1) {
            EXPECT_TRUE(covers(t, c.in));
        }
        if (c.out.x <= 1) {
            EXPECT_FALSE(covers(t, c.out));
        }
    }
}

TEST(UiFill, RadialFillsGrowSteadily) {
    for (Fill m : {Fill::Radial90, Fill::Radial180, Fill::Radial360}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool cw : {true, false}) {
                for (float a = 0.05f; a < 1; a += 0.05f) {
                    // A square's wedge is not proportional to its angle, but it never shrinks
                    // and never leaves the square.
                    const auto t = UiFill::triangles(m, origin, cw, a);
                    const float area = UiFill::area(t);
                    EXPECT_GT(area, 0);
                    EXPECT_LE(area, 1 + 1e-5f);
                    // The smallest amount compared is 0.05 - 0.04 = 0.01, so it stays above zero;
                    // the slack absorbs float rounding.
                    EXPECT_LE(UiFill::area(UiFill::triangles(m, origin, cw, a - 0.04f)),
                              area + 1e-5f);
                    for (const vec2& p : t) {
                        EXPECT_GE(p.x, -1e-5f);
                        EXPECT_LE(p.x, 1 + 1e-5f);
                        EXPECT_GE(p.y, -1e-5f);
                        EXPECT_LE(p.y, 1 + 1e-5f);
                    }
                }
            }
        }
    }
}

} // namespace
