#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/ui/TutorialUI.h"
#include "game/ui/UIManager.h"
#include "tests/game/support/LevelBuilding.h"
#include "tests/game/ui/ChapterOne.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using game::TutorialUI;
using gametest::must;

using uitest::kFrame;
using uitest::need;

// Chapter I's tutorial hints on its game canvas, with the player as the level starts.
struct Tutorials : uitest::ChapterOne {
    TutorialUI& hints = need(must(level.hud(game::HudPart::Tutorials)).getComponent<TutorialUI>());
    game::PlayerStats& stats = need(level.onPlayer<game::PlayerStats>());

    // Reads the panel's own flag and not its state in the hierarchy, so a hidden parent does not
    // make a raised hint look absent.
    static bool up(const Ref<Node>& panel) { return must(panel.get()).activeSelf(); }
    // panelsUp() counts over this list, so a hint left out of it could be up without the checks
    // for a single panel noticing.
    std::vector<const Ref<Node>*> panels() const {
        return {&hints.movingTut,   &hints.interactTut, &hints.inventTut, &hints.wepMechTut,
                &hints.mapTut,      &hints.staminaTut,  &hints.healthTut, &hints.weightTut,
                &hints.craftingTut, &hints.crimeTut};
    }
    int panelsUp() const {
        int count = 0;
        for (const Ref<Node>* panel : panels()) {
            count += up(*panel) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Tutorials, TheLevelStartsWithEveryHintHiddenAndThePlayersOwnStatistics) {
    EXPECT_EQ(panelsUp(), 0);
    EXPECT_EQ(hints.pcStats.get(), &stats);
    EXPECT_GT(hints.tutorialTime, 0);
}

// Each operation raises its own panel, for the level's hint time, and only the first time.
TEST_F(Tutorials, EachOperationShowsItsOwnHintOnce) {
    struct Case {
        std::string operation;
        const Ref<Node>* panel;
        const int* shown;
    };
    // Health and stamina are missing here because their hints follow from the statistics, which
    // have tests of their own. The map hint has no case either and is checked after the loop to
    // have stayed down.
    const Case cases[] = {
        {"ShowMovingTutorial", &hints.movingTut, &hints.movingTutShown},
        {"ShowInteractTutorial", &hints.interactTut, &hints.interactTutShown},
        {"ShowCrimeTutorial", &hints.crimeTut, &hints.crimeTutShown},
        {"ShowWeaponTutorial", &hints.wepMechTut, &hints.wepMechTutShown},
        {"ShowWeightTutorial", &hints.weightTut, &hints.weightTutShown},
        {"ShowCraftingTutorial", &hints.craftingTut, &hints.craftingTutShown},
        {"ShowInventoryTutorial", &hints.inventTut, &hints.inventTutShown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        ASSERT_TRUE(hints.call(c.operation));
        EXPECT_EQ(*c.shown, 1);
        EXPECT_TRUE(up(*c.panel));
        // The cases share one level, so a count of 1 also shows that the hints of the earlier
        // cases have gone.
        EXPECT_EQ(panelsUp(), 1);
        // A tenth of a second beyond the hint's time keeps frame rounding from deciding the
        // result.
        play(hints.tutorialTime + 0.1f);
        EXPECT_FALSE(up(*c.panel));
        // A second report of the same thing shows nothing.
        ASSERT_TRUE(hints.call(c.operation));
        play(kFrame);
        EXPECT_FALSE(up(*c.panel));
    }
    EXPECT_FALSE(up(hints.mapTut));
}

TEST_F(Tutorials, HealthAtTenShowsNothingAtNineTheHintOnceAndNeverAgainThatLevel) {
    stats.currentHealth = 10;
    play(kFrame);
    EXPECT_FALSE(up(hints.healthTut));
    EXPECT_EQ(hints.healthTutShown, 0);

    stats.currentHealth = 9;
    play(kFrame);
    EXPECT_TRUE(up(hints.healthTut));
    EXPECT_EQ(hints.healthTutShown, 1);
    EXPECT_EQ(panelsUp(), 1);

    // The first hint has to run out before health falls again, or a panel still up could not be
    // told from one raised anew.
    play(hints.tutorialTime + 0.1f);
    EXPECT_FALSE(up(hints.healthTut));
    // Full recovery followed by a fall to 3 shows that healing does not make the hint ready again.
    stats.currentHealth = stats.maxHealth;
    play(kFrame);
    stats.currentHealth = 3;
    play(kFrame);
    EXPECT_FALSE(up(hints.healthTut));
}

TEST_F(Tutorials, StaminaAtNineOrLessShowsItsHintOnce) {
    stats.currentStamina = 10;
    play(kFrame);
    EXPECT_FALSE(up(hints.staminaTut));
    // Falls straight to 0, so an empty bar raises the hint as well.
    stats.currentStamina = 0;
    play(kFrame);
    EXPECT_TRUE(up(hints.staminaTut));
    EXPECT_FALSE(up(hints.healthTut));
    play(hints.tutorialTime + 0.1f);
    stats.currentStamina = 2;
    play(kFrame);
    EXPECT_FALSE(up(hints.staminaTut));
}

TEST_F(Tutorials, AHintStaysUpWhilePausedAndGoesAfterItsTimeOfGameTime) {
    hints.ShowCrimeTutorial();
    // A repeated report while the hint is up must not count a second time.
    hints.ShowCrimeTutorial();
    EXPECT_EQ(hints.crimeTutShown, 1);
    play(1);
    engine->time().setTimeScale(game::UIManager::kPausedTimeScale);
    play(30);
    EXPECT_TRUE(up(hints.crimeTut));
    engine->time().setTimeScale(1);
    // One second passed before the pause, so this brings the hint to 0.2 seconds short of its time
    // if the pause cost it next to nothing. The 0.4 seconds played below carry it about 0.2 past
    // the end.
    play(hints.tutorialTime - 1.2f);
    EXPECT_TRUE(up(hints.crimeTut));
    play(0.4f);
    EXPECT_FALSE(up(hints.crimeTut));
}

// Two reports at once show two hints, each on its own time.
TEST_F(Tutorials, SeveralHintsAreUpAtOnceEachForItsOwnTime) {
    hints.ShowInteractTutorial();
    play(2);
    hints.ShowWeaponTutorial();
    play(kFrame);
    EXPECT_TRUE(up(hints.interactTut));
    EXPECT_TRUE(up(hints.wepMechTut));
    // The first hint has now had 2 + tutorialTime - 1.9 seconds, just over its time, while the
    // second, raised 2 seconds later, still has about 1.9 left.
    play(hints.tutorialTime - 1.9f);
    EXPECT_FALSE(up(hints.interactTut));
    EXPECT_TRUE(up(hints.wepMechTut));
}

} // namespace
