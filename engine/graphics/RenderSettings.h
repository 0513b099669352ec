#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace engine {

// The look of a scene's air and sky, read by the window backend from the first one found on an
// active node: the light that reaches everything (ambient), distance fog that blends what is
// far into the fog colour between fogStart and fogEnd, and the sky a Skybox camera clears to
// (a gradient from the horizon up to the zenith).
class RenderSettings final : public Component {
public:
    Color ambientLight{0.32f, 0.33f, 0.38f, 1};
    bool fog = false;
    Color fogColor{0.6f, 0.66f, 0.72f, 1};
    float fogStart = 20;
    float fogEnd = 120;
    Color skyColor{0.26f, 0.45f, 0.75f, 1};
    Color horizonColor{0.72f, 0.8f, 0.88f, 1};

    static void describe(Schema<RenderSettings>& s) {
        s.field<&RenderSettings::ambientLight>()
            .field<&RenderSettings::fog>()
            .field<&RenderSettings::fogColor>()
            .field<&RenderSettings::fogStart>()
            .field<&RenderSettings::fogEnd>()
            .field<&RenderSettings::skyColor>()
            .field<&RenderSettings::horizonColor>();
    }
};

} // namespace engine
