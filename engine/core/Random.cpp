#include "engine/core/Random.h"

namespace engine {

namespace {

// Spreads every bit of the input over the output, so that neighbouring seeds and keys give
// unrelated streams.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::uint64_t hashKey(std::string_view key) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : key) {
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return h;
}

} // namespace

Random Random::stream(std::string_view key) const {
    return Random(mix(seed_ ^ mix(hashKey(key))));
}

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
