#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Camera.h"
#include "engine/reflect/FieldValue.h"
#include "engine/reflect/Schema.h"
#include "game/effects/RenderTarget.h"

namespace game {

// A full-screen effect: the background and main cameras draw into one screen-sized target,
// which is then drawn to the screen through `PostProcessMaterial`. The engine's window does not
// yet draw a target to the screen through a material, so it warns once that those cameras are
// drawn off screen.
class PostProcessFilter final : public engine::Component {
public:
    static constexpr int kDepthBits = 16;

    engine::AssetPath PostProcessMaterial;
    engine::Ref<engine::Camera> BackgroundCamera;
    engine::Ref<engine::Camera> MainCamera;

    const RenderTarget& renderTarget() const { return mainRenderTexture; }

    void start() override;

    static void describe(engine::Schema<PostProcessFilter>& s) {
        s.field<&PostProcessFilter::PostProcessMaterial>()
            .field<&PostProcessFilter::BackgroundCamera>()
            .field<&PostProcessFilter::MainCamera>();
    }

private:
    RenderTarget mainRenderTexture;
};

} // namespace game
