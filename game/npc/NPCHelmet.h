/*
 * Lists the headwear an NPC can have, from hats and hoods to helms and an eyepatch, and pairs each
 * value with its name as text. NPCOutfiter finds the picture by comparing values, not by position,
 * so the order of the list means nothing to it.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// What an NPC wears on its head.
enum class NPCHelmet : int {
    // Hides the headwear layer; the only value without a row in NPCOutfiter's headwear table.
    None = 0,
    HatGreen = 1,
    FurCap = 2,
    FeatheraGreen = 3,
    FeatheraBlue = 4,
    HelmIron = 5,
    HelmSteel = 6,
    HelmSilver = 7,
    HelmImperial = 8,
    HelmElven = 9,
    HelmArden = 10,
    Eyepatch = 11,
    HelmDarkSteel = 12,
    HoodLungum = 13,
    HelmNorgarnian = 14,
    HelmChronicler = 15,
    HatPriest = 16,
    // Drawn with the hoodPriest picture rather than one of its own name.
    HoodBlack = 17,
};

// The parameter is unnamed because only its type counts: template code can ask for the table of
// whatever enum it holds. A value added above needs its pair here too.
constexpr auto enumNames(NPCHelmet) {
    return engine::enumNameTable<NPCHelmet>({{"None", NPCHelmet::None},
                                             {"HatGreen", NPCHelmet::HatGreen},
                                             {"FurCap", NPCHelmet::FurCap},
                                             {"FeatheraGreen", NPCHelmet::FeatheraGreen},
                                             {"FeatheraBlue", NPCHelmet::FeatheraBlue},
                                             {"HelmIron", NPCHelmet::HelmIron},
                                             {"HelmSteel", NPCHelmet::HelmSteel},
                                             {"HelmSilver", NPCHelmet::HelmSilver},
                                             {"HelmImperial", NPCHelmet::HelmImperial},
                                             {"HelmElven", NPCHelmet::HelmElven},
                                             {"HelmArden", NPCHelmet::HelmArden},
                                             {"Eyepatch", NPCHelmet::Eyepatch},
                                             {"HelmDarkSteel", NPCHelmet::HelmDarkSteel},
                                             {"HoodLungum", NPCHelmet::HoodLungum},
                                             {"HelmNorgarnian", NPCHelmet::HelmNorgarnian},
                                             {"HelmChronicler", NPCHelmet::HelmChronicler},
                                             {"HatPriest", NPCHelmet::HatPriest},
                                             {"HoodBlack", NPCHelmet::HoodBlack}});
}

} // namespace game
