#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

#include <deque>

namespace engine {

// An emitter of particles (fire, smoke, dust) at its node. The game reads and changes the
// emission rate and asks how many particles are alive, so that count is kept here, headless,
// frame by frame in game time: `emissionRate` particles a second are born while it plays and
// each lives `lifetime` seconds. Where the particles are is the window backend's business.
class ParticleSystem final : public Component {
public:
    float emissionRate = 10;
    float lifetime = 5;
    Color startColor{1};
    float startSize = 1;
    float startSpeed = 5;
    int maxParticles = 1000;
    // A looping system emits until stopped; otherwise for `duration` seconds after play().
    bool looping = true;
    float duration = 5;
    bool playOnAwake = true;
    AssetPath texture;

    void play();
    // Stops emitting; the particles already alive live out their lifetime.
    void stop();
    // Removes every live particle at once.
    void clear();
    // Adds `count` particles now, playing or not (a burst).
    void emit(int count);

    bool isPlaying() const { return playing_; }
    // Playing, or with particles still alive.
    bool isAlive() const { return playing_ || count_ > 0; }
    int particleCount() const { return count_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void describe(Schema<ParticleSystem>& s);

private:
    // Particles born in the same frame die together: one entry per frame, not per particle.
    struct Batch {
        double deathTime;
        int count;
    };
    void add(int count);
    void removeDead();

    // Oldest first. While every batch dies after the one before it (no lifetime has been
    // shortened), the dead are all at the front and a frame looks at those alone: a torch keeps
    // a second or more of batches, and sweeping them all every frame is what a level of
    // thousands of fires would pay for.
    std::deque<Batch> batches_;
    bool inDeathOrder_ = true;
    int count_ = 0;
    double clock_ = 0;
    double playedFor_ = 0;
    double pendingEmission_ = 0;
    bool playing_ = false;
};

} // namespace engine
