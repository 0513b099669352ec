/*
 * Composes the store's numbered and named keys, and holds the table that gives each key its type,
 * limits and fallback. The key builders and the table depend on each other through their prefixes:
 * a composed key such as "sword2" has no row of its own and is covered by the family row whose
 * name it begins with. Changing a prefix in a builder therefore means changing the row as well,
 * and the other way round. declareStoredKeys() turns the rows into the engine's rules and hands
 * them to the settings, while storedKeys() lets other code read the same rows.
 */
#include "game/core/StoredKeys.h"

#include "engine/settings/Settings.h"

#include <array>
#include <cstdio>
#include <vector>

namespace game {

namespace keys {

namespace {

// Entry 0 belongs to chapter 1, and the array's size is also the highest chapter number that
// chapter() accepts.
constexpr std::array<std::string_view, 9> kRomans{"I",  "II",  "III",  "IV", "V",
                                                  "VI", "VII", "VIII", "IX"};

// Pads with a zero to at least two digits: 8 gives "08" and 10 gives "10". The buffer has room for
// any 32-bit int with its sign and the closing null.
std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

} // namespace

// The range is checked before the lookup because the array's [] checks nothing, and k = 0 would
// turn into a huge index. For k = 4 the entry at index 3 gives "Chapter IV:".
std::string chapter(int k) {
    if (k < 1 || k > static_cast<int>(kRomans.size())) {
        return {};
    }
    return "Chapter " + std::string(kRomans[static_cast<std::size_t>(k - 1)]) + ":";
}

// The number is not checked; whatever it is, the key still begins with "selectedItem" and so stays
// within that family row.
std::string selectedItem(int carousel) {
    return "selectedItem" + std::to_string(carousel);
}

std::string sword(int n) {
    return "sword" + std::to_string(n);
}

std::string shield(int n) {
    return "shield" + std::to_string(n);
}

// The achievement number picks the family row: 8 and 1 give "Achievement08_01", covered by
// "Achievement08_". Only 8, 9 and 10 have such a row for numbered steps.
std::string levelEndFlag(int achievement, int n) {
    return "Achievement" + twoDigits(achievement) + "_" + twoDigits(n);
}

// The underscore keeps these flags apart from the counter stored under "Achievement06" itself, so
// "sword2" becomes "Achievement06_sword2".
std::string collectionFlag(std::string_view gear) {
    return std::string(kAchievement06) + "_" + std::string(gear);
}

} // namespace keys

namespace {

// As a float this literal rounds to 2147483648, so no 32-bit int lies above the limit.
constexpr float kMost = 2147483647.0f;
constexpr float kMostCoins = 1.0e9f;

using T = StoredType;

// The columns are name, type, family, least, most, fallback and meaning. A stored "ResurrectWatch"
// of 4 lies outside 0 to 3 and reads as 0, while a "musicFactor" of 12 reads as 1.5. No family
// name is the beginning of another row's name, so a key matches one row at most; keep that true
// when adding rows. The array takes its size from the list, so a new row needs no count changed.
constexpr std::array kTable{
    StoredKey{keys::kCoins, T::Float, false, 0, kMostCoins, 0,
              "the coin balance; also the large health potions each level starts with"},
    StoredKey{keys::kPotion0, T::Int, false, 0, kMost, 0,
              "regular health potions carried into the next level"},
    StoredKey{keys::kHealthLevel, T::Int, false, 0, 100, 0,
              "health carried into the next level in percent; 0 is full health"},
    StoredKey{keys::kResurrectWatch, T::Int, false, 0, 3, 0,
              "resurrections used in the current level"},
    StoredKey{"Chapter ", T::Flag, true, 0, 1, 0, "1: that chapter is open in the armoury"},
    StoredKey{keys::kLevel1Done, T::Flag, false, 0, 1, 0,
              "1 once the first chapter was completed or opened"},
    StoredKey{"sword", T::Flag, true, 0, 1, 0, "1: the player owns that weapon"},
    StoredKey{"shield", T::Flag, true, 0, 1, 0, "1: the player owns that shield"},
    StoredKey{"selectedItem", T::Int, true, 0, kMost, 0,
              "the entry shown by that carousel, from 0"},
    StoredKey{keys::kCrestDisabled, T::Flag, false, 0, 1, 0, "1: the crest is switched off"},
    StoredKey{keys::kRingDisabled, T::Flag, false, 0, 1, 0, "1: the ring is switched off"},
    StoredKey{keys::kTpModeActive, T::Flag, false, 0, 1, 0, "1: the third-person view is on"},
    StoredKey{keys::kTpModeTried, T::Flag, false, 0, 1, 0,
              "1 once the third-person button was pressed"},
    StoredKey{keys::kLaunchAmount, T::Int, false, 0, 3, 0,
              "passes of the menu's first button up to 2; 3 once the rating prompt was answered"},
    StoredKey{keys::kMusicFactor, T::Float, false, 0, 10, 1.5f,
              "music volume factor; 0 or absent is 1.5"},
    StoredKey{keys::kSfxFactor, T::Float, false, 0, 10, 1.5f,
              "sound-effects volume factor; 0 or absent is 1.5"},
    StoredKey{keys::kAchievement01, T::Flag, false, 0, 1, 0, "1 once \"don't give up\" is granted"},
    StoredKey{keys::kAchievement02, T::Int, false, 0, 50, 0, "backstabs counted, of 50"},
    StoredKey{keys::kAchievement03, T::Int, false, 0, 100, 0, "parries counted, of 100"},
    StoredKey{keys::kAchievement04, T::Int, false, 0, 250, 0, "blocks counted, of 250"},
    StoredKey{keys::kAchievement05, T::Int, false, 0, 1000, 0, "NPC deaths counted, of 1000"},
    StoredKey{keys::kAchievement06, T::Int, false, 0, 15, 0,
              "different weapons and shields carried out of a level, of 15"},
    StoredKey{"Achievement06_", T::Flag, true, 0, 1, 0,
              "1 once that weapon or shield counted towards achievement 06"},
    StoredKey{keys::kAchievement07, T::Flag, false, 0, 1, 0,
              "1 once \"mission accomplished\" is granted"},
    StoredKey{keys::kAchievement08, T::Int, false, 0, 9, 0,
              "chapters completed with every enemy dead, of 9"},
    StoredKey{"Achievement08_", T::Flag, true, 0, 1, 0, "1 once that chapter counted for 08"},
    StoredKey{keys::kAchievement09, T::Int, false, 0, 9, 0,
              "chapters completed without blocking, of 9"},
    StoredKey{"Achievement09_", T::Flag, true, 0, 1, 0, "1 once that chapter counted for 09"},
    StoredKey{keys::kAchievement10, T::Int, false, 0, 9, 0,
              "chapters completed without a wound, of 9"},
    StoredKey{"Achievement10_", T::Flag, true, 0, 1, 0, "1 once that chapter counted for 10"},
    StoredKey{keys::kMouseSensitivity, T::Float, false, 0, 2000, 0,
              "degrees per 1,000 px of mouse travel; 0 or absent is the default"},
    StoredKey{keys::kStickSensitivity, T::Float, false, 0, 2000, 0,
              "degrees per second of the right stick held over; 0 or absent is the default"},
    StoredKey{keys::kMouseInvert, T::Flag, false, 0, 1, 0,
              "1: the mouse's vertical look is inverted"},
    StoredKey{keys::kStickInvert, T::Flag, false, 0, 1, 0,
              "1: the stick's vertical look is inverted"},
};

} // namespace

// The span views the constant table without copying it, and stays valid for as long as the program
// runs.
std::span<const StoredKey> storedKeys() {
    return kTable;
}

// Builds one rule for each row, in table order, and declares them together in a single call.
void declareStoredKeys(engine::Settings& settings) {
    std::vector<engine::SettingsRule> rules;
    rules.reserve(kTable.size());
    for (const StoredKey& key : kTable) {
        // Only Float is told apart here: Int and Flag both pass false, so a flag is held to 0 or 1
        // by its limits alone. The "sword" row becomes "sword", true, false, 0, 1, 0. The meaning
        // is left out of the rule.
        rules.push_back({std::string(key.name), key.family, key.type == StoredType::Float,
                         key.least, key.most, key.fallback});
    }
    settings.declare(rules);
}

} // namespace game
