/*
 * Slides a content rectangle under a viewport and keeps the slide in range. No offset is stored:
 * extents measures both rectangles afresh in the view's own units, and offset reads the slide from
 * where the content lies. The wheel, drags and a newly selected widget each become a wanted offset
 * for setOffset, which clamps it and shifts the content's anchored position. lateUpdate repeats
 * the clamp, so a change of layout is caught without anyone reporting it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Slides smaller than this are rounding, not the player's: the content is left alone.
constexpr float kStill = 1e-3f;

// An empty rectangle still counts as a point, so a child of no size can stretch the result to its
// position.
Rect unite(const Rect& a, const Rect& b) {
    const vec2 lo = glm::min(a.min(), b.min());
    const vec2 hi = glm::max(a.max(), b.max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

void ScrollRect::awake() {
    ui_ = engine().service<UiSystem>();
}

// Setting the offset to itself is not idle: offset() reports the raw position, and setOffset
// brings it back into range.
void ScrollRect::onEnable() {
    // The content may have changed while the view was closed.
    setOffset(offset());
}

void ScrollRect::lateUpdate() {
    Node* selected = ui_ ? ui_->selected() : nullptr;
    if (followed_.get() != selected) {
        // Recorded before scrolling, and also when nothing is selected or the node lies outside
        // the content. A widget deselected for a frame and selected again is therefore brought
        // into view again.
        followed_ = selected;
        if (selected) {
            scrollIntoView(*selected);
            return;
        }
    }
    // Content that shrank, or a viewport that grew with the screen, keep the offset in range.
    setOffset(offset());
}

bool ScrollRect::extents(Extents& out) const {
    const RectTransform* moving = content.get();
    if (!moving || moving->node().parent() != &node()) {
        return false;
    }
    const auto here = UiLayout::placementOf(node());
    if (!here) {
        return false;
    }
    // Laid out from this node's rectangle with no map to the screen, the placements below come
    // out in this node's units.
    UiPlacement local;
    local.rect = here->rect;
    const UiPlacement inContent = UiLayout::childPlacement(local, moving->node());
    Rect extent = inContent.bounds();
    // Only direct children widen the extent; what lies deeper counts as far as it fits in them.
    // Hidden children and those about to be destroyed leave no empty space to scroll to.
    for (const auto& child : moving->node().children()) {
        if (child->activeSelf() && !child->destroyPending() &&
            child->getComponent<RectTransform>()) {
            extent = unite(extent, UiLayout::childPlacement(inContent, *child).bounds());
        }
    }
    out.content = extent;

    const RectTransform* window = viewport.get();
    if (!window || &window->node() == &node()) {
        out.viewport = here->rect;
        return true;
    }
    const auto seen = UiLayout::placementOf(window->node());
    if (!seen) {
        return false;
    }
    // The viewport may hang anywhere on the canvas, so its screen bounds are the common ground,
    // mapped back through this node's inverse. The mapping can swap the corners, as a negative
    // scale does, hence the min and abs below.
    const Rect onScreen = seen->bounds();
    vec2 lo;
    vec2 hi;
    if (!here->toLocalPoint(onScreen.min(), lo) || !here->toLocalPoint(onScreen.max(), hi)) {
        return false;
    }
    out.viewport = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x),
                    std::abs(hi.y - lo.y)};
    return true;
}

// With the viewport's left edge at 0 and the content's at -30, the offset is 30 along x; a content
// top at 120 over a viewport top at 100 gives 20 along y. The result is not clamped.
vec2 ScrollRect::offset() const {
    Extents e;
    if (!extents(e)) {
        return vec2(0);
    }
    return {horizontal ? e.viewport.x - e.content.x : 0.0f,
            vertical ? e.content.max().y - e.viewport.max().y : 0.0f};
}

vec2 ScrollRect::maxOffset() const {
    Extents e;
    if (!extents(e)) {
        return vec2(0);
    }
    return {horizontal ? std::max(0.0f, e.content.width - e.viewport.width) : 0.0f,
            vertical ? std::max(0.0f, e.content.height - e.viewport.height) : 0.0f};
}

// A NaN leaves its axis alone, since clamping would let it through into the position. The inner
// max keeps the clamp's upper bound from falling below 0 when the content is the smaller.
void ScrollRect::setOffset(vec2 wanted) {
    Extents e;
    if (!extents(e)) {
        return;
    }
    vec2 slide(0);
    if (horizontal && !std::isnan(wanted.x)) {
        const float x =
            std::clamp(wanted.x, 0.0f, std::max(0.0f, e.content.width - e.viewport.width));
        slide.x = e.viewport.x - x - e.content.x;
    }
    if (vertical && !std::isnan(wanted.y)) {
        const float y =
            std::clamp(wanted.y, 0.0f, std::max(0.0f, e.content.height - e.viewport.height));
        // With content 300 tall in a viewport of 100, a wanted 250 becomes 200, and the content's
        // top goes 200 above the viewport's. The slide is the difference from where the top is
        // now, so repeating a call moves nothing.
        slide.y = e.viewport.max().y + y - e.content.max().y;
    }
    slideContent(slide);
}

void ScrollRect::slideContent(vec2 delta) {
    RectTransform* moving = content.get();
    if (!moving || (std::abs(delta.x) < kStill && std::abs(delta.y) < kStill)) {
        return;
    }
    // The content is a direct child, so its position is in the same units as the slide; extents
    // refuses any other arrangement.
    moving->setAnchoredPosition(moving->anchoredPosition() + delta);
}

bool ScrollRect::holds(const Node& n) const {
    const RectTransform* moving = content.get();
    return moving && (&n == &moving->node() || n.isChildOf(moving->node()));
}

void ScrollRect::scrollIntoView(const Node& target) {
    Extents e;
    const RectTransform* held = content.get();
    const auto here = UiLayout::placementOf(node());
    if (!held || !here || !holds(target) || !extents(e)) {
        return;
    }
    const Node& moving = held->node();
    std::vector<const Node*> chain;
    // The walk up ends at the content only because holds() has confirmed the target is in it.
    // Placements build from parent to child, so the chain is then applied in reverse.
    for (const Node* n = &target; n != &moving; n = n->parent()) {
        chain.push_back(n);
    }
    UiPlacement p;
    p.rect = here->rect;
    p = UiLayout::childPlacement(p, moving);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        p = UiLayout::childPlacement(p, **it);
    }
    const Rect r = p.bounds();
    const Rect& v = e.viewport;
    vec2 o = offset();
    // A target 20 units left of the viewport lowers the offset by 20. Along y the offset grows as
    // the content rises, so a target sticking out above lowers it and one below raises it.
    if (r.x < v.x || r.width > v.width) {
        o.x -= v.x - r.x;
    } else if (r.max().x > v.max().x) {
        o.x += r.max().x - v.max().x;
    }
    if (r.max().y > v.max().y || r.height > v.height) {
        o.y -= r.max().y - v.max().y;
    } else if (r.y < v.y) {
        o.y += v.y - r.y;
    }
    setOffset(o);
}

void ScrollRect::scrollWheel(vec2 notches) {
    vec2 n = notches;
    // With nothing to slide along y, a notch towards the player (y = -1) becomes x = 1, 40 units
    // towards the right end at the default sensitivity.
    if (horizontal && (!vertical || maxOffset().y == 0)) {
        n = {n.x - n.y, 0};
    }
    scrollBy(vec2(n.x, -n.y) * scrollSensitivity);
}

void ScrollRect::drag(vec2 screenDelta) {
    const auto here = UiLayout::placementOf(node());
    if (!here || std::abs(glm::determinant(here->toScreen)) < 1e-12f) {
        return;
    }
    // The zero third component drops the map's translation, leaving a distance rather than a
    // point.
    const vec3 d = glm::inverse(here->toScreen) * vec3(screenDelta, 0);
    scrollBy({-d.x, d.y});
}

bool ScrollRect::clips(const Node& child) const {
    const RectTransform* moving = content.get();
    return moving && &moving->node() == &child && isActiveAndEnabled();
}

Rect ScrollRect::viewportScreenRect() const {
    const RectTransform* window = viewport.get();
    const auto p = UiLayout::placementOf(window ? window->node() : node());
    return p ? p->bounds() : Rect{};
}

// Tested in the viewport's own units, so a turned viewport is matched by its true shape and not by
// its bounding rectangle.
bool ScrollRect::viewportContains(const vec2& screenPoint) const {
    const RectTransform* window = viewport.get();
    const auto p = UiLayout::placementOf(window ? window->node() : node());
    return p && p->contains(screenPoint);
}

// `child` trails one step behind `up`, so a view matches only when the way up passes through its
// content. A node elsewhere below a view goes on to the views further out.
ScrollRect* ScrollRect::around(const Node& n) {
    for (const Node *child = &n, *up = n.parent(); up; child = up, up = up->parent()) {
        ScrollRect* view = up->getComponent<ScrollRect>();
        const RectTransform* moving = view ? view->content.get() : nullptr;
        if (moving && &moving->node() == child) {
            return view;
        }
    }
    return nullptr;
}

void ScrollRect::validate(const ScrollRect& view, std::vector<std::string>& faults) {
    // The drawing and the pointer cut the content where they meet it, below the view's node.
    if (const RectTransform* moving = view.content.get();
        moving && moving->node().parent() != &view.node()) {
        faults.push_back("the content " + moving->node().path() +
                         " is not a child of the scroll view's node " + view.node().path());
    }
}

void ScrollRect::describe(Schema<ScrollRect>& s) {
    s.field<&ScrollRect::content>()
        .field<&ScrollRect::viewport>()
        .field<&ScrollRect::horizontal>()
        .field<&ScrollRect::vertical>()
        .field<&ScrollRect::scrollSensitivity>();
}

} // namespace engine
