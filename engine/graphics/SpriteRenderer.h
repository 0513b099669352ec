#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"
#include "engine/reflect/Schema.h"

namespace engine {

// Draws a sprite flat in the world at its node, facing backwards (towards -z) so that a camera
// looking forward sees its front. Layered figures stack several: a higher sortingOrder draws
// over a lower one.
class SpriteRenderer final : public Component {
public:
    Sprite sprite;
    Color color{1};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    // Repeat and shift of the sprite's texture, for sheets played frame by frame.
    vec2 textureTiling{1};
    vec2 textureOffset{0};
    bool visible = true;

    static void describe(Schema<SpriteRenderer>& s) {
        s.field<&SpriteRenderer::sprite>()
            .field<&SpriteRenderer::color>()
            .field<&SpriteRenderer::flipX>()
            .field<&SpriteRenderer::flipY>()
            .field<&SpriteRenderer::sortingOrder>()
            .field<&SpriteRenderer::textureTiling>()
            .field<&SpriteRenderer::textureOffset>()
            .field<&SpriteRenderer::visible>();
    }
};

} // namespace engine
