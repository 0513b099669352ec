#pragma once

#include <span>
#include <string_view>

namespace game {

// One of the game's ten achievements: the name the game calls it by, and the key of the
// platform configuration (content/config/platform.json, "achievements") whose "id" is the
// identifier the game-services platform issued for it.
struct GPGSId {
    std::string_view name;
    std::string_view configKey;
};

// The table of the ten achievements, in the order of their numbers (01 to 10).
class GPGSIds {
public:
    static constexpr int kCount = 10;

    static std::span<const GPGSId> all();
    // Achievement `number`, 1 to 10; the first for any other number.
    static const GPGSId& of(int number);
    // By the game's name ("achievement_stealth_expert"), or nullptr.
    static const GPGSId* named(std::string_view name);
};

} // namespace game
