#include "engine/ui/Canvas.h"

#include "engine/core/Node.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::effectiveScale() const {
    return effectiveScaleFor(Screen::sizeOf(engine()));
}

float Canvas::effectiveScaleFor(const vec2& screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return 1.0f;
    }
    // Blending in log space keeps the result between the two ratios geometrically: a screen
    // twice as wide and half as high as the reference scales by 1 at a match of 0.5.
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

bool Canvas::isShown() const {
    return isActiveAndEnabled() && (!touchControlsOnly || Screen::touchControlsOf(engine()));
}

bool Canvas::isRoot() const {
    for (const Node* n = node().parent(); n; n = n->parent()) {
        if (n->getComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

void Canvas::describe(Schema<Canvas>& s) {
    s.field<&Canvas::renderMode>()
        .field<&Canvas::scaleMode>()
        .field<&Canvas::referenceResolution>()
        .field<&Canvas::matchWidthOrHeight>()
        .field<&Canvas::scaleFactor>()
        .field<&Canvas::sortingOrder>()
        .field<&Canvas::worldCamera>()
        .field<&Canvas::touchControlsOnly>();
}

} // namespace engine
