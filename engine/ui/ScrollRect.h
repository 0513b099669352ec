#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Rect.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <vector>

namespace engine {

class RectTransform;
class UiSystem;

// A window onto content larger than itself: the content, a child of this node, slides inside
// the viewport's rectangle and is drawn and takes the pointer only there (on a screen-space
// canvas; a panel in the world shows all of it). The player slides it with the wheel over the
// view, by dragging it, and by moving the selection onto a widget of the content, which the view
// then brings into sight.
//
// The offset is how far the content has slid from its start, in this node's units: along x from
// its left edge on the viewport's left, along y from its top on the viewport's top. It stays
// between 0 and what the content outgrows the viewport by, so content smaller than the viewport
// sits at its start. The content's extent is its own rectangle with those of its shown children.
// Only the axes the view scrolls are touched; along the others the content stays where it is.
class ScrollRect final : public Component {
public:
    Ref<RectTransform> content;
    // None: this node's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // Units slid per notch of the wheel. While there is nothing to slide along y, the vertical
    // wheel slides the content along x, turning down as towards its end.
    float scrollSensitivity = 40;

    vec2 offset() const;
    vec2 maxOffset() const;
    // Clamped to 0..maxOffset() along the axes the view scrolls.
    void setOffset(vec2 offset);
    void scrollBy(vec2 delta) { setOffset(offset() + delta); }
    // Slides the content the least that puts `node`'s rectangle inside the viewport (its start,
    // when it is larger). Nothing for a node outside the content.
    void scrollIntoView(const Node& node);
    // The wheel turned by `notches` (x to the right, y away from the player).
    void scrollWheel(vec2 notches);
    // The pointer, holding the content, moved by `screenDelta` pixels: the content follows it.
    void drag(vec2 screenDelta);

    // Whether `child` is the content, cut to the viewport while the view is active and enabled.
    bool clips(const Node& child) const;
    // The viewport on the screen (its bounding rectangle), and whether a screen point is on it.
    Rect viewportScreenRect() const;
    bool viewportContains(const vec2& screenPoint) const;

    // The nearest scroll view whose content holds `node`, or nullptr.
    static ScrollRect* around(const Node& node);

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

    static void validate(const ScrollRect& view, std::vector<std::string>& faults);
    static void describe(Schema<ScrollRect>& s);

private:
    struct Extents {
        Rect content;
        Rect viewport;
    };
    // Both in this node's units; false outside a canvas or without content.
    bool extents(Extents& out) const;
    bool holds(const Node& node) const;
    void slideContent(vec2 delta);

    const UiSystem* ui_ = nullptr;
    // The selection last brought into view: a selection is followed once, when it changes, so
    // the wheel and the pointer can slide a selected widget away again.
    Ref<Node> followed_;
};

} // namespace engine
