#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace engine {

// A blur over the image of the camera on the same node: 0 is sharp; the game goes up to about
// 0.55 when the player is exhausted.
class PostProcessBlur final : public Component {
public:
    float blurAmount = 0;

    static void describe(Schema<PostProcessBlur>& s) { s.field<&PostProcessBlur::blurAmount>(); }
};

} // namespace engine
