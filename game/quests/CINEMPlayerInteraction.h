#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// What a cinematic takes from the player while it plays: the look and the walk, the walk alone,
// the look alone (the walk stays on but stands still), or nothing.
enum class CINEMPlayerInteraction : int {
    DisableEverything = 0,
    DisableMovement = 1,
    DisableCamera = 2,
    None = 3,
};

constexpr auto enumNames(CINEMPlayerInteraction) {
    using C = CINEMPlayerInteraction;
    return engine::enumNameTable<C>({{"DisableEverything", C::DisableEverything},
                                     {"DisableMovement", C::DisableMovement},
                                     {"DisableCamera", C::DisableCamera},
                                     {"None", C::None}});
}

} // namespace game
