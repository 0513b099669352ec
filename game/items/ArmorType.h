#pragma once

namespace game {

// Which armour skill scales a helmet or a chest piece.
enum class ArmorType {
    None = 0,
    LightArmor = 1,
    HeavyArmor = 2,
};

} // namespace game
