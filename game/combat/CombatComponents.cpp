#include "game/combat/CombatComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/combat/AttackTriggerIndicator.h"
#include "game/combat/DeathUI.h"
#include "game/combat/ParryScreenOff.h"
#include "game/combat/PlayerDeathCamera.h"
#include "game/combat/PlayerHitCamera.h"
#include "game/combat/PreDeathFunctions.h"
#include "game/combat/SecondarySwitcher.h"
#include "game/combat/WeaponMeleeAnimate.h"

namespace game {

void registerCombatComponents(engine::ComponentRegistry& registry) {
    registry.add<WeaponMeleeAnimate>();
    registry.add<PlayerHitCamera>();
    registry.add<PreDeathFunctions>();
    registry.add<PlayerDeathCamera>();
    registry.add<DeathUI>();
    registry.add<ParryScreenOff>();
    registry.add<SecondarySwitcher>();
    registry.add<AttackTriggerIndicator>();
}

} // namespace game
