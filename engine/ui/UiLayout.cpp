/*
 * Computes where widgets lie, as a rectangle around the pivot plus a matrix that maps it to the
 * screen. placementOf climbs to the outermost canvas, takes canvasPlacement as the start and
 * applies childPlacement down to the node, afresh on every call. childPlacement also accepts a
 * parent placement made by the caller, and then answers in that parent's terms.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/Node.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

glm::mat3 translation(const vec2& t) {
    glm::mat3 m(1);
    m[2] = {t.x, t.y, 1};
    return m;
}

// The node's local rotation and scale as they act in the screen's plane: a turn about the view
// axis turns the widget; a tilt about x or y foreshortens it, as seen head on.
glm::mat3 turnAndScale(const Node& node) {
    // The scaled axes are turned in space and their depth dropped: a turn of 60 degrees about y
    // leaves half the width.
    const quat& q = node.localRotation();
    const vec3 x = q * vec3(node.localScale().x, 0, 0);
    const vec3 y = q * vec3(0, node.localScale().y, 0);
    glm::mat3 m(1);
    m[0] = {x.x, x.y, 0};
    m[1] = {y.x, y.y, 0};
    return m;
}

} // namespace

vec2 UiPlacement::toScreenPoint(const vec2& local) const {
    const vec3 p = toScreen * vec3(local, 1);
    return {p.x, p.y};
}

bool UiPlacement::toLocalPoint(const vec2& screen, vec2& local) const {
    // A widget scaled to nothing has no inverse; `local` is then left as it was.
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) {
        return false;
    }
    const vec3 p = glm::inverse(toScreen) * vec3(screen, 1);
    local = {p.x, p.y};
    return true;
}

bool UiPlacement::contains(const vec2& screen) const {
    vec2 local;
    return toLocalPoint(screen, local) && rect.contains(local);
}

Rect UiPlacement::bounds() const {
    // All four corners are needed once a widget is turned: a square of 100 turned by 45 degrees
    // spans about 141.
    const vec2 corners[] = {
        toScreenPoint(rect.min()), toScreenPoint({rect.x, rect.y + rect.height}),
        toScreenPoint(rect.max()), toScreenPoint({rect.x + rect.width, rect.y})};
    vec2 lo = corners[0];
    vec2 hi = corners[0];
    for (const vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiPlacement UiLayout::canvasPlacement(const Canvas& canvas, const vec2& screenSize) {
    UiPlacement p;
    if (!canvas.isScreenSpace()) {
        // A panel in the world: laid out in its own plane; the screen does not enter into it.
        const RectTransform* rt = canvas.node().getComponent<RectTransform>();
        const vec2 size = rt ? rt->sizeDelta : vec2(100);
        const vec2 pivot = rt ? rt->pivot : vec2(0.5f);
        p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        return p;
    }
    const float scale = canvas.effectiveScaleFor(screenSize);
    const vec2 size = screenSize / scale;
    // A 1920 by 1080 screen at scale 2 gives a rectangle of 960 by 540 around the origin, and the
    // map below sends its corner (-480, -270) to pixel (0, 0).
    p.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    glm::mat3 s(1);
    s[0][0] = scale;
    s[1][1] = scale;
    p.toScreen = translation(screenSize * 0.5f) * s;
    return p;
}

// The point a node's local position is measured from. It must agree with pivotAt in
// childPlacement, less the offset.
vec2 UiLayout::anchorReference(const UiPlacement& parent, const Node& node) {
    const RectTransform* rt = node.getComponent<RectTransform>();
    if (!rt) {
        return vec2(0); // a plain node is placed from its parent's pivot
    }
    const vec2 lo = parent.rect.min() + rt->anchorMin * parent.rect.size();
    const vec2 hi = parent.rect.min() + rt->anchorMax * parent.rect.size();
    return lo + (hi - lo) * rt->pivot;
}

UiPlacement UiLayout::childPlacement(const UiPlacement& parent, const Node& node) {
    UiPlacement p;
    const vec2 offset{node.localPosition().x, node.localPosition().y};
    if (const RectTransform* rt = node.getComponent<RectTransform>()) {
        const vec2 lo = parent.rect.min() + rt->anchorMin * parent.rect.size();
        const vec2 hi = parent.rect.min() + rt->anchorMax * parent.rect.size();
        // In a parent 200 wide, anchors at 0.25 and 0.75 with a sizeDelta of 10 give a width of
        // 110.
        const vec2 size = hi - lo + rt->sizeDelta;
        p.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        const vec2 pivotAt = lo + (hi - lo) * rt->pivot + offset;
        // Read from the right: turn and scale about the pivot, move to the pivot's place, then the
        // parent's map. Turning after the move would swing the position too.
        p.toScreen = parent.toScreen * translation(pivotAt) * turnAndScale(node);
    } else {
        // A plain node among widgets (a group) covers its parent, moved by its position.
        p.rect = parent.rect;
        p.toScreen = parent.toScreen * translation(offset) * turnAndScale(node);
    }
    return p;
}

std::optional<UiPlacement> UiLayout::placementOf(const Node& node, const Canvas** canvas) {
    std::vector<const Node*> chain;
    const Canvas* root = nullptr;
    std::size_t rootIndex = 0;
    // The climb does not stop at the first canvas, so the last one found is the outermost and a
    // nested canvas is laid out like any other node.
    for (const Node* n = &node; n; n = n->parent()) {
        chain.push_back(n);
        if (const Canvas* c = n->getComponent<Canvas>()) {
            root = c;
            rootIndex = chain.size() - 1;
        }
    }
    if (!root) {
        return std::nullopt;
    }
    if (canvas) {
        *canvas = root;
    }
    UiPlacement p = canvasPlacement(*root, Screen::sizeOf(root->engine()));
    // Starts below the root, whose own placement is already in `p`, and ends with the node at
    // index 0.
    for (std::size_t i = rootIndex; i-- > 0;) {
        p = childPlacement(p, *chain[i]);
    }
    return p;
}

} // namespace engine
