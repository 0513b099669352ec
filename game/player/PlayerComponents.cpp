/*
 * Hands the player's component types to the engine's registry through a single call, so the caller
 * needs none of their headers.
 */
#include "game/player/PlayerComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/player/FirstPersonAnimate.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/player/FocusSight.h"
#include "game/player/Footsteps.h"
#include "game/player/Movement.h"
#include "game/player/PlayerLooks.h"
#include "game/player/SimpleMove.h"
#include "game/player/TP_PlayerScript.h"
#include "game/player/TpAttackEnabler.h"
#include "game/player/TpViewButton.h"
#include "game/player/camCollider.h"
#include "game/player/colorReplacer.h"

namespace game {

// A new player component needs its header above and its own line here. Helpers such as
// LookSensitivity and MovingSpeedState are a plain struct and an enum, not components, and so have
// no entry.
void registerPlayerComponents(engine::ComponentRegistry& registry) {
    registry.add<FirstPersonPlayer>();
    registry.add<FirstPersonCameraLook>();
    registry.add<TP_PlayerScript>();
    registry.add<Footsteps>();
    registry.add<FocusSight>();
    registry.add<Movement>();
    registry.add<SimpleMove>();
    registry.add<PlayerLooks>();
    registry.add<colorReplacer>();
    registry.add<FirstPersonAnimate>();
    registry.add<camCollider>();
    registry.add<TpAttackEnabler>();
    registry.add<TpViewButton>();
}

} // namespace game
