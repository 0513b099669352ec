#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Rect.h"
#include "engine/reflect/Schema.h"

#include <array>

namespace engine {

class Canvas;

// Where a widget sits inside its parent's rectangle. The anchors are fractions of the parent's
// rectangle ((0, 0) its lower-left corner, (1, 1) its upper right); with both anchors at one
// point the widget keeps its size, with them apart it stretches with the parent by the anchors'
// distance plus sizeDelta. The pivot, a fraction of the widget's own rectangle, is the point
// that sits at anchoredPosition from the anchors and that the widget turns and scales about.
//
// anchoredPosition is the node's local position (x, y), so code that places a widget by its
// node's local position places it from its anchors; rotation and scale are the node's local
// rotation (about the view axis, z) and scale.
class RectTransform final : public Component {
public:
    vec2 anchorMin{0.5f};
    vec2 anchorMax{0.5f};
    vec2 sizeDelta{100, 100};
    vec2 pivot{0.5f};

    vec2 anchoredPosition() const;
    void setAnchoredPosition(const vec2& position);
    // Stretches the widget over the whole of its parent.
    void stretchToParent();

    // The widget's rectangle in its own units, relative to its pivot.
    Rect rect() const;
    vec2 size() const { return rect().size(); }

    // On the screen, in pixels from the bottom left, after the canvas's scale and every parent:
    // the four corners (lower left, upper left, upper right, lower right), their bounding
    // rectangle, and whether a screen point lies on the widget (turned widgets included).
    // A widget outside any canvas has no place on the screen: its corners are all zero. On a
    // world-space canvas these are in the canvas's own plane, in canvas units.
    std::array<vec2, 4> screenCorners() const;
    Rect screenRect() const;
    bool containsScreenPoint(const vec2& point) const;
    // The pivot's screen position, and moving the widget so that its pivot is there.
    vec2 screenPosition() const;
    void setScreenPosition(const vec2& point);

    // The outermost canvas above the widget (its own node included), if any.
    Canvas* rootCanvas() const;

    static void describe(Schema<RectTransform>& s);
};

} // namespace engine
