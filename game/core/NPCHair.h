/*
 * Gives each hair style a fixed number and a compile-time name, so that a style can be handled as
 * either.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// Hair style of the player and of NPCs.
enum class NPCHair : int {
    // NewCharacterSetup carries the style as the plain int hairIndex and PlayerStats casts it back
    // unchecked, so these numbers must stay put: 3 has to remain LongHair.
    None = 0,
    Bald = 1,
    ShortHair = 2,
    LongHair = 3,
    Cleantop = 4,
    Topfuzz = 5,
    TwistedHair = 6,
    BunHair = 7,
    StylizedHair = 8,
    PonytailHair = 9,
};

// The unnamed argument only picks this overload by its type.
constexpr auto enumNames(NPCHair) {
    return engine::enumNameTable<NPCHair>({{"None", NPCHair::None},
                                           {"Bald", NPCHair::Bald},
                                           {"ShortHair", NPCHair::ShortHair},
                                           {"LongHair", NPCHair::LongHair},
                                           {"Cleantop", NPCHair::Cleantop},
                                           {"Topfuzz", NPCHair::Topfuzz},
                                           {"TwistedHair", NPCHair::TwistedHair},
                                           {"BunHair", NPCHair::BunHair},
                                           {"StylizedHair", NPCHair::StylizedHair},
                                           {"PonytailHair", NPCHair::PonytailHair}});
}

} // namespace game
