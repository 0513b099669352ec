/*
 * Chooses what an NPC does each frame and sends its navigation agent there. start() settles the
 * role and collects references, and onTriggerEnter() supplies targets from whatever enters the
 * NPC's volume. update() then takes the first case that fits: a peaceful role without a target, a
 * fight, a courier's errand, a patrol, a talk with the player, or flight. These steps share
 * `target`, `targetInSight` and `engagedInCombat`, and leave their result in the moving, attacking
 * and AI states that NPC reads for its animation. Destinations go through sendAgent(), which holds
 * back needless repeats.
 */
#include "game/npc/NPCAiNavmesh.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/effects/BilboardLookAt.h"
#include "game/items/Interact.h"
#include "game/items/Item.h"
#include "game/items/WeightedInventory.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCOverheadTalker.h"
#include "game/quests/DoorManager.h"
#include "game/quests/QuestBase.h"
#include "game/ui/ShowMessage.h"
#include "game/ui/UIManager.h"

#include <limits>
#include <string>
#include <string_view>

namespace game {

namespace {

constexpr float kRunSpeed = 3.3f;
constexpr float kCowardRange = 20;
constexpr float kGuardArrival = 2;
constexpr float kGuardArrivalWithHome = 2.1f;
constexpr float kPatrolArrival = 0.5f;
constexpr float kCourierArrival = 10;
constexpr float kTalkDistance = 2.25f;
constexpr float kTalkSeconds = 5;
constexpr float kSightRise = 0.5f;
// The ray is longer than the range that counts: a target met at 25 is hit by the ray but refused
// by kSightRange.
constexpr float kSightRay = 30;
constexpr float kSightRange = 20;
constexpr int kSightIgnoredLayer = 10;
constexpr float kFleeRadius = 50;
constexpr float kLocationZoneMinimum = 50;
// Compared with a squared speed, so it stands for about 0.32 units a second.
constexpr float kStillSpeedSquared = 0.1f;
constexpr float kBackOffArrival = 0.06f;
// A destination that moved less than this is not sent to the agent again.
constexpr float kResendDistance = 0.3f;
// A sight ray that missed waits this many frames before the next.
constexpr int kSightEveryFrames = 4;

// Where an NPC withdraws to between blows: a sphere whose centre lies `offset` behind it, and the
// line logged when the point is chosen.
struct BackOff {
    float offset; // backwards from the NPC's facing
    float radius;
    const char* line;
};

// The harder the NPC, the less it gives ground. SuperEasy picks a point 2 to 6 behind itself,
// while Hard and Deadly pick anywhere within 5 of where they stand, in front included.
BackOff backOffFor(NPCDifficultyLevel difficulty) {
    switch (difficulty) {
    case NPCDifficultyLevel::SuperEasy:
        return {4, 2, "Super Easy DIFFICULTY wander"};
    case NPCDifficultyLevel::VeryEasy:
        return {3, 3, "Very Easy DIFFICULTY wander"};
    case NPCDifficultyLevel::Easy:
        return {2, 4, "Easy DIFFICULTY wander"};
    case NPCDifficultyLevel::Medium:
        return {1, 5, "Medium DIFFICULTY wander"};
    case NPCDifficultyLevel::Hard:
    case NPCDifficultyLevel::Deadly:
        break;
    }
    return {0, 5, "Hard or Super Hard DIFFICULTY wander"};
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

float squared(engine::vec3 v) {
    return glm::dot(v, v);
}

} // namespace

// A straight line with height included, not the length of the way the agent would walk.
float NPCAiNavmesh::distanceTo(const engine::Node& other) const {
    return glm::distance(node().position(), other.position());
}

// An NPC without an agent counts as standing still, and as arrived in agentArrived(), so callers
// need no test of their own.
bool NPCAiNavmesh::agentStandsStill() const {
    const engine::NavAgent* const nav = agent.get();
    return !nav || squared(nav->velocity()) == 0;
}

// The one place that gives the agent a destination. `always` skips the check for repeats, for
// callers that have just picked a new random point or a zone.
void NPCAiNavmesh::sendAgent(engine::vec3 point, NPCAICurrentState state, bool always) {
    engine::NavAgent* const nav = agent.get();
    if (!nav) {
        return;
    }
    // A path still being worked out counts as a way; otherwise each frame of waiting would ask for
    // it again.
    const bool hasWay = nav->hasPath() || nav->pathPending();
    // The distance is measured from the last point sent, not from last frame's, so small steps add
    // up: a target that moves 0.2 is ignored (0.04 against 0.09), and after another 0.2 the same
    // way it is sent (0.16). A change of state, a stopped agent or a lost path also sends it
    // again.
    if (!always && agentSent_ && state == sentFor_ && hasWay && !nav->isStopped() &&
        squared(point - sentPoint_) <= kResendDistance * kResendDistance) {
        return;
    }
    // Remembered only when the agent accepts the point, so a refused one is tried again on the
    // next call.
    if (nav->setDestination(point)) {
        agentSent_ = true;
        sentPoint_ = point;
        sentFor_ = state;
    }
}

// Keeps the target's NPC and brain so that they are looked up once per target and not every frame.
// Call it before reading either after `target` may have changed; without a target both become
// null.
void NPCAiNavmesh::knowTarget() {
    if (knownTarget_ == target) {
        return;
    }
    knownTarget_ = target;
    targetRecord_ = target ? target->getComponent<NPC>() : nullptr;
    targetBrain_ = target ? target->getComponent<NPCAiNavmesh>() : nullptr;
}

bool NPCAiNavmesh::agentArrived() const {
    engine::NavAgent* const nav = agent.get();
    return !nav || nav->remainingDistance() <= nav->stoppingDistance;
}

// Picks a random point within `dist` of the origin and moves it onto the navigation mesh. If no
// mesh is found there, the origin itself comes back, so the caller still has a usable point.
engine::vec3 NPCAiNavmesh::RandomNavSphere(engine::vec3 origin, float dist, int layermask) {
    const engine::vec3 around = origin + NPC::streamOf(*this).insideUnitSphere() * dist;
    auto* navigation = engine().service<engine::Navigation>();
    engine::NavMeshHit hit;
    if (navigation && navigation->samplePosition(around, dist, layermask, hit)) {
        return hit.position;
    }
    return origin;
}

// The clips are taken by value because a coroutine keeps its own copy of such a parameter across
// the wait, which a reference to the caller's list would not ensure. It lasts a quarter of a
// second even when there is nothing to play.
engine::Sequence NPCAiNavmesh::PlaySound(std::vector<engine::AudioClip> clips) {
    if (npcInteractionAs && !clips.empty()) {
        const int pick = NPC::streamOf(*this).range(0, static_cast<int>(clips.size()));
        npcInteractionAs->playOneShot(clips[static_cast<std::size_t>(pick)]);
    }
    co_await engine::waitSeconds(0.25f);
}

void NPCAiNavmesh::start() {
    // An NPC with none of the five roles becomes a guard, so it holds its starting place.
    if (!isGuarding && !isPatroling && !isWanderer && !isCourier && !isCoward) {
        log().warning("NPC " + node().name() +
                      " has no AI set. By default he will be set to isGuarding state.!");
        isGuarding = true;
    }
    npc = getComponent<NPC>();
    BilboardOnOff = getComponent<BilboardLookAt>();
    if (Level* level = Level::of(*this)) {
        if (engine::Node* found = level->player()) {
            player = found;
            playerTransform = found;
            playerStats = found->getComponent<PlayerStats>();
            playerInteract = found->getComponentInChildren<Interact>(true);
        }
        if (engine::Node* canvas = level->canvas()) {
            uiManager = level->uiManager();
            showMessage = canvas->getComponentInChildren<ShowMessage>(true);
            inventory = canvas->getComponentInChildren<WeightedInventory>(true);
        }
        gameManager = level->gameManager();
    }
    npcOverheadTalker = node().getComponentInChildren<NPCOverheadTalker>(true);

    agent = getComponent<engine::NavAgent>();
    engine::NavAgent* const nav = agent.get();
    if (nav) {
        // The agent leaves the node's facing alone; wander() turns it itself with lookAt.
        nav->updateRotation = false;
        nav->autoBraking = true;
        if (isPatroling) {
            // update() moves on to the next point once the NPC is closer than 0.5, so no stopping
            // distance may hold it further away.
            nav->stoppingDistance = 0;
            nav->autoBraking = false;
        }
        if (isCourier) {
            nav->speed = kRunSpeed;
        }
    }
    // Both the post a guard returns to and the centre of a wanderer's circle.
    initialPosition = node().position();
    attackCooldown = NPC::streamOf(*this).range(0.5f, 2.75f);
    // Gives each NPC its own frame within the group of four, so that a crowd does not cast its
    // sight rays together.
    sightPhase_ = npc ? npc->phase(kSightEveryFrames) : 0;
}

// The order of the cases is their priority, and each that applies returns, so moving one changes
// which behaviour wins.
void NPCAiNavmesh::update() {
    GameManager* const manager = gameManager.get();
    engine::NavAgent* const nav = agent.get();
    // Another NPC met by the volume becomes the target without being seen yet. This test has to
    // see it before the fight can begin.
    if (!targetInSight && engagedInCombat) {
        sightTest();
    }
    if (manager && manager->playerImmortal) {
        sightTest();
        canChase = true;
    }
    if (manager) {
        // iSeePlayer remembers what the manager was last told, so the NPC is added once when sight
        // begins and removed once when it ends.
        if (playerInSight && !iSeePlayer) {
            manager->addWhoSeesPlayer(node());
            iSeePlayer = true;
        } else if (!playerInSight && iSeePlayer) {
            manager->removeWhoSeesPlayer(node());
            iSeePlayer = false;
        }
    }
    // Written on each frame, so a speed given elsewhere to an NPC that is no courier does not
    // last.
    if (!isCourier && nav) {
        nav->speed = kRunSpeed;
    }
    // A coward's target is set afresh every frame: the player within 20, otherwise nobody, which
    // leads to the peaceful role below.
    if (isCoward) {
        target = player && distanceTo(*player) < kCowardRange ? player.get() : nullptr;
    }
    // Has to run before the test for a target, since it may clear it.
    forgetDeadTarget();

    if (!target || (manager && manager->playerPreDeath)) {
        peacefulRole();
        return;
    }
    // Taken before the calls below, which may change or clear `target`; `aim` still names the node
    // this frame began with.
    engine::Node& aim = *target;
    const bool targetIsPlayer = target == player;

    // canChase goes false when a melee attack begins. Until it is true again an engaged NPC skips
    // this case and normally keeps the states fight() left, so the attack goes on showing.
    if (targetInSight && engagedInCombat && canChase && !isCoward) {
        knowTarget();
        // An opponent that was after the player is turned on this NPC instead, so the two fight
        // each other.
        if (NPCAiNavmesh* other = targetBrain_.get(); other && player && other->target == player) {
            other->target = node();
        }
        fight(aim.position());
        return;
    }
    // A courier's errand has three steps: walk to the player and hand over, let go of the player,
    // then head for a location zone and disappear there.
    if (isCourier && !engagedInCombat && manager &&
        manager->playerState == PlayerState::Exploring && !isCoward) {
        leavePlayerOpponents();
        if (!deliveredPackage) {
            talk();
            return;
        }
        // With the target cleared, the next update goes to peacefulRole(), which looks for a zone
        // to leave by.
        if (targetIsPlayer) {
            target.reset();
            return;
        }
        if (distanceTo(aim) > kCourierArrival) {
            return;
        }
        // The manager must not go on holding a node that is about to be destroyed.
        if (manager->currentOpponentFighting == &node()) {
            manager->currentOpponentFighting.reset();
        }
        node().destroy();
        return;
    }
    if (isPatroling && !engagedInCombat && !isCoward) {
        leavePlayerOpponents();
        // The name shows whether the target is one of the patrol's points. Anything else, such as
        // a target left from earlier, is replaced by the next point.
        if (contains(aim.name(), paths::kPatrolPointWord)) {
            if (distanceTo(aim) < kPatrolArrival) {
                nextPatrolPoint();
            }
        } else {
            nextPatrolPoint();
        }
        // Tested again because nextPatrolPoint() may just have put another node, or an empty
        // entry, in its place.
        if (target) {
            moveTo(target->position());
        }
        return;
    }
    if (targetInSight && approachPlayer && !shownApproachDialog && !engagedInCombat && !isCoward) {
        leavePlayerOpponents();
        talk();
        return;
    }
    if (!isCoward) {
        if (targetInSight && approachPlayer && !engagedInCombat) {
            leavePlayerOpponents();
            moveTo(aim.position());
        }
        if (targetIsPlayer && manager && manager->playerImmortal && !targetInSight) {
            targetInSight = true;
            log().info("AGGRO Worked!1");
        }
        return;
    }
    if (player && distanceTo(*player) < kCowardRange) {
        flee();
    }
}

// Returns true when a dead foe was dropped. Targets without an NPC record, such as a patrol point
// or a zone, are left alone.
bool NPCAiNavmesh::forgetDeadTarget() {
    // A foe that has died is no foe: without this the NPC would go on striking the body.
    knowTarget();
    const NPC* foe = targetRecord_.get();
    if (!foe || foe->npcHealth > 0) {
        return false;
    }
    target.reset();
    targetInSight = false;
    attackingState = NPCAttackingState::Idle;
    // Other activities are kept; only a fight ends with its foe.
    if (aiState == NPCAICurrentState::Fighting) {
        aiState = NPCAICurrentState::Idle;
    }
    return true;
}

void NPCAiNavmesh::leavePlayerOpponents() {
    // Asks the manager itself and not the NPC's own flag, so an NPC that is not on the list costs
    // nothing more.
    if (gameManager && gameManager->isPlayerOpponent(node())) {
        gameManager->removePlayerOpponent(node());
        addedToPlayerOpponents = false;
    }
}

// What the NPC does with nobody to deal with, or while the player is about to die. If several
// roles are set the first in the chain wins, wandering before guarding.
void NPCAiNavmesh::peacefulRole() {
    // The remains of a fight are cleared first, as the roles below do nothing while the state is
    // Fighting.
    if (aiState == NPCAICurrentState::Fighting && targetInSight) {
        targetInSight = false;
        attackingState = NPCAttackingState::Idle;
        aiState = NPCAICurrentState::Idle;
    }
    if (isWanderer) {
        if (aiState != NPCAICurrentState::Fighting && aiState != NPCAICurrentState::Runningaway) {
            wander();
        }
    } else if (isGuarding) {
        if (aiState != NPCAICurrentState::Fighting) {
            guard();
        }
    } else if (isPatroling) {
        if (aiState != NPCAICurrentState::Fighting) {
            nextPatrolPoint();
        }
    } else if (isCourier) {
        if (!approachPlayer) {
            if (deliveredPackage) {
                findLocationZone();
            } else {
                // Setting the target is enough: the next update finds it and takes the courier's
                // case, which walks to the player.
                target = player;
            }
        }
    } else if (!approachPlayer && shownApproachDialog) {
        // An NPC with no other role takes up guarding once its talk with the player is over.
        isGuarding = true;
    }
    leavePlayerOpponents();
}

// Holds the NPC at its starting place: within 2 of it, it stops and stands; further off, it walks
// back. The distance is a straight line.
void NPCAiNavmesh::guard() {
    engine::NavAgent* const nav = agent.get();
    distanceToGuardPoint = glm::distance(node().position(), initialPosition);
    // The path is dropped as well as stopped, so sendAgent() finds no way in progress and sends
    // the next destination at once.
    const auto standAtPost = [this, nav] {
        if (nav) {
            nav->stop();
            nav->resetPath();
        }
        movingState = NPCMovingState::Idle;
        aiState = NPCAICurrentState::Guarding;
    };
    if (!npcsHome) {
        if (distanceToGuardPoint <= kGuardArrival) {
            standAtPost();
        } else {
            moveTo(initialPosition);
            // Set after moveTo(), which leaves Following behind.
            aiState = NPCAICurrentState::Patroling;
        }
    } else if (lastPositionBeforeGoingHome == engine::vec3{0}) {
        if (distanceToGuardPoint <= kGuardArrivalWithHome) {
            standAtPost();
        } else {
            moveTo(initialPosition);
        }
    }
}

// Can set targetInSight but does not clear it, so a failed look changes nothing. A second call in
// the same frame for the same target returns early.
void NPCAiNavmesh::sightTest() {
    if (!target) {
        return;
    }
    // A new target is looked for at once; one not seen yet again on this NPC's next frame.
    const std::int64_t frame = time().frameCount();
    if (sightTarget_ == target && frame < nextSightFrame_) {
        return;
    }
    sightTarget_ = target;
    // The next frame whose number plus the phase divides by 4. With phase 1, a look at frame 10
    // gives 10 + 4 - 3 = 11, and one at 11 gives 15, so after the first look they come every four
    // frames.
    nextSightFrame_ = frame + kSightEveryFrames - (frame + sightPhase_) % kSightEveryFrames;
    auto* physics = engine().service<engine::PhysicsWorld>();
    if (!physics) {
        return;
    }
    // Raised by half a unit, so that the ray does not start at the node's own position.
    const engine::vec3 origin = node().position() + engine::kUp * kSightRise;
    const auto hit = physics->raycast(origin, target->position() - origin, kSightRay,
                                      engine::allLayersExcept(kSightIgnoredLayer));
    // The health test concerns the player alone. Another target, or a player whose stats were not
    // found, counts as alive.
    const bool playerAlive = target != player || !playerStats || playerStats->currentHealth != 0;
    // The first thing the ray meets must be the target itself; a wall or another NPC in between
    // blocks the view.
    if (hit && hit->node == target.get() && distanceTo(*target) <= kSightRange && playerAlive) {
        targetInSight = true;
        canChase = true;
        log().info("AGGRO Worked!");
    }
}

// Three cases in order: a dazed NPC stands, one whose attackingTimer is running draws back, and
// one that is ready closes in and attacks. update() calls this each frame of the fight.
void NPCAiNavmesh::fight(engine::vec3 destination) {
    engine::NavAgent* const nav = agent.get();
    // Joining the player's opponents happens once, so the aggro sound plays at the start of the
    // fight and not on every frame.
    if (target == player && gameManager && !gameManager->isPlayerOpponent(node())) {
        gameManager->addPlayerOpponent(node());
        addedToPlayerOpponents = true;
        if (npcAggroAs) {
            npcAggroAs->play();
        }
        if (isGuarding) {
            // A guard drawn into a fight with the player gives up its post and wanders afterwards,
            // as peacefulRole() goes by these flags.
            isWanderer = true;
            isGuarding = false;
        }
        if (BilboardOnOff && !BilboardOnOff->enabled()) {
            BilboardOnOff->setEnabled(true);
        }
    }
    const float squaredSpeed = nav ? squared(nav->velocity()) : 0;
    // attackingTimer does not run down in this case, so a daze also puts off the next attack.
    if (dazed) {
        if (nav) {
            nav->resetPath();
        }
        movingState = NPCMovingState::Idle;
        attackingState = NPCAttackingState::Idle;
    } else if (attackingTimer > 0) {
        // castSphere keeps one point for the whole retreat; without it a new one would be drawn
        // each frame and the NPC would jitter.
        if (!castSphere) {
            chooseBackOffPoint();
        }
        sendAgent(sphereHitPoint, NPCAICurrentState::Fighting);
        attackingTimer -= time().deltaTime();
        if (glm::distance(node().position(), sphereHitPoint) > kBackOffArrival) {
            // Goes by the agent's real speed, so an NPC held up on its way does not walk on the
            // spot.
            movingState =
                squaredSpeed < kStillSpeedSquared ? NPCMovingState::Idle : NPCMovingState::Moving;
        }
        attackingState = NPCAttackingState::Idle;
    } else {
        sendAgent(destination, NPCAICurrentState::Fighting);
        if (glm::distance(node().position(), destination) > distToStartAttacking) {
            movingState =
                squaredSpeed < kStillSpeedSquared ? NPCMovingState::Idle : NPCMovingState::Moving;
            attackingState = NPCAttackingState::Idle;
        } else {
            movingState = NPCMovingState::Idle;
            // The weapon's name decides the kind of attack. Without an NPC record the name for no
            // weapon is used.
            const std::string_view weapon =
                npc ? npcWeaponName(npc->weapon) : npcWeaponName(NPCWeapon::None);
            if (contains(weapon, paths::kBowWord)) {
                attackingState = NPCAttackingState::Ranged;
            } else {
                attackingState = NPCAttackingState::Melee;
                // Keeps the next update out of this method, so the NPC stays where it is while it
                // strikes. A ranged attack leaves canChase alone and is judged again each frame.
                canChase = false;
            }
        }
    }
    aiState = NPCAICurrentState::Fighting;
}

// Draws a point in the sphere for this difficulty: at Easy the centre is 2 behind and the radius
// 4, so it falls between 6 behind and 2 in front. The raw point is kept when no navigation mesh is
// near it.
void NPCAiNavmesh::chooseBackOffPoint() {
    const BackOff backOff = backOffFor(npc ? npc->npcDifficulity : NPCDifficultyLevel::SuperEasy);
    const engine::vec3 around = node().position() - node().forward() * backOff.offset +
                                NPC::streamOf(*this).insideUnitSphere() * backOff.radius;
    sphereHitPoint = around;
    auto* navigation = engine().service<engine::Navigation>();
    engine::NavMeshHit hit;
    if (navigation &&
        navigation->samplePosition(around, backOff.radius, engine::kAllNavAreas, hit)) {
        sphereHitPoint = hit.position;
    }
    log().info(backOff.line);
    castSphere = true;
}

// Walks to the player and, within 2.25, ends the approach. It is called once a frame until then,
// from the courier's case or from that of an NPC with something to say.
void NPCAiNavmesh::talk() {
    target = player;
    if (!player) {
        return;
    }
    sendAgent(player->position(), NPCAICurrentState::Following);
    if (distanceTo(*player) > kTalkDistance) {
        movingState = NPCMovingState::Moving;
    } else {
        movingState = NPCMovingState::Idle;
        if (NPCOverheadTalker* talker = npcOverheadTalker.get()) {
            talker->textToShow.clear();
            talker->textTimer = kTalkSeconds;
        }
        // These flags together keep update() from starting the same approach again.
        shownApproachDialog = true;
        approachPlayer = false;
        target.reset();
        if (isCourier) {
            handOverPackage();
        }
    }
    aiState = NPCAICurrentState::Following;
}

void NPCAiNavmesh::handOverPackage() {
    if (itemToDeliver) {
        engine::Node& package =
            scene().instantiate(*itemToDeliver, engine::vec3{0}, glm::identity<engine::quat>());
        // The add may merge the package into a carried stack and destroy it: read its name and
        // settle its body first.
        if (auto* body = package.getComponent<engine::RigidBody>()) {
            body->useGravity = false;
        }
        const auto* item = package.getComponent<Item>();
        // A copy, since the item it comes from may be gone by the time the message is shown.
        const std::string name = item ? item->itemName : package.name();
        if (inventory) {
            inventory->AddItemToInventory(&package);
        }
        if (showMessage) {
            showMessage->SendTheMessage("Courier hands you the " + name + ".");
        }
    }
    // Independent of the item: a courier with nothing to carry still starts its quest and counts
    // as having delivered.
    if (startsQuest) {
        startDeliveryQuest();
    }
    deliveredPackage = true;
}

// The delivery's quest, the child of the level's quests named `questID`, moves to its first
// phase; the quest then starts itself.
void NPCAiNavmesh::startDeliveryQuest() {
    Level* level = Level::of(*this);
    engine::Node* quests = level ? level->role(LevelRole::Quests) : nullptr;
    engine::Node* record = quests && !questID.empty() ? quests->findChild(questID) : nullptr;
    // A missing level, quests node, ID or quest leaves everything as it is. Whatever phase a found
    // quest is in, it is set to the first.
    if (QuestBase* quest = record ? record->getComponent<QuestBase>() : nullptr) {
        quest->questPhase = QuestPhase::Phase1;
    }
}

void NPCAiNavmesh::moveTo(engine::vec3 destination) {
    sendAgent(destination, NPCAICurrentState::Following);
    // Both are needed for Idle: an NPC within its stopping distance that is still gliding goes on
    // showing its walk.
    movingState =
        agentArrived() && agentStandsStill() ? NPCMovingState::Idle : NPCMovingState::Moving;
    aiState = NPCAICurrentState::Following;
}

// Steps on before reading, and wraps round: with three points, destPoint 2 becomes (2 + 1) % 3 =
// 0. An empty list leaves the target as it was, and also avoids a division by zero.
void NPCAiNavmesh::nextPatrolPoint() {
    if (patrolPoints.empty()) {
        return;
    }
    destPoint = (destPoint + 1) % static_cast<int>(patrolPoints.size());
    target = patrolPoints[static_cast<std::size_t>(destPoint)];
}

// Every few seconds picks a point around the starting place, not around where the NPC now stands,
// so its walks do not drift away over time.
void NPCAiNavmesh::wander() {
    engine::NavAgent* const nav = agent.get();
    timer += time().deltaTime();
    if (timer >= wanderTimer) {
        const engine::vec3 point =
            RandomNavSphere(initialPosition, wanderRadius, engine::kAllNavAreas);
        timer = 0;
        // From the second walk on, the wait is a new draw of 3 to 5 seconds.
        wanderTimer = NPC::streamOf(*this).range(3.0f, 5.0f);
        node().lookAt(point);
        sendAgent(point, NPCAICurrentState::Wandering, true);
    }
    aiState = NPCAICurrentState::Wandering;
    movingState = nav && nav->remainingDistance() > nav->stoppingDistance ? NPCMovingState::Moving
                                                                          : NPCMovingState::Idle;
}

void NPCAiNavmesh::flee() {
    // Drawn on every call though used only when the NPC has stopped. Moving it into the branch
    // below would change every later draw from this NPC's stream for the same seed.
    const engine::vec3 point =
        RandomNavSphere(node().position(), kFleeRadius, engine::kAllNavAreas);
    // A new point is sent only after the last run has ended, so the NPC finishes one flight before
    // it begins another.
    if (agentArrived() && agentStandsStill()) {
        movingState = NPCMovingState::Idle;
        sendAgent(point, NPCAICurrentState::Runningaway, true);
    } else {
        movingState = NPCMovingState::Moving;
    }
    aiState = NPCAICurrentState::Runningaway;
}

void NPCAiNavmesh::findLocationZone() {
    engine::NavAgent* const nav = agent.get();
    float nearest = std::numeric_limits<float>::infinity();
    for (engine::Node* zone : scene().findAllWithTag(paths::kLocationZoneTag)) {
        const float distance = squared(zone->position() - node().position());
        if (distance >= nearest) {
            continue;
        }
        nearest = distance;
        if (distance < kLocationZoneMinimum * kLocationZoneMinimum) {
            continue;
        }
        if (nav) {
            nav->speed = kRunSpeed;
        }
        sendAgent(zone->position(), NPCAICurrentState::Following, true);
        // As the target, the zone leads update() to the courier's last step, where the NPC is
        // removed within 10 of it.
        target = zone;
        movingState = NPCMovingState::Moving;
    }
}

// Says whether this NPC starts a fight, which need not go both ways: a bandit engages a merchant,
// but a merchant does not engage a bandit. Guards take on bandits and monsters; those two take on
// everyone outside their own faction.
bool NPCAiNavmesh::engages(const NPC& other) const {
    // The volume may meet a neighbour in the physics step before this NPC's set-up has run.
    const NPC* self = npc ? npc.get() : getComponent<NPC>();
    const NPCFaction mine = self ? self->npcFaction : NPCFaction::None;
    const NPCFaction theirs = other.npcFaction;
    switch (mine) {
    case NPCFaction::Bandits:
        return theirs != NPCFaction::Bandits;
    case NPCFaction::Guards:
        return theirs == NPCFaction::Bandits || theirs == NPCFaction::Monster;
    case NPCFaction::Monster:
        return theirs != NPCFaction::Monster;
    default:
        return false;
    }
}

// The player counts as seen at once on entering, while another NPC becomes a target that
// sightTest() has yet to see. With a target already in sight, only the player can take its place.
void NPCAiNavmesh::onTriggerEnter(engine::Node& other) {
    const bool isPlayer = other.compareTag(paths::kPlayerTag);
    if (!targetInSight) {
        if (other.compareTag(paths::kNpcTag)) {
            if (const auto* foe = other.getComponent<NPC>(); foe && engages(*foe)) {
                target = other;
                engagedInCombat = true;
            }
        } else if (isPlayer && !(gameManager && gameManager->playerPreDeath)) {
            target = other;
            targetInSight = true;
            engagedInCombat = true;
            log().info("AGGRO Worked!2");
        }
    } else if (isPlayer) {
        target = other;
        engagedInCombat = true;
        // No stab in the back of an NPC that is already on guard.
        if (auto* weapon = other.getComponentInChildren<WeaponMeleeAnimate>(true)) {
            weapon->backstab = false;
            weapon->backstabs = false;
        }
    }
}

// The memory behind sendAgent(), knowTarget() and sightTest() is not listed; it is filled in again
// as those run.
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
    Level::neededBy(s);
}

} // namespace game
