/*
 * Adds the fight's component types to the engine's registry: the player's weapons, arrows, hit and
 * death cameras and death screen, together with a few types that live in the NPC folder. Gathering
 * the includes here means a caller needs only the one function and a registry, not the headers of
 * the fight.
 */
#include "game/combat/CombatComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/combat/ArrowQuiver.h"
#include "game/combat/AttackTriggerIndicator.h"
#include "game/combat/BackstabChecker.h"
#include "game/combat/DeathUI.h"
#include "game/combat/MissileDamager.h"
#include "game/combat/ParryScreenOff.h"
#include "game/combat/PlayerDeathCamera.h"
#include "game/combat/PlayerHitCamera.h"
#include "game/combat/PreDeathFunctions.h"
#include "game/combat/ProjectileStick.h"
#include "game/combat/SecondarySwitcher.h"
#include "game/combat/ShieldBashDamager.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/combat/WeaponRangedAnimate.h"
#include "game/combat/breakable.h"
#include "game/npc/GetHitSwitch.h"
#include "game/npc/NPCDamageSender.h"
#include "game/npc/SQ05Undead.h"

namespace game {

// Each type is named as a template argument, so a new combat component needs both its include
// above and a line here.
void registerCombatComponents(engine::ComponentRegistry& registry) {
    registry.add<WeaponMeleeAnimate>();
    registry.add<PlayerHitCamera>();
    registry.add<PreDeathFunctions>();
    registry.add<PlayerDeathCamera>();
    registry.add<DeathUI>();
    registry.add<ParryScreenOff>();
    registry.add<SecondarySwitcher>();
    registry.add<AttackTriggerIndicator>();
    registry.add<ShieldBashDamager>();
    registry.add<BackstabChecker>();
    registry.add<breakable>();
    registry.add<WeaponRangedAnimate>();
    registry.add<MissileDamager>();
    registry.add<ProjectileStick>();
    registry.add<ArrowQuiver>();
    // The NPC's blows and hit events live with the NPC but are the fight's.
    registry.add<NPCDamageSender>();
    registry.add<GetHitSwitch>();
    registry.add<SQ05Undead>();
}

} // namespace game
