#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerStats.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/quests/CinematicManager.h"
#include "game/quests/QuestBase.h"
#include "tests/game/levels/ShippedLevel.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
// The road runs north between fences at x = -3.6 and 3.6; the whole road's walk keeps to it.
constexpr float kRoadFence = 3.6f;

template <class T> T& part(const Node& node) {
    T* found = node.getComponent<T>();
    if (!found) {
        throw std::runtime_error(node.name() + " lacks a component the test needs");
    }
    return *found;
}

// How near the road a volume comes: its box's nearest x to the road's middle.
float nearestToRoad(const Node& volume) {
    const auto& box = part<BoxCollider>(volume);
    const float middle = volume.position().x + box.center.x;
    return std::abs(middle) - box.size.x / 2;
}

void run(Engine& engine, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
        engine.step(kFrame);
    }
}

// Chapter II as shipped: the lookout's volume and the chief's ring lie off the road; walking
// into the first plays the lookout's scene and gives the player back their control, walking
// into the ring shuts its gate and sets the chief on the player.
TEST(ChapterTwo, TheLookoutsSceneAndTheChiefsRingPlayOffTheRoad) {
    const auto made = gametest::playShipped("chapter2");
    Engine& engine = *made;
    Scene& scene = engine.scene();
    Node& player = gametest::must(scene.find("[Player]"));
    Node& lookoutVolume = gametest::must(scene.find("Cinematic"));
    Node& ringVolume = gametest::must(scene.find("BossArea/ArenaTrigger"));
    EXPECT_GT(nearestToRoad(lookoutVolume), kRoadFence + 0.5f);
    EXPECT_GT(nearestToRoad(ringVolume), kRoadFence + 0.5f);

    auto& cinematic = part<game::CinematicManager>(lookoutVolume);
    const auto& look = part<game::FirstPersonCameraLook>(player);
    const auto& walk = part<game::FirstPersonPlayer>(player);
    const auto& lookout = part<game::NPC>(gametest::must(scene.find("Cinematic/BanditLookout")));
    const auto& box = part<BoxCollider>(lookoutVolume);
    player.setPosition(lookoutVolume.position() + box.center - vec3(0, 1, 0) + vec3(0, 0.05f, 0));
    run(engine, 0.2f);
    EXPECT_TRUE(cinematic.playing());
    EXPECT_FALSE(walk.enabled());
    EXPECT_FALSE(look.enabled());
    EXPECT_FALSE(lookout.enabled());
    run(engine, 9);
    EXPECT_TRUE(cinematic.done());
    EXPECT_TRUE(walk.enabled());
    EXPECT_TRUE(look.enabled());
    EXPECT_TRUE(lookout.enabled());

    auto& gate = part<Animator>(gametest::must(scene.find("BossArea/Gate/Hinge")));
    const auto& chief =
        part<game::NPCAiNavmesh>(gametest::must(scene.find("BossArea/BanditChief")));
    const auto& manager = part<game::GameManager>(gametest::must(scene.find("[GameManager]")));
    player.setPosition(ringVolume.position() - vec3(0, 0.95f, 0));
    run(engine, 0.2f);
    EXPECT_EQ(gate.currentStateName(), "Door_Close");
    EXPECT_EQ(manager.playerState, game::PlayerState::Fighting);
    EXPECT_EQ(chief.target.get(), &player);
    EXPECT_TRUE(chief.engagedInCombat);

    // The chief down, the gate opens again 3.5 s later: the ring's way out is its gate.
    part<game::NPC>(chief.node()).npcHealth = 0;
    run(engine, 3.3f);
    EXPECT_EQ(gate.currentStateName(), "Door_Close");
    run(engine, 0.4f);
    EXPECT_EQ(gate.currentStateName(), "Door_Open");
}

// The lookout's challenge also gives the chapter's quest, the chief's toll, which his fall in the
// ring ends and pays.
TEST(ChapterTwo, TheLookoutsChallengeGivesTheChiefsTollWhichHisFallEnds) {
    const auto made = gametest::playShipped("chapter2");
    Engine& engine = *made;
    Scene& scene = engine.scene();
    Node& player = gametest::must(scene.find("[Player]"));
    auto& quest = part<game::QuestBase>(gametest::must(scene.find("[Quests]/TheChiefsToll")));
    Node& chief = gametest::must(scene.find("BossArea/BanditChief"));
    const auto& stats = part<game::PlayerStats>(player);
    run(engine, 0.2f);
    EXPECT_FALSE(quest.questStarted);

    const Node& starter = gametest::must(scene.find("[Quests]/TheChiefsToll/Starter"));
    player.setPosition(starter.position() - vec3(0, 1.15f, 0));
    run(engine, 0.2f);
    EXPECT_TRUE(quest.questStarted);
    EXPECT_EQ(quest.questPhase, game::QuestPhase::Phase1);
    EXPECT_EQ(quest.currentQuestTarget.get(), &chief);
    const int money = stats.playerMoney;

    part<game::NPC>(chief).npcHealth = 0;
    run(engine, 0.2f);
    EXPECT_TRUE(quest.questDone);
    EXPECT_EQ(stats.playerMoney, money + 40);
}

} // namespace
