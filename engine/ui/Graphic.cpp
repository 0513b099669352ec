/*
 * Looks the rectangle up on the graphic's own node at each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return node().getComponent<RectTransform>();
}

} // namespace engine
