#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// Which armour skill scales a helmet or a chest piece.
enum class ArmorType {
    None = 0,
    LightArmor = 1,
    HeavyArmor = 2,
};

constexpr auto enumNames(ArmorType) {
    return engine::enumNameTable<ArmorType>({{"None", ArmorType::None},
                                             {"LightArmor", ArmorType::LightArmor},
                                             {"HeavyArmor", ArmorType::HeavyArmor}});
}

} // namespace game
