#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/FieldValue.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size. Screen rectangles are in pixels
// with the origin at the bottom left, like pointer positions.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    vec2 min() const { return {x, y}; }
    vec2 max() const { return {x + width, y + height}; }
    vec2 size() const { return {width, height}; }
    vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so that two rectangles side by side leave no gap between them.
    bool contains(const vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// In content a rectangle is [x, y, width, height]; its size cannot be negative.
template <> struct FieldValue<Rect> {
    static std::string typeName() { return "rect [x, y, width, height]"; }
    static bool read(Rect& out, const ContentValue& v, ContentContext& context) {
        float r[4];
        if (!detail::readFloats(v, r, 4, context)) {
            return false;
        }
        if (r[2] < 0 || r[3] < 0) {
            context.fail("a rect's width and height cannot be negative");
            return false;
        }
        out = {r[0], r[1], r[2], r[3]};
        return true;
    }
    static void write(const Rect& v, ContentWriter out) {
        FieldValue<vec4>::write({v.x, v.y, v.width, v.height}, out);
    }
    static void copy(Rect& to, const Rect& from, const CopyMap&) { to = from; }
};

} // namespace engine
