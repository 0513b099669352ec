#include "game/npc/NPCAiNavmesh.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerStats.h"
#include "game/effects/BilboardLookAt.h"
#include "game/items/Interact.h"
#include "game/items/WeightedInventory.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCOverheadTalker.h"
#include "game/quests/DoorManager.h"
#include "game/ui/ShowMessage.h"
#include "game/ui/UIManager.h"

namespace game {

engine::vec3 NPCAiNavmesh::RandomNavSphere(engine::vec3 origin, float dist, int layermask) {
    (void)dist;
    (void)layermask;
    return origin;
}

engine::Sequence NPCAiNavmesh::PlaySound(std::vector<engine::AudioClip*> clips) {
    (void)clips;
    co_return;
}

void NPCAiNavmesh::start() {}

void NPCAiNavmesh::update() {}

void NPCAiNavmesh::onTriggerEnter(engine::Node& other) {
    (void)other;
}

void NPCAiNavmesh::describe(engine::Schema<NPCAiNavmesh>& s) {
    s.field<&NPCAiNavmesh::movingState>()
        .runtime()
        .field<&NPCAiNavmesh::attackingState>()
        .runtime()
        .field<&NPCAiNavmesh::aiState>()
        .runtime()
        .field<&NPCAiNavmesh::isGuarding>()
        .field<&NPCAiNavmesh::isPatroling>()
        .field<&NPCAiNavmesh::patrolPoints>()
        .field<&NPCAiNavmesh::destPoint>()
        .runtime()
        .field<&NPCAiNavmesh::isWanderer>()
        .field<&NPCAiNavmesh::wanderRadius>()
        .field<&NPCAiNavmesh::wanderTimer>()
        .runtime()
        .field<&NPCAiNavmesh::isCourier>()
        .field<&NPCAiNavmesh::itemToDeliver>()
        .field<&NPCAiNavmesh::deliveredPackage>()
        .runtime()
        .field<&NPCAiNavmesh::startsQuest>()
        .field<&NPCAiNavmesh::questID>()
        .field<&NPCAiNavmesh::isCoward>()
        .field<&NPCAiNavmesh::target>()
        .runtime()
        .field<&NPCAiNavmesh::targetInSight>()
        .runtime()
        .field<&NPCAiNavmesh::player>()
        .runtime()
        .field<&NPCAiNavmesh::playerInSight>()
        .field<&NPCAiNavmesh::approachPlayer>()
        .field<&NPCAiNavmesh::approachDialog>()
        .field<&NPCAiNavmesh::shownApproachDialog>()
        .runtime()
        .field<&NPCAiNavmesh::customOverheadDialogs>()
        .field<&NPCAiNavmesh::addedToPlayerOpponents>()
        .runtime()
        .field<&NPCAiNavmesh::engagedInCombat>()
        .runtime()
        .field<&NPCAiNavmesh::agent>()
        .runtime()
        .field<&NPCAiNavmesh::playerTransform>()
        .runtime()
        .field<&NPCAiNavmesh::timer>()
        .runtime()
        .field<&NPCAiNavmesh::initialPosition>()
        .runtime()
        .field<&NPCAiNavmesh::distanceToGuardPoint>()
        .runtime()
        .field<&NPCAiNavmesh::npc>()
        .runtime()
        .field<&NPCAiNavmesh::uiManager>()
        .runtime()
        .field<&NPCAiNavmesh::showMessage>()
        .runtime()
        .field<&NPCAiNavmesh::inventory>()
        .runtime()
        .field<&NPCAiNavmesh::gameManager>()
        .runtime()
        .field<&NPCAiNavmesh::npcOverheadTalker>()
        .runtime()
        .field<&NPCAiNavmesh::playerStats>()
        .runtime()
        .field<&NPCAiNavmesh::playerInteract>()
        .runtime()
        .field<&NPCAiNavmesh::npcsHome>()
        .field<&NPCAiNavmesh::lastPositionBeforeGoingHome>()
        .runtime()
        .field<&NPCAiNavmesh::npcInteractionAs>()
        .field<&NPCAiNavmesh::npcAggroAs>()
        .field<&NPCAiNavmesh::attackCooldown>()
        .runtime()
        .field<&NPCAiNavmesh::attackingTimer>()
        .runtime()
        .field<&NPCAiNavmesh::dazed>()
        .runtime()
        .field<&NPCAiNavmesh::castSphere>()
        .runtime()
        .field<&NPCAiNavmesh::canChase>()
        .runtime()
        .field<&NPCAiNavmesh::sphereHitPoint>()
        .runtime()
        .field<&NPCAiNavmesh::distToStartAttacking>()
        .field<&NPCAiNavmesh::talkerCooldown>()
        .field<&NPCAiNavmesh::randomTopicInt>()
        .field<&NPCAiNavmesh::iSeePlayer>()
        .runtime()
        .field<&NPCAiNavmesh::BilboardOnOff>()
        .runtime()
        .field<&NPCAiNavmesh::speed>();
}

} // namespace game
