/*
 * Lists what can fill an NPC's other hand and pairs each value with its name for the engine's
 * reflection.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// What an NPC holds in its other hand. None comes last.
enum class NPCShield : int {
    // Numbers are explicit and zero is a wooden shield, so a zero-initialised value does not mean
    // an empty hand.
    ShieldWooden = 0,
    ShieldSilver = 1,
    ShieldSteel = 2,
    ShieldImperial = 3,
    ShieldElven = 4,
    ShieldArden = 5,
    ShieldDarksteel = 6,
    MiscTorch = 7,
    None = 8,
};

// The unnamed argument only selects this overload by its type. A new enumerator needs its own row
// here to have a name.
constexpr auto enumNames(NPCShield) {
    return engine::enumNameTable<NPCShield>({{"ShieldWooden", NPCShield::ShieldWooden},
                                             {"ShieldSilver", NPCShield::ShieldSilver},
                                             {"ShieldSteel", NPCShield::ShieldSteel},
                                             {"ShieldImperial", NPCShield::ShieldImperial},
                                             {"ShieldElven", NPCShield::ShieldElven},
                                             {"ShieldArden", NPCShield::ShieldArden},
                                             {"ShieldDarksteel", NPCShield::ShieldDarksteel},
                                             {"MiscTorch", NPCShield::MiscTorch},
                                             {"None", NPCShield::None}});
}

} // namespace game
