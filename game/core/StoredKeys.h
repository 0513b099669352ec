#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {
class Settings;
}

// Everything the game remembers between scenes and launches, as stored-settings keys. The
// strings are the store's contract with saved progress: never change them. Every key, with its
// type, its range and what it means, is a row of `storedKeys()` (StoredKeys.cpp); the engine
// reads each through its row, so a value of the wrong type or out of range reads as the row's
// default with one warning. A key never written reads 0.
namespace game::keys {

// The coin balance (float): spent in the armoury, and the size of the stack of large health
// potions each level starts with.
inline constexpr std::string_view kCoins = "Coins";
// Regular health potions carried from the level just completed into the next one.
inline constexpr std::string_view kPotion0 = "Potion0";
// Health carried into the next level in percent of maximum health; 0 means full health.
inline constexpr std::string_view kHealthLevel = "HealthLevel";
// Resurrections used in the current level (0 to 3); with 3 zero health is final.
inline constexpr std::string_view kResurrectWatch = "ResurrectWatch";
// 1 once the first chapter has been completed or opened.
inline constexpr std::string_view kLevel1Done = "Level1_done";
// 1: the player switched the crest off in the armoury; the ring likewise.
inline constexpr std::string_view kCrestDisabled = "Crest_disabled";
inline constexpr std::string_view kRingDisabled = "Ring_disabled";
// 1: the player chose the third-person view; 0: first person.
inline constexpr std::string_view kTpModeActive = "TpModeActive";
// 1 once the player pressed the third-person button, which stops its attention animation.
inline constexpr std::string_view kTpModeTried = "TpModeTried";
// How often the main menu's first button was passed, up to 2; 3 once the rating prompt was
// answered.
inline constexpr std::string_view kLaunchAmount = "LaunchAmount";
// The player's music and effects volumes as linear factors; 0 or absent means not chosen yet.
inline constexpr std::string_view kMusicFactor = "musicFactor";
inline constexpr std::string_view kSfxFactor = "sfxFactor";

// Achievement progress: 1 once granted for the one-shot ones (01, 07), else the steps counted.
inline constexpr std::string_view kAchievement01 = "Achievement01";
inline constexpr std::string_view kAchievement02 = "Achievement02";
inline constexpr std::string_view kAchievement03 = "Achievement03";
inline constexpr std::string_view kAchievement04 = "Achievement04";
inline constexpr std::string_view kAchievement05 = "Achievement05";
inline constexpr std::string_view kAchievement06 = "Achievement06";
inline constexpr std::string_view kAchievement07 = "Achievement07";
inline constexpr std::string_view kAchievement08 = "Achievement08";
inline constexpr std::string_view kAchievement09 = "Achievement09";
inline constexpr std::string_view kAchievement10 = "Achievement10";

// Look and controls, beyond the progress: degrees the view turns per 1,000 px of mouse travel
// and per second of the right stick held over, and whether each is inverted (1).
inline constexpr std::string_view kMouseSensitivity = "mouseSensitivity";
inline constexpr std::string_view kStickSensitivity = "stickSensitivity";
inline constexpr std::string_view kMouseInvert = "mouseInvert";
inline constexpr std::string_view kStickInvert = "stickInvert";

// The key of chapter k (1 to 9) in the armoury and at the exits: "Chapter I:" ... "Chapter IX:";
// empty for any other k.
std::string chapter(int k);
// The carousel number N's chosen entry: "selectedItem" + N.
std::string selectedItem(int carousel);
// An owned weapon ("sword2" ... "sword8") or shield ("shield1" ... "shield7").
std::string sword(int n);
std::string shield(int n);
// The flag of one step of achievement 08, 09 or 10 for stage n's chapter (N = 1 to 9):
// "Achievement08_01" ...
std::string levelEndFlag(int achievement, int n);

// For the level exit's collection count: the flag of one weapon or shield counted towards
// achievement 06, "Achievement06_" + its name in the armoury ("sword2" ... "sword9",
// "shield1" ... "shield7"). Rows: the "Achievement06_" family.
std::string collectionFlag(std::string_view gear);

} // namespace game::keys

namespace game {

enum class StoredType { Int, Flag, Float };

// One row of the table of keys. `family` rows cover every key that begins with `name`
// ("Chapter " covers "Chapter II:" ... ; "selectedItem" every carousel's choice).
struct StoredKey {
    std::string_view name;
    StoredType type = StoredType::Int;
    bool family = false;
    float least = 0.0f;
    float most = 0.0f;
    float fallback = 0.0f; // what a bad value reads as
    std::string_view meaning;
};

// Every key the game stores, in the order of the stored-progress table.
std::span<const StoredKey> storedKeys();

// Holds the store's reads to the table.
void declareStoredKeys(engine::Settings& settings);

} // namespace game
