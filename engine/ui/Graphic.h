#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its node's rectangle: an image or a text. A raycast target also
// takes the pointer: clicks on it go to it (or to the widget it belongs to) instead of to what
// lies beneath.
class Graphic : public Component {
public:
    Color color{1};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Drawn, and taking the pointer if a raycast target: enabled on an active node.
    bool isDrawn() const { return isActiveAndEnabled(); }

protected:
    template <class T> static void describeGraphic(Schema<T>& s) {
        s.template field<&Graphic::color>().template field<&Graphic::raycastTarget>();
    }
};

} // namespace engine
