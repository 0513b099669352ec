#include "tests/game/quests/BossCinematicYard.h"

#include "game/audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bosscinetest {
namespace {

std::vector<std::string> infoLines(const engine::Log& log) {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log.captured()) {
        lines.push_back(line.text);
    }
    return lines;
}

game::MusicPlayer& music(BossCinematicYard& yard) {
    return BossCinematicYard::part<game::MusicPlayer>(yard.find("[GameManager]"), true);
}

// An NPC wandering in leaves the arena armed; the player's entry shuts the door behind them,
// turns the music to the fight and sets the boss on whoever walked in, once.
TEST(BossArea, ThePlayersFirstEntryShutsTheDoorTurnsTheMusicAndSetsTheBossOn) {
    BossCinematicYard yard;
    yard.boss->node().dispatchTriggerEnter(yard.npc("TwinA"));
    yard.step();
    EXPECT_FALSE(yard.boss->playerInTrigger);
    EXPECT_EQ(yard.gate().currentStateName(), "Open");
    EXPECT_EQ(yard.manager->playerState, game::PlayerState::Exploring);
    EXPECT_FALSE(yard.brain("Chief").engagedInCombat);
    EXPECT_FALSE(yard.log().hasLine("Door closing"));

    yard.boss->node().dispatchTriggerEnter(*yard.player);
    EXPECT_TRUE(yard.boss->playerInTrigger);
    EXPECT_EQ(yard.gate().currentStateName(), "Door_Close");
    EXPECT_EQ(yard.manager->playerState, game::PlayerState::Fighting);
    const game::NPCAiNavmesh& chief = yard.brain("Chief");
    EXPECT_EQ(chief.target.get(), yard.player);
    EXPECT_TRUE(chief.engagedInCombat);
    EXPECT_TRUE(chief.targetInSight);
    const std::vector<std::string> lines = infoLines(yard.log());
    const auto closing = std::find(lines.begin(), lines.end(), "Door closing");
    ASSERT_NE(closing, lines.end());
    ASSERT_NE(closing + 1, lines.end());
    EXPECT_EQ(*(closing + 1), "Boss aggro + music change");

    yard.step(2);
    const game::MusicPlayer& player = music(yard);
    EXPECT_EQ(player.musicPlaying, game::PlayerState::Fighting);
    EXPECT_NE(
        std::find(player.battleTracks.begin(), player.battleTracks.end(), player.trackPlaying),
        player.battleTracks.end());

    // Fired: the state may move on, and a second entry leaves it there.
    yard.manager->playerState = game::PlayerState::Exploring;
    yard.gate().play("Door_Open");
    yard.boss->node().dispatchTriggerEnter(*yard.player);
    EXPECT_EQ(yard.manager->playerState, game::PlayerState::Exploring);
    EXPECT_EQ(yard.gate().currentStateName(), "Door_Open");
    EXPECT_EQ(yard.log().countLines("Door closing"), 1);
}

// The gate swings shut and holds there; it opens again only when told to. Its leaf points
// across the gateway when shut and into the ring when open.
TEST(BossArea, TheCampGateClosesAndHoldsUntilItIsOpened) {
    BossCinematicYard yard;
    const Node& hinge = yard.find("Gate");
    const auto leaf = [&hinge] { return hinge.localRotation() * engine::vec3(0, 0, -1); };
    EXPECT_NEAR(leaf().x, 1, 1e-3f) << "open at the start";
    yard.boss->node().dispatchTriggerEnter(*yard.player);
    yard.run(3);
    EXPECT_NEAR(leaf().z, -1, 1e-3f) << "shut";
    yard.gate().play("Door_Open");
    yard.run(3);
    EXPECT_NEAR(leaf().x, 1, 1e-3f) << "open again";
}

// Two bosses are set on the player together; no door, and the music stays as it was.
TEST(BossArea, TheTwinBossAreaSetsBothOnAndLeavesTheMusicAlone) {
    BossCinematicYard yard;
    yard.twins->node().dispatchTriggerEnter(yard.npc("Chief"));
    EXPECT_FALSE(yard.twins->playerInTrigger);
    EXPECT_FALSE(yard.brain("TwinA").engagedInCombat);

    yard.twins->node().dispatchTriggerEnter(*yard.player);
    EXPECT_TRUE(yard.twins->playerInTrigger);
    EXPECT_TRUE(yard.log().hasLine("Boss aggro!"));
    for (const char* name : {"TwinA", "TwinB"}) {
        const game::NPCAiNavmesh& twin = yard.brain(name);
        EXPECT_EQ(twin.target.get(), yard.player) << name;
        EXPECT_TRUE(twin.engagedInCombat) << name;
        EXPECT_TRUE(twin.targetInSight) << name;
    }
    EXPECT_FALSE(yard.brain("Chief").engagedInCombat);
    yard.step();
    EXPECT_EQ(yard.manager->playerState, game::PlayerState::Exploring);
    EXPECT_EQ(music(yard).musicPlaying, game::PlayerState::Exploring);
    EXPECT_EQ(yard.gate().currentStateName(), "Open");

    yard.twins->node().dispatchTriggerEnter(*yard.player);
    EXPECT_EQ(yard.log().countLines("Boss aggro!"), 1);
}

} // namespace
} // namespace bosscinetest
