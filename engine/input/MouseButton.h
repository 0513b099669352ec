#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The buttons of a mouse; Left is the pointer's primary button (a touch on a touch screen).
enum class MouseButton : std::uint8_t { Left, Right, Middle, Back, Forward };

inline constexpr std::size_t kMouseButtonCount = 5;

// "left", "right", "middle", "back", "forward".
std::string_view mouseButtonName(MouseButton button);
std::optional<MouseButton> mouseButtonFromName(std::string_view name);

} // namespace engine
