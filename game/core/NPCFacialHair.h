#pragma once

namespace game {

// Facial-hair style of the player and of NPCs.
enum class NPCFacialHair : int {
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

} // namespace game
