#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/Rect.h"

#include <optional>

namespace engine {

class Canvas;
class Node;

// Where a widget is: its rectangle in its own units (relative to its pivot) and the map from
// those units to the screen. Computed from the canvas down, for the user-interface service and
// for RectTransform's own questions; engine-internal.
struct UiPlacement {
    glm::mat3 toScreen{1};
    Rect rect;

    vec2 toScreenPoint(const vec2& local) const;
    // False when the map cannot be undone (a widget scaled to nothing).
    bool toLocalPoint(const vec2& screen, vec2& local) const;
    bool contains(const vec2& screen) const;
    // The bounding rectangle of `rect` once mapped (on the screen, or in whatever units the
    // placement was laid out from).
    Rect bounds() const;
};

class UiLayout {
public:
    // The placement of a root canvas on a screen of `screenSize` pixels.
    static UiPlacement canvasPlacement(const Canvas& canvas, const vec2& screenSize);
    // The placement of `node` inside its parent's placement.
    static UiPlacement childPlacement(const UiPlacement& parent, const Node& node);
    // The placement of `node` under its root canvas, which is returned in `canvas`; nothing
    // when the node is under no canvas.
    static std::optional<UiPlacement> placementOf(const Node& node,
                                                  const Canvas** canvas = nullptr);
    // The point the anchors of `node` give for its pivot inside `parent`, before its
    // anchored position.
    static vec2 anchorReference(const UiPlacement& parent, const Node& node);
};

} // namespace engine
