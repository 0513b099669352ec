#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"
#include "game/npc/NPCAICurrentState.h"
#include "game/npc/NPCAttackingState.h"
#include "game/npc/NPCMovingState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class NavAgent;
} // namespace engine

namespace game {

class BilboardLookAt;
class DoorManager;
class GameManager;
class Interact;
class NPC;
class NPCOverheadTalker;
class PlayerStats;
class ShowMessage;
class UIManager;
class WeightedInventory;

// The brain of an NPC: each frame it picks between its peaceful role (guard, patrol, wander,
// courier, coward, or standing about), walking up to the player to talk, running away, and
// fighting its target, and moves the NPC on the navigation mesh through its agent. The agent
// never turns the NPC: its billboard faces it to the camera, so "back" is away from the player.
class NPCAiNavmesh final : public engine::Component {
public:
    NPCMovingState movingState = NPCMovingState::Idle;
    NPCAttackingState attackingState = NPCAttackingState::Idle;
    NPCAICurrentState aiState = NPCAICurrentState::Idle;
    bool isGuarding = false;
    bool isPatroling = false;
    std::vector<engine::Ref<engine::Node>> patrolPoints;

private:
    int destPoint = 0;

public:
    bool isWanderer = false;
    float wanderRadius = 0;

private:
    float wanderTimer = 0;

public:
    bool isCourier = false;
    engine::Ref<engine::Node> itemToDeliver;
    bool deliveredPackage = false;
    bool startsQuest = false;
    std::string questID;
    bool isCoward = false;
    // The player, another NPC, a patrol point or a location zone; a node that is gone is none.
    engine::Ref<engine::Node> target;
    bool targetInSight = false;
    engine::Ref<engine::Node> player;
    // Content may set it; nothing here does.
    bool playerInSight = false;
    bool approachPlayer = false;
    std::string approachDialog;
    bool shownApproachDialog = false;
    std::vector<std::string> customOverheadDialogs;
    bool addedToPlayerOpponents = false;
    bool engagedInCombat = false;

private:
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::Node> playerTransform;
    float timer = 0;

public:
    // Where the NPC stood at set-up: its post and the centre of its wandering.
    engine::vec3 initialPosition{0};

private:
    float distanceToGuardPoint = 0;
    engine::Ref<NPC> npc;
    engine::Ref<UIManager> uiManager;
    engine::Ref<ShowMessage> showMessage;
    engine::Ref<WeightedInventory> inventory;
    engine::Ref<GameManager> gameManager;
    engine::Ref<NPCOverheadTalker> npcOverheadTalker;
    engine::Ref<PlayerStats> playerStats;
    engine::Ref<Interact> playerInteract;

public:
    engine::Ref<DoorManager> npcsHome;

private:
    engine::vec3 lastPositionBeforeGoingHome{0};

public:
    engine::Ref<engine::AudioSource> npcInteractionAs;
    engine::Ref<engine::AudioSource> npcAggroAs;
    // Seconds of the next back-off.
    float attackCooldown = 0;
    // Back-off time left; the NPC closes in and strikes only at 0 or below.
    float attackingTimer = 0;
    bool dazed = false;
    // A back-off point has been chosen for this back-off.
    bool castSphere = false;
    bool canChase = true;
    engine::vec3 sphereHitPoint{0};

private:
    float distToStartAttacking = 2.9f;
    float talkerCooldown = 0;
    int randomTopicInt = 0;
    bool iSeePlayer = false;

public:
    engine::Ref<BilboardLookAt> BilboardOnOff;
    float speed = 5;

    // The mesh point nearest to origin plus a random offset of up to `dist`, searched within
    // `dist` on the areas of `layermask`; the origin itself when there is none.
    engine::vec3 RandomNavSphere(engine::vec3 origin, float dist, int layermask);
    // Plays one of the clips at random on npcInteractionAs.
    engine::Sequence PlaySound(std::vector<engine::AudioClip> clips);

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<NPCAiNavmesh>& s);

private:
    void sightTest();
    void peacefulRole();
    void guard();
    bool forgetDeadTarget();
    void leavePlayerOpponents();
    void fight(engine::vec3 destination);
    void chooseBackOffPoint();
    void talk();
    void handOverPackage();
    void startDeliveryQuest();
    void moveTo(engine::vec3 destination);
    void nextPatrolPoint();
    void wander();
    void flee();
    void findLocationZone();
    bool engages(const NPC& other) const;
    bool agentStandsStill() const;
    bool agentArrived() const;
    float distanceTo(const engine::Node& other) const;
    // Sends the agent to `point` for a routine that leaves the NPC in `state`. Unless `always`,
    // a point within a step of the last one sent for the same state is not sent again while
    // the agent still has its way there: a target that shuffles about asks for no new path.
    void sendAgent(engine::vec3 point, NPCAICurrentState state, bool always = false);
    // The record and behaviour of the target, when it is an NPC: looked up once per target.
    void knowTarget();

    // What follows is worked out from the fields above and kept to spare the frame.
    engine::Ref<engine::Node> knownTarget_;
    engine::Ref<NPC> targetRecord_;
    engine::Ref<NPCAiNavmesh> targetBrain_;
    // A sight ray that missed is cast again only on this NPC's own frames of each few, so that
    // a crowd of NPCs spreads its rays over frames.
    engine::Ref<engine::Node> sightTarget_;
    std::int64_t nextSightFrame_ = 0;
    int sightPhase_ = 0;
    bool agentSent_ = false;
    engine::vec3 sentPoint_{0};
    NPCAICurrentState sentFor_ = NPCAICurrentState::Idle;
};

} // namespace game
