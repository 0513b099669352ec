#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

// What an arrow is made of, read from the word its name holds. The order is the order the
// words are tried in: an arrow named with two of them is of the first.
enum class ArrowMaterial { Iron, Steel, Silver, Imperial, Elven, Arden };

inline constexpr std::array<std::string_view, 6> kArrowMaterialWords = {
    "Iron", "Steel", "Silver", "Imperial", "Elven", "Arden"};

inline constexpr std::string_view arrowMaterialWord(ArrowMaterial material) {
    return kArrowMaterialWords[static_cast<std::size_t>(material)];
}

// The material of a missile item's name; none for a name without any of the words, which
// cannot be shot.
inline std::optional<ArrowMaterial> arrowMaterialOf(std::string_view name) {
    for (std::size_t i = 0; i < kArrowMaterialWords.size(); ++i) {
        if (name.find(kArrowMaterialWords[i]) != std::string_view::npos) {
            return static_cast<ArrowMaterial>(i);
        }
    }
    return std::nullopt;
}

} // namespace game
