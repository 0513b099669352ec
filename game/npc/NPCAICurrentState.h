/*
 * Names the activities that NPCAiNavmesh records in aiState, with a table that ties each value to
 * its text.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// What an NPC is busy with. Resting, Sleeping, GoingHome and LeavingHome are never chosen.
enum class NPCAICurrentState : int {
    Idle = 0,
    Wandering = 1,
    Following = 2,
    // Set for a guard walking back to its post; a patroller on its round has Following instead.
    Patroling = 3,
    Guarding = 4,
    Resting = 5,
    Fighting = 6,
    Runningaway = 7,
    Sleeping = 8,
    GoingHome = 9,
    LeavingHome = 10,
};

// A new value needs its own row here, or it has no text form in this table.
constexpr auto enumNames(NPCAICurrentState) {
    return engine::enumNameTable<NPCAICurrentState>(
        {{"Idle", NPCAICurrentState::Idle},
         {"Wandering", NPCAICurrentState::Wandering},
         {"Following", NPCAICurrentState::Following},
         {"Patroling", NPCAICurrentState::Patroling},
         {"Guarding", NPCAICurrentState::Guarding},
         {"Resting", NPCAICurrentState::Resting},
         {"Fighting", NPCAICurrentState::Fighting},
         {"Runningaway", NPCAICurrentState::Runningaway},
         {"Sleeping", NPCAICurrentState::Sleeping},
         {"GoingHome", NPCAICurrentState::GoingHome},
         {"LeavingHome", NPCAICurrentState::LeavingHome}});
}

} // namespace game
