/*
 * Places a widget relative to its parent and answers where it lies on the screen. The anchored
 * position has no member of its own: it is the x and y of the node's local position, for the
 * getter, the setter and the content field alike. Screen queries ask UiLayout for the node's
 * placement and give an empty result without one, while rect falls back to sizeDelta and pivot.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

// anchoredPosition lives in the node's local position, so the field reads and writes that;
// copying a node copies its position already.
class AnchoredPositionField final : public FieldInfo {
public:
    AnchoredPositionField() : FieldInfo("anchoredPosition") {}
    std::string typeName() const override { return FieldValue<vec2>::typeName(); }
    bool read(Component& component, const ContentValue& value,
              ContentContext& context) const override {
        vec2 p;
        if (!FieldValue<vec2>::read(p, value, context)) {
            return false;
        }
        // The cast holds because describe adds this field to RectTransform's own type.
        static_cast<RectTransform&>(component).setAnchoredPosition(p);
        return true;
    }
    void write(const Component& component, ContentWriter out) const override {
        FieldValue<vec2>::write(static_cast<const RectTransform&>(component).anchoredPosition(),
                                out);
    }
    void copy(Component&, const Component&, const CopyMap&) const override {}
};

} // namespace

vec2 RectTransform::anchoredPosition() const {
    return {node().localPosition().x, node().localPosition().y};
}

void RectTransform::setAnchoredPosition(const vec2& position) {
    // The node's z is carried over, so moving a widget keeps its depth.
    node().setLocalPosition({position.x, position.y, node().localPosition().z});
}

void RectTransform::stretchToParent() {
    anchorMin = vec2(0);
    anchorMax = vec2(1);
    sizeDelta = vec2(0);
    setAnchoredPosition(vec2(0));
}

// Measured from the pivot: outside a canvas, a sizeDelta of 100 by 40 with a pivot of (0.5, 0.5)
// gives x -50, y -20, width 100 and height 40.
Rect RectTransform::rect() const {
    if (const auto p = UiLayout::placementOf(node())) {
        return p->rect;
    }
    // Outside a canvas there is no parent rectangle to stretch in: the anchors' distance
    // counts for nothing.
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

std::array<vec2, 4> RectTransform::screenCorners() const {
    const auto p = UiLayout::placementOf(node());
    if (!p) {
        return {};
    }
    const Rect& r = p->rect;
    // Goes round from the minimum corner, along y first; callers can rely on neighbours in the
    // array sharing an edge.
    return {p->toScreenPoint(r.min()), p->toScreenPoint({r.x, r.y + r.height}),
            p->toScreenPoint(r.max()), p->toScreenPoint({r.x + r.width, r.y})};
}

Rect RectTransform::screenRect() const {
    const auto p = UiLayout::placementOf(node());
    return p ? p->bounds() : Rect{};
}

bool RectTransform::containsScreenPoint(const vec2& point) const {
    const auto p = UiLayout::placementOf(node());
    return p && p->contains(point);
}

vec2 RectTransform::screenPosition() const {
    const auto p = UiLayout::placementOf(node());
    return p ? p->toScreenPoint(vec2(0)) : vec2(0);
}

void RectTransform::setScreenPosition(const vec2& point) {
    const Node* parent = node().parent();
    const auto p = parent ? UiLayout::placementOf(*parent) : std::nullopt;
    vec2 local;
    // Without a placed parent, or when the point has no local counterpart, the widget stays where
    // it is.
    if (!p || !p->toLocalPoint(point, local)) {
        return;
    }
    // The anchored position counts from the anchor reference: a local point (120, 50) with a
    // reference of (100, 50) gives (20, 0).
    setAnchoredPosition(local - UiLayout::anchorReference(*p, node()));
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Node* n = &node(); n; n = n->parent()) {
        if (Canvas* c = n->getComponent<Canvas>()) {
            // No early return: the last canvas found on the way up is the outermost.
            found = c;
        }
    }
    return found;
}

void RectTransform::describe(Schema<RectTransform>& s) {
    s.field<&RectTransform::anchorMin>()
        .field<&RectTransform::anchorMax>()
        .field<&RectTransform::sizeDelta>()
        .field<&RectTransform::pivot>();
    // Added by hand, as there is no member for field<> to point at.
    s.type().addField(std::make_unique<AnchoredPositionField>());
}

} // namespace engine
