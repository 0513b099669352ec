#pragma once

#include "engine/reflect/EnumNames.h"

namespace engine {

// Which clock drives an animator: game time (slowed by the time scale, almost stopped by the
// pause menu) or the wall clock of the frames (menus that must move while the game is paused).
// Content gives it by name or by number.
enum class AnimationUpdateMode { ScaledTime = 0, UnscaledTime = 1 };

constexpr auto enumNames(AnimationUpdateMode) {
    return enumNameTable<AnimationUpdateMode>(
        {{"ScaledTime", AnimationUpdateMode::ScaledTime},
         {"UnscaledTime", AnimationUpdateMode::UnscaledTime}});
}

} // namespace engine
