#pragma once

namespace game {

// Hair style of the player and of NPCs.
enum class NPCHair : int {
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

} // namespace game
