/*
 * Brings bake settings into their allowed ranges and adds a line of text to `faults` for each
 * value it had to replace.
 */
#include "engine/navigation/NavMeshBakeSettings.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <type_traits>

namespace engine {

namespace {
template <class V>
void clampField(const char* name, V& value, V fallback, V low, V high,
                std::vector<std::string>& faults) {
    V fixed = value;
    if constexpr (std::is_floating_point_v<V>) {
        // NaN compares false with both bounds, so it would slip through the range checks below.
        if (!std::isfinite(value)) {
            fixed = fallback;
        }
    }
    if (fixed < low) {
        // The fallback is clamped too, since a bound can depend on another field: with a
        // cellHeight of 1 the agent needs 3, so the default height of 2 becomes 3.
        fixed = std::clamp(fallback, low, high);
    } else if (fixed > high) {
        fixed = high;
    }
    if (!(fixed == value)) {
        std::ostringstream line;
        line << name << " " << value << " is out of range [" << low << ", " << high << "]; using "
             << fixed;
        faults.push_back(line.str());
        value = fixed;
    }
}
} // namespace

NavMeshBakeSettings NavMeshBakeSettings::sanitized(std::vector<std::string>& faults) const {
    const NavMeshBakeSettings d;
    NavMeshBakeSettings s = *this;
    clampField("cellSize", s.cellSize, d.cellSize, 0.05f, 2.0f, faults);
    clampField("cellHeight", s.cellHeight, d.cellHeight, 0.02f, 1.0f, faults);
    clampField("agentRadius", s.agentRadius, d.agentRadius, 0.0f, 10.0f, faults);
    // Uses the cell height already fixed above, as the climb below uses the fixed agent height.
    clampField("agentHeight", s.agentHeight, d.agentHeight, s.cellHeight * 3, 20.0f, faults);
    clampField("maxClimb", s.maxClimb, d.maxClimb, 0.0f, s.agentHeight, faults);
    clampField("maxSlope", s.maxSlope, d.maxSlope, 0.0f, 89.0f, faults);
    clampField("tileSize", s.tileSize, d.tileSize, 16, 1024, faults);
    return s;
}

} // namespace engine
