/*
 * Converts between MouseButton values and lower-case names through one table, which must keep the
 * enum's order.
 */
#include "engine/input/MouseButton.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<std::string_view, kMouseButtonCount> kNames = {"left", "right", "middle",
                                                                    "back", "forward"};
}

std::string_view mouseButtonName(MouseButton button) {
    // The remainder keeps the index inside the table: a value of 5 reads as "left".
    return kNames[static_cast<std::size_t>(button) % kMouseButtonCount];
}

std::optional<MouseButton> mouseButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < kMouseButtonCount; ++i) {
        // The match is exact, so "Left" finds nothing.
        if (kNames[i] == name) {
            return static_cast<MouseButton>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
