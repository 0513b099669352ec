#include "tests/game/quests/ExitLevel.h"

#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exittest {
namespace {

// What the exit stores from the player at the moment of entry.
TEST(LevelExit, TheFirstEntryOfThePlayerAloneStoresTheChapterAndWhatIsCarried) {
    ExitLevel level;
    level.step();
    level.stats->maxHealth = 120;
    level.stats->currentHealth = 120;
    level.stats->regularPotionsTemp = 4;

    level.exit->node().dispatchTriggerEnter(level.find("Staircase_Portal/PortalGlow"));
    EXPECT_FALSE(level.exit->playerInTrigger);
    EXPECT_EQ(level.settings().getInt("Chapter II:"), 0);

    level.enter();
    EXPECT_TRUE(level.exit->playerInTrigger);
    EXPECT_EQ(level.settings().getInt("Chapter II:"), 1);
    EXPECT_EQ(level.settings().getInt("Level1_done"), 1);
    EXPECT_EQ(level.settings().getInt("Potion0"), 4);
    EXPECT_TRUE(level.logged("Regular potions carried to the next level: 4"));

    // A second entry changes nothing, whatever the player carries by then.
    level.stats->currentHealth = 30;
    level.stats->regularPotionsTemp = 1;
    level.enter();
    EXPECT_EQ(level.settings().getInt("HealthLevel"), 0);
    EXPECT_EQ(level.settings().getInt("Potion0"), 4);
    EXPECT_EQ(level.loggedCount("The player has full health!"), 1);
}

struct HealthCase {
    int current;
    int max;
    int stored;
    std::vector<std::string> lines;
};

class CarriedHealth : public ::testing::TestWithParam<HealthCase> {};

// Health goes on in whole percent, truncated; below one percent it is stored as 0, which the
// next level reads as full health.
TEST_P(CarriedHealth, IsStoredInWholePercent) {
    const HealthCase& c = GetParam();
    ExitLevel level;
    level.step();
    level.settings().setInt("HealthLevel", 55);
    level.stats->maxHealth = c.max;
    level.stats->currentHealth = c.current;
    level.enter();
    EXPECT_EQ(level.settings().getInt("HealthLevel"), c.stored);
    for (const std::string& line : c.lines) {
        EXPECT_TRUE(level.logged(line)) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarriedHealth,
    ::testing::Values(HealthCase{120, 120, 0, {"The player has full health!"}},
                      HealthCase{75,
                                 120,
                                 62,
                                 {"Current health: 75", "Max health: 120",
                                  "Health amount carried to the next level: 62%"}},
                      HealthCase{1, 120, 0, {"Health amount carried to the next level: 0%"}}));

// The weapons and shields in the bag are owned from now on, copies under their template's
// name; each counts once towards the collection.
TEST(LevelExit, CarriedGearIsOwnedAndCountedOnceUnderItsTemplatesName) {
    ExitLevel level;
    level.step();
    level.settings().setInt("shield2", 1);
    level.carry("SwordSteel");
    level.carry("SwordSteel", "SwordSteel(Clone)(Clone)");
    level.carry("ShieldWooden");
    level.carry("AxeImperial", "AxeArden(Clone)");
    level.enter();

    EXPECT_EQ(level.settings().getInt("sword2"), 1);
    EXPECT_EQ(level.loggedCount("Steel Sword added!"), 1);
    EXPECT_FALSE(level.logged("Wooden Shield added!")) << "owned already";
    EXPECT_EQ(level.settings().getInt("Achievement06_sword2"), 1);
    EXPECT_EQ(level.settings().getInt("Achievement06_shield2"), 1);
    EXPECT_EQ(level.settings().getInt("Achievement06_sword9"), 1) << "the Arden axe counts too";
    EXPECT_EQ(level.settings().getInt("sword9"), 0) << "but is no armoury entry";
    EXPECT_EQ(level.settings().getInt("Achievement06"), 3);
}

TEST(LevelExit, TheCollectionStopsAtFifteenAndWaitsForASignedInReporter) {
    ExitLevel level;
    level.step();
    level.carry("SwordSteel");
    level.carry("ShieldWooden");
    level.settings().setInt("Achievement06", 15);
    level.reporter->isConnectedToGooglePlayServices = false;
    level.enter();
    EXPECT_EQ(level.settings().getInt("sword2"), 1) << "owning does not wait for the reporter";
    EXPECT_EQ(level.settings().getInt("Achievement06_sword2"), 0);
    EXPECT_EQ(level.settings().getInt("Achievement06_shield2"), 0);
    EXPECT_EQ(level.settings().getInt("Achievement06"), 15);
    EXPECT_EQ(level.settings().getInt("Achievement09"), 0);
}

struct LevelEndCase {
    const char* name;
    std::function<void(ExitLevel&)> setUp; // on the staged level
    std::function<void(ExitLevel&)> play;  // after the first frame
    int stage;
    int allDead; // Achievement08 and its flag afterwards
    int neverBlocked;
    int neverWounded;
    std::vector<std::string> lines;
};

void PrintTo(const LevelEndCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelEnd : public ::testing::TestWithParam<LevelEndCase> {};

// The level-end achievements of a chapter's stage: every enemy dead, never blocked, never
// wounded; each counted with its flag of the chapter.
TEST_P(LevelEnd, CountsWhatTheLevelEarned) {
    const LevelEndCase& c = GetParam();
    ExitLevel level([&c](ExitLevel& l) {
        l.exit->CurrentStage = c.stage;
        if (c.setUp) {
            c.setUp(l);
        }
    });
    level.step();
    if (c.play) {
        c.play(level);
    }
    level.step();
    level.enter();
    const int member = c.stage - 1;
    const std::string n = (member < 10 ? "0" : "") + std::to_string(member);
    const auto stored = [&level](const std::string& key) { return level.settings().getInt(key); };
    EXPECT_EQ(stored("Achievement08"), c.allDead);
    EXPECT_EQ(stored("Achievement09"), c.neverBlocked);
    EXPECT_EQ(stored("Achievement10"), c.neverWounded);
    if (member >= 1 && member <= 9) {
        EXPECT_EQ(stored("Achievement08_" + n), c.allDead);
        EXPECT_EQ(stored("Achievement09_" + n), c.neverBlocked);
        EXPECT_EQ(stored("Achievement10_" + n), c.neverWounded);
    }
    for (const std::string& line : c.lines) {
        EXPECT_TRUE(level.logged(line)) << line;
    }
}

void killSkeletons(ExitLevel& level) {
    level.npc("SkeletonA").npcHealth = 0;
    level.npc("SkeletonB").npcHealth = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelEnd,
    ::testing::Values(
        LevelEndCase{
            "TwoLivingNpcs", {}, killSkeletons, 2, 0, 1, 1, {"Enemy HP is 40", "Enemy HP is 30"}},
        LevelEndCase{"SkeletonsDeadAndNoNpcs",
                     [](ExitLevel& l) {
                         l.find("[Enemies]/Guard").setTag("Untagged");
                         l.find("[Enemies]/Bandit").setTag("Untagged");
                     },
                     killSkeletons,
                     2,
                     1,
                     1,
                     1,
                     {}},
        // A courier that left and a body cleared away are no longer alive.
        LevelEndCase{"NpcsGoneSinceTheStart",
                     {},
                     [](ExitLevel& l) {
                         killSkeletons(l);
                         l.find("[Enemies]/Guard").destroy();
                         l.npc("Bandit").npcHealth = 0;
                     },
                     5,
                     1,
                     1,
                     1,
                     {}},
        LevelEndCase{"ALivingSkeleton",
                     {},
                     [](ExitLevel& l) {
                         l.npc("Guard").npcHealth = 0;
                         l.npc("Bandit").npcHealth = 0;
                         l.npc("SkeletonA").npcHealth = 0;
                     },
                     10,
                     0,
                     1,
                     1,
                     {"Enemy HP is 20"}},
        LevelEndCase{"BlockedAndWounded",
                     {},
                     [](ExitLevel& l) {
                         l.exit->markBlocked();
                         l.exit->markWounded();
                     },
                     3,
                     0,
                     0,
                     0,
                     {}},
        LevelEndCase{"StageOne", {}, killSkeletons, 1, 0, 0, 0, {}},
        LevelEndCase{"StageEleven", {}, killSkeletons, 11, 0, 0, 0, {}}),
    [](const ::testing::TestParamInfo<LevelEndCase>& param) { return param.param.name; });

TEST(LevelExit, AStepCountedInAnEarlierRunIsNotCountedAgain) {
    ExitLevel level;
    level.settings().setInt("Achievement09_01", 1);
    level.settings().setInt("Achievement09", 1);
    level.step();
    level.enter();
    EXPECT_EQ(level.settings().getInt("Achievement09"), 1);
    EXPECT_EQ(level.settings().getInt("Achievement10"), 1);
}

// The build list of a game with every chapter and the ending menu at 12, none of whose levels
// is there to read: the scene the exit asks for names the index it loads.
void nameTheBuildList(ExitLevel& level) {
    std::vector<std::string> names;
    for (int index = 0; index < 13; ++index) {
        names.push_back("level-at-" + std::to_string(index));
    }
    level.engine->scenes().setBuildList(names);
}

struct LoadCase {
    int stage;
    const char* asked; // the level asked for, none when nothing loads
};

class ExitLoads : public ::testing::TestWithParam<LoadCase> {};

// Black in one second, three on the loading screen, then the level after the stage is loaded;
// a stage without one loads nothing and arms the exit again.
TEST_P(ExitLoads, TheLevelAfterItsStage) {
    const LoadCase c = GetParam();
    ExitLevel level([c](ExitLevel& l) { l.exit->CurrentStage = c.stage; });
    nameTheBuildList(level);
    level.step();
    level.enter();
    level.step();
    EXPECT_TRUE(level.find("_UICanvasGame/fade").activeSelf());
    level.run(1.1f);
    EXPECT_FALSE(level.find("_UICanvasGame/fade").activeSelf());
    EXPECT_TRUE(level.find("_UICanvasGame/loading").activeSelf());
    EXPECT_TRUE(level.find("_UICanvasGame/loading/Gates_alpha").activeSelf());
    const std::string asked =
        std::string("Scene ") + (c.asked ? c.asked : "") + " cannot be loaded:";
    level.run(2.8f);
    EXPECT_FALSE(level.logged(asked)) << "not before three seconds of the loading screen";
    level.run(0.5f);
    if (c.asked) {
        EXPECT_TRUE(level.logged(asked));
        EXPECT_TRUE(level.exit->playerInTrigger);
    } else {
        EXPECT_FALSE(level.exit->playerInTrigger);
        EXPECT_TRUE(level.find("_UICanvasGame/loading").activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, ExitLoads,
                         ::testing::Values(LoadCase{1, "level-at-2"}, LoadCase{2, "level-at-3"},
                                           LoadCase{11, "level-at-12"}, LoadCase{12, nullptr},
                                           LoadCase{0, nullptr}));

// The warning dialog's way back: the same fade and loading screen, then the main menu, whose
// load is let through once it is read.
TEST(LevelExit, TheLevelErrorPathReturnsToTheMainMenu) {
    ExitLevel level;
    ASSERT_TRUE(level.engine->scenes().loadBuildList());
    level.step();
    level.exit->LevelLoadingError();
    level.step();
    EXPECT_TRUE(level.find("_UICanvasGame/fade").activeSelf());
    level.run(4.2f);
    EXPECT_EQ(level.engine->scenes().activeSceneName(), level.engine->scenes().sceneNameAt(1));
    EXPECT_EQ(level.settings().getInt("Level1_done"), 0) << "nothing is completed";
}

// The warning dialog's way back taken on the loading screen after an entry: the menu is loaded
// instead of the next level, not as well.
TEST(LevelExit, TheWayBackTakenOnTheLoadingScreenReplacesTheExit) {
    ExitLevel level;
    nameTheBuildList(level);
    level.step();
    level.enter();
    level.run(2);
    level.exit->LevelLoadingError();
    level.run(4.5f);
    EXPECT_TRUE(level.logged("Scene level-at-1 cannot be loaded:"));
    EXPECT_FALSE(level.logged("Scene level-at-3 cannot be loaded:"));
}

// Bound by content without an entry: the fade is found first, and a level without one goes
// to the loading screen all the same.
TEST(LevelExit, LoadingOnFadesToBlackAndGoesOnWithoutAFade) {
    for (const bool withFade : {true, false}) {
        SCOPED_TRACE(withFade ? "with a fade" : "without a fade");
        ExitLevel level([withFade](ExitLevel& l) {
            if (!withFade) {
                l.find("_UICanvasGame/fade").setName("gone");
            }
        });
        nameTheBuildList(level);
        level.step();
        level.exit->LevelLoadingExecution();
        level.step();
        if (withFade) {
            EXPECT_EQ(level.fadeAnimator().currentStateName(), "FadingIn");
        }
        level.run(1.1f);
        EXPECT_TRUE(level.find("_UICanvasGame/loading").activeSelf());
        level.run(3.4f);
        EXPECT_TRUE(level.logged("Scene level-at-3 cannot be loaded:"));
        EXPECT_EQ(level.settings().getInt("Chapter II:"), 0) << "nothing is completed";
    }
}

// The fade to black is the pulse of "fadeIn": set with the others clear, then clear again.
TEST(LevelExit, EnteringFadesTheOverlayInToBlack) {
    ExitLevel level;
    level.run(1.5f);
    ASSERT_FALSE(level.find("_UICanvasGame/fade").activeSelf()) << "the level faded in";
    level.enter();
    EXPECT_TRUE(level.find("_UICanvasGame/fade").activeSelf());
    EXPECT_TRUE(level.fadeAnimator().getBool("fadeIn"));
    level.step();
    engine::Animator& fade = level.fadeAnimator();
    EXPECT_EQ(fade.currentStateName(), "FadingIn");
    EXPECT_FALSE(fade.getBool("fadeIn"));
    EXPECT_FALSE(fade.getBool("fadeOut"));
    level.run(0.9f);
    EXPECT_GT(fade.alpha().value_or(0), 0.8f);
}

// The prefab's floor is a trigger volume the player's controller walks into.
TEST(LevelExit, ThePlayerWalkingOntoTheFloorEntersTheExit) {
    ExitLevel level({}, true);
    level.step(5);
    EXPECT_FALSE(level.exit->playerInTrigger);
    level.find("[Player]").setPosition(level.exit->node().position());
    level.step(5);
    EXPECT_TRUE(level.exit->playerInTrigger);
}

} // namespace
} // namespace exittest
