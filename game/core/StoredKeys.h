#pragma once

#include <string_view>

namespace game::keys {

// Stored-settings keys read and written by the game state and the player's statistics. The
// strings are the store's contract with saved progress: never change them.

// Health carried into the next level in percent of maximum health; 0 means full health.
inline constexpr std::string_view kHealthLevel = "HealthLevel";
// Resurrections used in the current level (0 to 3); with 3 zero health is final.
inline constexpr std::string_view kResurrectWatch = "ResurrectWatch";
// 1: the player switched the crest off in the armoury.
inline constexpr std::string_view kCrestDisabled = "Crest_disabled";
// 1 once "don't give up" has been granted.
inline constexpr std::string_view kAchievement01 = "Achievement01";
// The player's music and effects volumes as linear factors (1 as recorded); 0 or absent means
// not chosen yet.
inline constexpr std::string_view kMusicFactor = "musicFactor";
inline constexpr std::string_view kSfxFactor = "sfxFactor";
// 1: the player chose the third-person view with the HUD's buttons; 0: first person.
inline constexpr std::string_view kTpModeActive = "TpModeActive";

} // namespace game::keys
