#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/FieldValue.h"
#include "engine/reflect/Schema.h"

namespace game {

// Makes the camera on its node draw everything with one shader (a night-vision or outline
// look). The window draws the camera with its materials still and says so in the log; the
// camera carries the shader for when it can.
class ReplaceCameraShader final : public engine::Component {
public:
    engine::AssetPath shaderReplacement;

    void start() override;

    static void describe(engine::Schema<ReplaceCameraShader>& s) {
        s.field<&ReplaceCameraShader::shaderReplacement>();
    }
};

} // namespace game
