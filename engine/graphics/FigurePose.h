#pragma once

#include "engine/reflect/EnumNames.h"

namespace engine {

// What a layered figure is doing, and so which strip of its sheets plays. Walking backwards
// plays the walking strip in reverse.
enum class FigurePose { Idle = 0, Walk = 1, WalkBack = 2, Attack = 3, GetHit = 4, Dead = 5 };

constexpr auto enumNames(FigurePose) {
    return enumNameTable<FigurePose>({{"Idle", FigurePose::Idle},
                                      {"Walk", FigurePose::Walk},
                                      {"WalkBack", FigurePose::WalkBack},
                                      {"Attack", FigurePose::Attack},
                                      {"GetHit", FigurePose::GetHit},
                                      {"Dead", FigurePose::Dead}});
}

// The body's flags a figure reads: the animator's "walk", "walk_back", "attack", "gethit" and
// "dead" parameters, or a state of one of those names playing.
struct FigureCues {
    bool walk = false;
    bool walkBack = false;
    bool attack = false;
    bool getHit = false;
    bool dead = false;
};

// The strongest cue wins: death over a flinch over a blow over walking.
constexpr FigurePose poseFor(const FigureCues& cues) {
    if (cues.dead) {
        return FigurePose::Dead;
    }
    if (cues.getHit) {
        return FigurePose::GetHit;
    }
    if (cues.attack) {
        return FigurePose::Attack;
    }
    if (cues.walkBack) {
        return FigurePose::WalkBack;
    }
    return cues.walk ? FigurePose::Walk : FigurePose::Idle;
}

} // namespace engine
