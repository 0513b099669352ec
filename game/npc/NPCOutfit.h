/*
 * Lists the garments and armour an NPC can wear and pairs each value with its name as text. The
 * numbers run from 0 to 22 with a gap, so code that counts through them or casts an integer to
 * this type can meet one that has no enumerator. NPCOutfiter matches by value, so its table needs
 * no filler for the gap.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// What an NPC wears on its body. Number 4 is not used.
enum class NPCOutfit : int {
    // Hides the outfit layer, leaving the body picture uncovered.
    None = 0,
    GambesonGreen = 1,
    GambesonRed = 2,
    FurClothes = 3,
    // The explicit 5 keeps the gap; left to count on from FurClothes, this would become 4.
    RobeBlue = 5,
    RobeLungum = 6,
    RobeSinta = 7,
    ArmorIron = 8,
    ArmorSteel = 9,
    ArmorSilver = 10,
    ArmorImperial = 11,
    ArmorElven = 12,
    ArmorArden = 13,
    // Drawn from NPCOutfiter's armorNorgarian field, whose name differs by a letter, so a text
    // search for this name misses it.
    ArmorNorgarnian = 14,
    ArmorDarkSteel = 15,
    ArmorChronicler = 16,
    CoatDark = 17,
    RobePriest = 18,
    InkeeperGarments = 19,
    DressBrown = 20,
    DressBlue = 21,
    DressGreen = 22,
};

// Holds 22 pairs for the 22 values; number 4 has no entry.
constexpr auto enumNames(NPCOutfit) {
    return engine::enumNameTable<NPCOutfit>({{"None", NPCOutfit::None},
                                             {"GambesonGreen", NPCOutfit::GambesonGreen},
                                             {"GambesonRed", NPCOutfit::GambesonRed},
                                             {"FurClothes", NPCOutfit::FurClothes},
                                             {"RobeBlue", NPCOutfit::RobeBlue},
                                             {"RobeLungum", NPCOutfit::RobeLungum},
                                             {"RobeSinta", NPCOutfit::RobeSinta},
                                             {"ArmorIron", NPCOutfit::ArmorIron},
                                             {"ArmorSteel", NPCOutfit::ArmorSteel},
                                             {"ArmorSilver", NPCOutfit::ArmorSilver},
                                             {"ArmorImperial", NPCOutfit::ArmorImperial},
                                             {"ArmorElven", NPCOutfit::ArmorElven},
                                             {"ArmorArden", NPCOutfit::ArmorArden},
                                             {"ArmorNorgarnian", NPCOutfit::ArmorNorgarnian},
                                             {"ArmorDarkSteel", NPCOutfit::ArmorDarkSteel},
                                             {"ArmorChronicler", NPCOutfit::ArmorChronicler},
                                             {"CoatDark", NPCOutfit::CoatDark},
                                             {"RobePriest", NPCOutfit::RobePriest},
                                             {"InkeeperGarments", NPCOutfit::InkeeperGarments},
                                             {"DressBrown", NPCOutfit::DressBrown},
                                             {"DressBlue", NPCOutfit::DressBlue},
                                             {"DressGreen", NPCOutfit::DressGreen}});
}

} // namespace game
