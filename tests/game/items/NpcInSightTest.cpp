/*
 * Checks what the player's view ray does to the NPC display: the health panel, the pinned target
 * display and the two markers above an NPC. A test places its NPCs in a level that has not run its
 * first frame, steps past the display's first second, then turns the player or changes the NPC's
 * fields and steps again. The outcome is read from the active flags of nodes, from the fields of
 * the display components and from running counts of log lines, so a step has to come between a
 * change and its check.
 */
#include "engine/physics/BoxCollider.h"
#include "game/items/Health_NPC_UI.h"
#include "game/items/TargetTpNpcUi.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/ui/ScaleUIdistance.h"
#include "tests/game/items/ItemScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace itemtest {
namespace {

const std::string kPanel = "_UICanvasGame/HealthStaminaMana/Health_NPC_01";
const std::string kTargetTp = "_UICanvasGame/HealthStaminaMana/TargetTp";

// Borrowed pointers: the scene owns the nodes and components. They hold only while the root
// exists, so after a root is destroyed and a frame stepped they must not be followed.
struct Npc {
    Node* root = nullptr;
    game::NPC* record = nullptr;
    game::NPCAiNavmesh* ai = nullptr;
    Node* target = nullptr;
    Node* targetRed = nullptr;
};

// An NPC as the ray sees it: a thin body on the view's line at eye height, met at `distance`, its
// record and brain kept still (only their fields are read here), and its two markers, the normal
// one floating 2.3 up.
Npc npcAhead(ItemScene& level, const std::string& name, float distance, float sideways = 0,
             const std::string& tag = "Npc") {
    engine::Scene& scene = level.scene();
    // Between here and endBatch nothing wakes, so the components first run with their sizes,
    // health values and enabled flags already set.
    scene.beginBatch();
    Node& root = scene.createNode(name);
    root.setTag(tag);
    root.setPosition({sideways, 1.6f, distance});
    // With a depth of 0.02 the near face lies 0.01 in front of the centre, so the ray's hit
    // distance is almost exactly `distance`; a thicker body would blur the tests at the limit of
    // reach.
    root.addComponent<engine::BoxCollider>().size = {0.6f, 1.8f, 0.02f};
    auto& record = root.addComponent<game::NPC>();
    record.setEnabled(false);
    record.npcHealth = 30;
    record.npcMaxHealth = 120;
    auto& ai = root.addComponent<game::NPCAiNavmesh>();
    ai.setEnabled(false);
    Node& base = scene.createNode("base", &root);
    Node& target = scene.createNode("Target", &base);
    // Both markers start hidden, so a marker found active later was switched on by the code under
    // test.
    target.setActive(false);
    auto& floating = target.addComponent<game::ScaleUIdistance>();
    floating.positionOffset = 2.3f;
    floating.setEnabled(false);
    Node& targetRed = scene.createNode("TargetRed", &base);
    targetRed.setActive(false);
    scene.endBatch({&root});
    return {&root, &record, &ai, &target, &targetRed};
}

// Counts lines whose whole text equals `text`. The log keeps its lines from frame to frame, so
// tests compare running totals, not the lines added since the last check.
int logged(const ItemScene& level, const std::string& text) {
    const auto& lines = level.log().captured();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; }));
}

struct NpcInSightTest : ::testing::Test {
    // GoogleTest builds a new fixture, and so a new level, for each test. `false` holds back the
    // first frame so that NPCs can be placed before the components start; `true` turns on the
    // colliders the view ray needs.
    ItemScene level{false, true};

    // Past the display's first second, looking at `at`.
    void lookAt(float sideways, float distance, int frames = 2) {
        level.find("[Player]").lookAt({sideways, 0, distance});
        level.step(frames);
    }
    // 70 frames of 1/60 s come to about 1.17 s, which is beyond the one second the display stays
    // up at the start.
    void settle() { level.step(70); }
    bool shown(const std::string& path) const { return level.shown(path); }
};

