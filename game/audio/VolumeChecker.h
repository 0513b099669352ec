#pragma once

#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

#include <string_view>

namespace game {

// Sets the two mixer groups from the player's stored volume factors when a scene starts, so a
// level sounds as loud as the settings screen left it. A factor never chosen (0) becomes 1.5
// first, which keeps the level finite.
class VolumeChecker final : public engine::Component {
public:
    // What a factor not yet chosen becomes: a little louder than the clips as recorded.
    static constexpr float kFirstFactor = 1.5f;

    engine::AudioMixerGroupRef AudioMixerMusic{std::string(engine::AudioMixer::kMusic)};
    engine::AudioMixerGroupRef AudioMixerSFX{std::string(engine::AudioMixer::kEffects)};

    void start() override;

    static void describe(engine::Schema<VolumeChecker>& s) {
        s.field<&VolumeChecker::AudioMixerMusic>().field<&VolumeChecker::AudioMixerSFX>();
    }

private:
    void apply(std::string_view key, const engine::AudioMixerGroupRef& group);
};

} // namespace game
