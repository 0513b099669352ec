/*
 * Keeps a count of live particles without tracking single ones. Each update moves a private clock
 * on, drops the batches whose death time has come, then turns the emission rate into whole births
 * that add() queues as a batch. Bursts from emit() go through add() too, so the cap holds for
 * both. count_ must stay the sum of the batches' counts, so whatever changes one changes the
 * other.
 */
#include "engine/graphics/ParticleSystem.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::play() {
    // Calling this while already playing does not restart the duration.
    if (!playing_) {
        playing_ = true;
        playedFor_ = 0;
        pendingEmission_ = 0;
    }
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    batches_.clear();
    inDeathOrder_ = true;
    count_ = 0;
}

void ParticleSystem::emit(int count) {
    add(count);
}

void ParticleSystem::add(int count) {
    // Fills only the room left: with a cap of 1000 and 990 alive, asking for 50 adds 10. A cap
    // lowered below the live count gives a negative number, and nothing is added.
    count = std::min(count, std::max(maxParticles, 0) - count_);
    if (count <= 0) {
        return;
    }
    const double death = clock_ + std::max(lifetime, 0.0f);
    if (!batches_.empty() && batches_.back().deathTime == death) {
        batches_.back().count += count;
    } else {
        inDeathOrder_ = inDeathOrder_ && (batches_.empty() || batches_.back().deathTime < death);
        batches_.push_back({death, count});
    }
    count_ += count;
}

void ParticleSystem::removeDead() {
    if (inDeathOrder_) {
        while (!batches_.empty() && batches_.front().deathTime <= clock_) {
            count_ -= batches_.front().count;
            batches_.pop_front();
        }
        return;
    }
    // A shortened lifetime lets younger particles die before older ones: sweep them all.
    std::erase_if(batches_, [&](const Batch& b) {
        if (b.deathTime <= clock_) {
            count_ -= b.count;
            return true;
        }
        return false;
    });
    inDeathOrder_ =
        std::is_sorted(batches_.begin(), batches_.end(),
                       [](const Batch& a, const Batch& b) { return a.deathTime < b.deathTime; });
}

void ParticleSystem::onEnable() {
    if (playOnAwake) {
        play();
    }
}

void ParticleSystem::onDisable() {
    stop();
    clear();
}

void ParticleSystem::update() {
    const double dt = time().deltaTime();
    clock_ += dt;
    // The dead go first, so their room is free for this frame's births.
    removeDead();
    if (!playing_) {
        return;
    }
    double emitting = dt;
    if (!looping) {
        emitting = std::min(dt, std::max(0.0, static_cast<double>(duration) - playedFor_));
    }
    playedFor_ += dt;
    pendingEmission_ += std::max(emissionRate, 0.0f) * emitting;
    // The fraction is carried over: 10 a second over 0.25 s gives 2.5, so 2 are born now and 3
    // after the next such frame.
    const double whole = std::floor(pendingEmission_);
    pendingEmission_ -= whole;
    add(static_cast<int>(std::min(whole, static_cast<double>(maxParticles))));
    if (!looping && playedFor_ >= duration) {
        playing_ = false;
    }
}

void ParticleSystem::describe(Schema<ParticleSystem>& s) {
    s.field<&ParticleSystem::emissionRate>()
        .field<&ParticleSystem::lifetime>()
        .field<&ParticleSystem::startColor>()
        .field<&ParticleSystem::startSize>()
        .field<&ParticleSystem::startSpeed>()
        .field<&ParticleSystem::maxParticles>()
        .field<&ParticleSystem::looping>()
        .field<&ParticleSystem::duration>()
        .field<&ParticleSystem::playOnAwake>()
        .field<&ParticleSystem::texture>()
        .op("Play", &ParticleSystem::play)
        .op("Stop", &ParticleSystem::stop);
}

} // namespace engine
