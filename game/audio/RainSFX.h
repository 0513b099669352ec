#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/reflect/Schema.h"

namespace game {

// The rain loop follows how hard it rains: heavy rain starts it, rain that has all but stopped
// silences it and drops its clip, and a light drizzle leaves it as it is.
class RainSFX final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particleSys;
    engine::Ref<engine::AudioSource> audioSource;

    void update() override;

    static void describe(engine::Schema<RainSFX>& s) {
        s.field<&RainSFX::particleSys>().field<&RainSFX::audioSource>();
    }
};

} // namespace game
