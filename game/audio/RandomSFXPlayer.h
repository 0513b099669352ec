#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace engine {
class AudioSource;
}

namespace game {

// A random ambience source: two timers take turns, each drawn between 10 and 120 s, while the
// source on its node is held silent. When the ambience should actually sound is not settled,
// so for now it only keeps the timers running.
class RandomSFXPlayer final : public engine::Component {
public:
    static constexpr float kShortestWait = 10;
    static constexpr float kLongestWait = 120;
    static constexpr float kMinDistance = 20;
    static constexpr float kMaxDistance = 30;

    bool playAtDay = true;

    float timer() const { return randomTimer; }
    float coolingDown() const { return cooldown; }

    void start() override;
    void update() override;

    static void describe(engine::Schema<RandomSFXPlayer>& s) {
        s.field<&RandomSFXPlayer::playAtDay>();
    }

private:
    float randomTimer = 0;
    float cooldown = 0;
    engine::AudioSource* aS = nullptr;
};

} // namespace game
