#include "game/player/PlayerComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/player/FocusSight.h"
#include "game/player/Footsteps.h"
#include "game/player/Movement.h"
#include "game/player/SimpleMove.h"
#include "game/player/TP_PlayerScript.h"

namespace game {

void registerPlayerComponents(engine::ComponentRegistry& registry) {
    registry.add<FirstPersonPlayer>("FirstPersonPlayer");
    registry.add<FirstPersonCameraLook>("FirstPersonCameraLook");
    registry.add<TP_PlayerScript>("TP_PlayerScript");
    registry.add<Footsteps>("Footsteps");
    registry.add<FocusSight>("FocusSight");
    registry.add<Movement>("Movement");
    registry.add<SimpleMove>("SimpleMove");
}

} // namespace game
