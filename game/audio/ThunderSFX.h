#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace game {

// Watches the lightning's particles. The thunder clips are held for the level content, but
// when a flash should thunder is not settled, so it plays nothing yet.
class ThunderSFX final : public engine::Component {
public:
    engine::Ref<engine::AudioSource> aS;
    std::vector<engine::AudioClip> thunderSfx;
    engine::Ref<engine::ParticleSystem> particleSys;

    int particleCount() const { return _paticleCount; }
    int numberOfParticles() const { return _numberOfParticles; }

    void update() override;

    static void describe(engine::Schema<ThunderSFX>& s) {
        s.field<&ThunderSFX::aS>()
            .field<&ThunderSFX::thunderSfx>()
            .field<&ThunderSFX::particleSys>();
    }

private:
    int _paticleCount = 0;
    int _numberOfParticles = 0;
};

} // namespace game