TEST_F(NpcInSightTest, TheDisplayShowsFromTheStartAndGoesAfterASecondWithNothingInSight) {
    level.step();
    for (const char* part : {"", "/BossIcon", "/HealthText", "/HealthTextBack"}) {
        EXPECT_TRUE(shown(kPanel + part)) << part;
    }
    for (const char* part : {"", "/Normal", "/Red"}) {
        EXPECT_TRUE(shown(kTargetTp + part)) << part;
    }
    // 51 frames so far are 0.85 s, still inside the first second; the 20 below make 71 frames,
    // about 1.18 s, and the display is gone.
    level.step(50);
    EXPECT_TRUE(shown(kPanel));
    level.step(20);
    for (const char* part : {"", "/BossIcon", "/HealthText", "/HealthTextBack"}) {
        EXPECT_FALSE(shown(kPanel + part)) << part;
    }
    for (const char* part : {"", "/Normal", "/Red"}) {
        EXPECT_FALSE(shown(kTargetTp + part)) << part;
    }
}

TEST(NpcInSightReachTest, AnNpcWithinFourAndAHalfMetresShowsItsHealth) {
    // One distance on either side of the 4.5 limit. The near faces lie at 4.39 and 4.59, so the
    // body's thickness does not change which side a case falls on.
    for (const float distance : {4.4f, 4.6f}) {
        SCOPED_TRACE(distance);
        ItemScene level{false, true};
        Npc bandit = npcAhead(level, "Bandit", distance);
        level.step(70);
        EXPECT_EQ(level.shown(kPanel), distance < 4.5f);
        EXPECT_EQ(level.interact->objectPointedAt.get() == bandit.root, distance < 4.5f);
    }
}

TEST_F(NpcInSightTest, TheHealthBarAndThePinnedDisplayFollowTheNpcInSight) {
    Npc bandit = npcAhead(level, "Bandit", 3);
    settle();
    ASSERT_TRUE(shown(kPanel));
    // 30 of 120 health fills a quarter of the bar; raising the health to 90 below fills three
    // quarters.
    EXPECT_FLOAT_EQ(level.find(kPanel + "/BarHealth").getComponent<engine::Image>()->fillAmount(),
                    0.25f);
    const auto* panel = level.find(kPanel).getComponent<game::Health_NPC_UI>();
    const auto* marker = level.find(kTargetTp).getComponent<game::TargetTpNpcUi>();
    EXPECT_EQ(panel->objectPointedAt.get(), bandit.root);
    EXPECT_FLOAT_EQ(panel->positionOffset, 2.3f);
    EXPECT_EQ(marker->objectPointedAt.get(), bandit.root);
    // The panel takes over the marker's offset of 2.3 unchanged, while the pinned display sits
    // 1.05 lower, at 1.25.
    EXPECT_FLOAT_EQ(marker->positionOffset, 2.3f - 1.05f);
    EXPECT_FALSE(shown(kTargetTp));
    // activeSelf reads a node's own flag, so the normal part counts as shown although its parent
    // is still hidden; the parent appears only after the switch to third person below.
    EXPECT_TRUE(shown(kTargetTp + "/Normal"));

    bandit.record->npcHealth = 90;
    level.thirdPerson->TpChangeButtonOn();
    level.step();
    EXPECT_FLOAT_EQ(level.find(kPanel + "/BarHealth").getComponent<engine::Image>()->fillAmount(),
                    0.75f);
    EXPECT_TRUE(shown(kTargetTp));
}

TEST_F(NpcInSightTest, ABossShowsItsIconAndADeadNpcHidesTheDisplay) {
    Npc chief = npcAhead(level, "Chief", 3);
    chief.record->isBoss = true;
    settle();
    EXPECT_TRUE(shown(kPanel + "/BossIcon"));
    EXPECT_TRUE(shown(kPanel));

    // The player keeps looking at the body: the drop to zero health alone must clear the display,
    // the outline and the pointing switch within one frame.
    chief.record->npcHealth = 0;
    level.step();
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(shown(kPanel + "/BossIcon"));
    EXPECT_FALSE(shown(kPanel + "/HealthText"));
    EXPECT_FALSE(level.interact->outlineEnabled);
    EXPECT_FALSE(level.interact->objectPointSwitch);
}

