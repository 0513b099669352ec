#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// What kind of thing an item is. The numbers are stored in content, so they stay fixed; 4 and 5
// are unused.
enum class ItemType {
    Weapon = 0, // sword or bow, weapon slot
    Shield = 1,
    Helmet = 2,
    Chest = 3,
    Potion = 6, // drunk from the inventory
    Food = 7,   // eaten from the inventory
    Key = 8,    // coloured door key
    Lightsource = 9,
    Necklace = 10,
    Missile = 11, // arrows
    Book = 12,
    Ingredient = 13,
    Torch = 14, // held in the shield hand
    Alchemy = 15,
};

constexpr auto enumNames(ItemType) {
    return engine::enumNameTable<ItemType>({{"Weapon", ItemType::Weapon},
                                            {"Shield", ItemType::Shield},
                                            {"Helmet", ItemType::Helmet},
                                            {"Chest", ItemType::Chest},
                                            {"Potion", ItemType::Potion},
                                            {"Food", ItemType::Food},
                                            {"Key", ItemType::Key},
                                            {"Lightsource", ItemType::Lightsource},
                                            {"Necklace", ItemType::Necklace},
                                            {"Missile", ItemType::Missile},
                                            {"Book", ItemType::Book},
                                            {"Ingredient", ItemType::Ingredient},
                                            {"Torch", ItemType::Torch},
                                            {"Alchemy", ItemType::Alchemy}});
}

} // namespace game
