#pragma once

#include "game/core/GamePaths.h"

#include <string>
#include <string_view>

// The nodes the main-menu scene's components look up, below the menu's canvas (which is the
// game canvas's name, paths::kCanvas). The schemas declare them from here, so the content check
// holds both menu scenes to the same names the code reads.
namespace game::paths {

inline constexpr std::string_view kMenuLogo = "[MainMenu]/Logo";
inline constexpr std::string_view kMenuBegin = "[MainMenu]/Begin";
inline constexpr std::string_view kMenuBeginButton = "[MainMenu]/BeginButton";
inline constexpr std::string_view kMenuLanguageButton = "[MainMenu]/Lang_button_real";
inline constexpr std::string_view kMenuRateButton = "[MainMenu]/Rate_button_real";
// The rating prompt: a tint over the menu and the panel with its two buttons.
inline constexpr std::string_view kMenuShopPanelTint = "[MainMenu]/ShopPanelTint";
inline constexpr std::string_view kMenuRatePanel = "[MainMenu]/RatePanel";

// The armoury's screen, hidden when its play button starts a chapter, and the node below
// which its carousels' managers sit. The armoury's own content provides them; a menu without
// an armoury screen skips what it lacks.
inline constexpr std::string_view kArmouryPanel = "[MainMenu]/Panel";
inline constexpr std::string_view kArmouryGatesBack = "[MainMenu]/GatesBack";
inline constexpr std::string_view kArmouryHeader = "[MainMenu]/Header";
inline constexpr std::string_view kArmouryLeftText = "[MainMenu]/LeftText";
inline constexpr std::string_view kArmouryLogin = "[MainMenu]/Login";
inline constexpr std::string_view kArmouryLanguageButton = "[MainMenu]/Lang_button";
inline constexpr std::string_view kArmouryManager = "Manager";

// A path below the canvas as a path from the scene's root.
inline std::string onCanvas(std::string_view path) {
    return std::string(kCanvas) + "/" + std::string(path);
}

} // namespace game::paths
