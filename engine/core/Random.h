#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <random>
#include <string_view>

namespace engine {

// The game's one random generator. The game's tables depend on the bounds: a whole-number draw
// never returns its upper bound, a real draw may return either end.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed), seed_(seed) {}

    void seed(std::uint64_t seed) {
        engine_.seed(seed);
        seed_ = seed;
    }
    // The seed last given: the run's seed for the engine's generator.
    std::uint64_t seedGiven() const { return seed_; }

    // A generator of its own for one user, from this generator's seed and a key that names the
    // user steadily (a node's path): the same seed and key draw the same numbers whatever else
    // is drawn, here or in other streams, and different keys draw unrelated numbers.
    Random stream(std::string_view key) const;

    // A whole number in [min, max); min when max <= min.
    int range(int min, int max);
    // A real number in [min, max], both ends included; min when max <= min.
    float range(float min, float max);
    // A real number in [0, 1].
    float value();
    // A point inside the sphere of radius 1 (on or inside it).
    vec3 insideUnitSphere();

private:
    std::mt19937_64 engine_;
    std::uint64_t seed_;
};

} // namespace engine
