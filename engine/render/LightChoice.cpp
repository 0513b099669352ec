/*
 * Ranks candidate lights by squared distance to the eye and returns the indices of the first
 * `count`, or of all when there are fewer.
 */
#include "engine/render/LightChoice.h"

#include <algorithm>
#include <numeric>

namespace engine {

std::vector<std::size_t> LightChoice::nearest(const std::vector<Candidate>& candidates,
                                              const vec3& eye, std::size_t count) {
    std::vector<std::size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto key = [&](std::size_t i) {
        const Candidate& c = candidates[i];
        if (c.directional) {
            // Below any squared distance, which is at least 0, so directional lights sort first.
            return -1.0f;
        }
        const vec3 d = c.position - eye;
        return glm::dot(d, d);
    };
    std::vector<float> keys(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        keys[i] = key(i);
    }
    const std::size_t n = std::min(count, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                      [&](std::size_t a, std::size_t b) {
                          // partial_sort is not stable, so equal keys are settled by index.
                          return keys[a] < keys[b] || (keys[a] == keys[b] && a < b);
                      });
    order.resize(n);
    return order;
}

} // namespace engine
