#include "engine/core/Random.h"

namespace engine {

int Random::range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<std::int64_t> d(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<int>(d(engine_));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    const std::uint64_t bits = engine_() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>(kSteps));
}

float Random::range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    const float v = min + (max - min) * value();
    return v > max ? max : v;
}

vec3 Random::insideUnitSphere() {
    for (;;) {
        const vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

} // namespace engine