// Red while the NPC is unaware of the player and the weapon could stab it in the back; the
// normal markers once it fights, or without the chance of a backstab.
TEST_F(NpcInSightTest, AnUnawareNpcShowsTheRedMarkersWhileABackstabIsPossible) {
    Npc guard = npcAhead(level, "Guard", 3);
    struct Case {
        bool backstab;
        bool backstabs;
        bool engaged;
        bool red;
    };
    settle();
    // Red needs either of the two backstab flags and an NPC that is not engaged. The cases run in
    // turn on one level, so the markers also have to change back from red to normal and the other
    // way round.
    for (const Case c : {Case{true, false, false, true}, Case{false, true, false, true},
                         Case{true, false, true, false}, Case{false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.backstab << c.backstabs << c.engaged);
        level.melee->backstab = c.backstab;
        level.melee->backstabs = c.backstabs;
        guard.ai->engagedInCombat = c.engaged;
        level.step();
        EXPECT_EQ(guard.targetRed->activeSelf(), c.red);
        EXPECT_EQ(guard.target->activeSelf(), !c.red);
        EXPECT_EQ(shown(kTargetTp + "/Red"), c.red);
        EXPECT_EQ(shown(kTargetTp + "/Normal"), !c.red);
    }
}

TEST_F(NpcInSightTest, LookingAwayHidesTheMarkersOfEveryListedNpcAndSkeleton) {
    // The bodies are 0.6 wide and centred at -1 and 1, which leaves the middle free: while
    // settling, the player looks between them and neither is in sight.
    Npc bandit = npcAhead(level, "Bandit", 3, -1);
    Npc skeleton = npcAhead(level, "Skeleton", 3, 1, "Skeleton");
    Node& wall = level.scene().createNode("Wall");
    wall.setPosition({-3, 1.6f, 3});
    wall.addComponent<engine::BoxCollider>().size = {0.2f, 2, 2};
    settle();

    lookAt(-1, 3);
    EXPECT_TRUE(bandit.target->activeSelf());
    EXPECT_TRUE(level.interact->outlineEnabled);
    // From one NPC straight to the next: the first one's markers go.
    lookAt(1, 3);
    EXPECT_FALSE(bandit.target->activeSelf());
    EXPECT_TRUE(skeleton.target->activeSelf());
    EXPECT_EQ(logged(level, "Target OFF"), 1);
    EXPECT_EQ(logged(level, "Target2 OFF"), 1);

    // At a wall: the display and the markers go, once.
    lookAt(-3, 3, 5);
    EXPECT_FALSE(skeleton.target->activeSelf());
    EXPECT_FALSE(shown(kPanel));
    // Five frames on the wall raise each total by just one, from 1 to 2; hiding the markers again
    // in every frame would raise it further.
    EXPECT_EQ(logged(level, "Target OFF"), 2);
    EXPECT_EQ(logged(level, "Target2 OFF"), 2);
}

// An NPC listed when the level started and removed since (a courier that arrived) is passed
// over when the markers are hidden, in the frame it goes and after.
TEST_F(NpcInSightTest, AnNpcRemovedSinceTheStartIsSkippedWhenTheMarkersGo) {
    Npc bandit = npcAhead(level, "Bandit", 3);
    // Four to the side, the courier is off the view line. It matters only as an entry in the list
    // of enemies, which the size check below confirms.
    Npc courier = npcAhead(level, "Courier", 3, 4);
    settle();
    ASSERT_EQ(level.interact->ListOfEnemies.size(), 2u);
    ASSERT_TRUE(bandit.target->activeSelf());

    // Destroying the courier and turning away fall before the same step, so the markers are hidden
    // in the very frame in which the listed node goes.
    courier.root->destroy();
    level.find("[Player]").lookAt({0, 0, -3});
    level.step();
    EXPECT_FALSE(bandit.target->activeSelf());
    EXPECT_EQ(logged(level, "Target OFF"), 1);

    // Looking back and away again walks the list once more, now with the courier long gone.
    lookAt(0, 3);
    lookAt(0, -3);
    EXPECT_EQ(logged(level, "Target OFF"), 2);
}

} // namespace
} // namespace itemtest
