/*
 * Gives each facial-hair style a fixed number and a compile-time name, so that a style can be
 * handled as either.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// Facial-hair style of the player and of NPCs.
enum class NPCFacialHair : int {
    // PlayerStats casts the plain facialhairIndex of NewCharacterSetup to this type, so
    // renumbering changes the style a carried index means.
    None = 0,
    Goatee = 1,
    Beard = 2,
    LongBeard = 3,
    ShortMoustache = 4,
    BigMoustache = 5,
    MoustacheNSideburns = 6,
    Sideburns = 7,
    LowerGoatee = 8,
};

constexpr auto enumNames(NPCFacialHair) {
    return engine::enumNameTable<NPCFacialHair>(
        {{"None", NPCFacialHair::None},
         {"Goatee", NPCFacialHair::Goatee},
         {"Beard", NPCFacialHair::Beard},
         {"LongBeard", NPCFacialHair::LongBeard},
         {"ShortMoustache", NPCFacialHair::ShortMoustache},
         {"BigMoustache", NPCFacialHair::BigMoustache},
         {"MoustacheNSideburns", NPCFacialHair::MoustacheNSideburns},
         {"Sideburns", NPCFacialHair::Sideburns},
         {"LowerGoatee", NPCFacialHair::LowerGoatee}});
}

} // namespace game
