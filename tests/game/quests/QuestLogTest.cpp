#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameEngine.h"
#include "game/core/GameManager.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestLogManager.h"
#include "game/quests/QuestLogSlot.h"
#include "game/quests/QuestMarkerUI.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::vec3;

// tests/game/fixtures/scenes/quest-log.json: the game's own player at the origin facing north
// (+z), game manager and canvas (with the sheet's quest page, the HUD arrow and the world
// marker), the well at (10, 0, 10) and the gate at (-12, 0, 0), and "[Quests]" with the two
// quests pointing at them. The sheet is closed, as a level starts.
struct QuestLog : ::testing::Test {
    std::unique_ptr<engine::Engine> engine = game::makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false},
         .physics = false,
         .navigation = false});
    game::QuestLogManager* log = nullptr;
    game::GameManager* state = nullptr;
    game::QuestMarkerUI* marker = nullptr;
    game::QuestBase* well = nullptr;
    game::QuestBase* gate = nullptr;

    QuestLog() {
        const engine::SceneLoadResult loaded =
            engine::ContentLoader(*engine).stageScene(gametest::fixture("quest-log"));
        if (!loaded.ok()) {
            throw std::runtime_error(loaded.errors.front().text());
        }
        engine->scene().commitStaged(loaded.roots);
        log = find("_UICanvasGame/Sheet/QuestLog").getComponent<game::QuestLogManager>();
        state = find("[GameManager]").getComponent<game::GameManager>();
        marker = find("_UICanvasGame/QuestMarker/Arrow").getComponent<game::QuestMarkerUI>();
        well = quest("TheWell");
        gate = quest("TheGate");
        step();
    }

    Node& find(const std::string& path) const { return gametest::must(engine->scene().find(path)); }
    game::QuestBase* quest(const std::string& id) const {
        return find("[Quests]/" + id).getComponent<game::QuestBase>();
    }
    // Another quest under "[Quests]", named by its id.
    game::QuestBase& addQuest(const std::string& id, bool done = false) {
        Node& node = engine->scene().createNode(id, &find("[Quests]"));
        auto& added = node.addComponent<game::QuestBase>();
        added.questId = id;
        added.questName = id;
        added.currentDescription = "About " + id;
        added.questDone = done;
        return added;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(1.0f / 60);
        }
    }
    // The rows under the log that are not on their way out, in order.
    std::vector<game::QuestLogSlot*> rows() const {
        std::vector<game::QuestLogSlot*> found;
        for (const auto& child : log->node().children()) {
            if (!child->destroyPending()) {
                found.push_back(child->getComponent<game::QuestLogSlot>());
            }
        }
        return found;
    }
    // A tap on a widget where it shows on the screen.
    void tap(const Node& widget) {
        const auto* rect = widget.getComponent<engine::RectTransform>();
        ASSERT_TRUE(rect) << widget.path();
        engine->service<engine::UiSystem>()->click(rect->screenRect().center());
        step();
    }
    static bool tickShown(const game::QuestLogSlot& row) {
        const Node* tick = row.checkmarkerTracking.get();
        return tick && tick->activeSelf();
    }
    static std::string shown(const engine::Ref<engine::Text>& text) {
        const engine::Text* t = text.get();
        return t ? t->text : "(no text)";
    }
    // Opens the character sheet, which shows its skills, and turns to the quest page.
    void showQuestPage() {
        find("_UICanvasGame/Sheet").setActive(true);
        step();
        tap(find("_UICanvasGame/Sheet/QuestLogTabs/QuestsTab"));
        step();
    }
    std::string sheetText(const std::string& name) const {
        return shown(find("_UICanvasGame/Sheet/Skills/" + name).getComponent<engine::Text>());
    }
};

// Finished quests get no row and leave no gap; the rows stand 50 apart and the log's rectangle
// grows by 62 a row behind the last one. A second build adds nothing while the rows made match
// the unfinished quests, even with a finished quest still in the list (which the whole list's
// length would have let through, listing every quest twice).
TEST_F(QuestLog, BuildsOneRowPerUnfinishedQuestOnce) {
    game::QuestBase& done = addQuest("Done", true);
    for (game::QuestBase* q : {well, &done, gate, &addQuest("Third")}) {
        log->AddQuestToLog(*q);
    }
    log->UpdateQuestList();

    const auto built = rows();
    ASSERT_EQ(built.size(), 3u);
    const std::vector<std::pair<std::string, float>> expected = {
        {"Quest_Water for the Yard", 0}, {"Quest_The Closed Gate", -50}, {"Quest_Third", -100}};
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i]->node().name(), expected[i].first);
        EXPECT_EQ(built[i]->node().localPosition(), vec3(0, expected[i].second, 0));
        EXPECT_EQ(built[i]->node().localScale(), vec3(1));
    }
    EXPECT_EQ(built[1]->questId, "TheGate");
    EXPECT_EQ(built[1]->questDescription, "Find a way through the gate.");
    EXPECT_EQ(built[1]->questInSlot.get(), gate);
    EXPECT_EQ(log->node().getComponent<engine::RectTransform>()->size(), engine::vec2(296, 124));
    EXPECT_EQ(log->questsToActivate, 3);
    EXPECT_EQ(log->questHolder.size(), 3u);

    log->UpdateQuestList();
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(log->questsToActivate, 3);
    EXPECT_TRUE(log->questHolder.empty());
}

// The sheet's "Quests" tab turns to the quest page and builds its rows; "Skills" turns back, and
// the next visit builds the rows anew from the quests as they are then. The counts go to the
// sheet's statistics.
TEST_F(QuestLog, TheQuestsTabBuildsThePageAfreshAtEachVisit) {
    log->AddQuestToLog(*well);
    log->AddQuestToLog(*gate);
    showQuestPage();
    Node& skills = find("_UICanvasGame/Sheet/Skills");
    EXPECT_FALSE(skills.activeSelf());
    EXPECT_TRUE(log->node().activeSelf());
    EXPECT_TRUE(find("_UICanvasGame/Sheet/QuestLogScroll").activeSelf());
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(shown(rows()[0]->questNameTxt), "Water for the Yard");
    EXPECT_EQ(shown(rows()[0]->questDescriptionTxt), "Draw water from the well.");
    EXPECT_EQ(sheetText("ActiveQuests"), "Active Quests: 2");
    EXPECT_EQ(sheetText("QuestsCompleted"), "Quests Completed: 0");

    tap(find("_UICanvasGame/Sheet/QuestLogTabs/SkillsTab"));
    EXPECT_TRUE(skills.activeSelf());
    EXPECT_FALSE(log->node().activeSelf());

    well->currentDescription = "Carry the bucket back.";
    gate->questDone = true;
    log->questsFinished = 1;
    state->trackQuest("TheWell");
    tap(find("_UICanvasGame/Sheet/QuestLogTabs/QuestsTab"));
    step();
    const auto built = rows();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_TRUE(built[0]->trackThisQuest);
    EXPECT_TRUE(tickShown(*built[0]));
    EXPECT_EQ(shown(built[0]->questDescriptionTxt), "Carry the bucket back.");
    EXPECT_EQ(sheetText("ActiveQuests"), "Active Quests: 2");
    EXPECT_EQ(sheetText("QuestsCompleted"), "Quests Completed: 1");
}

// Taps on the rows: the first tracks its quest, another row tracks its own instead, and the
// tracked row untracks; each tick follows on the next frame.
TEST_F(QuestLog, TappingRowsTracksAndUntracksTheirQuests) {
    log->AddQuestToLog(*well);
    log->AddQuestToLog(*gate);
    showQuestPage();
    const auto built = rows();
    ASSERT_EQ(built.size(), 2u);
    game::QuestLogSlot& wellRow = *built[0];
    game::QuestLogSlot& gateRow = *built[1];
    EXPECT_FALSE(tickShown(wellRow));

    tap(wellRow.node());
    EXPECT_EQ(state->trackedQuest(), "TheWell");
    step();
    EXPECT_TRUE(tickShown(wellRow));

    tap(gateRow.node());
    EXPECT_EQ(state->trackedQuest(), "TheGate");
    step();
    EXPECT_FALSE(tickShown(wellRow));
    EXPECT_TRUE(tickShown(gateRow));

    tap(gateRow.node());
    EXPECT_EQ(state->trackedQuest(), "");
    step();
    EXPECT_FALSE(gateRow.trackThisQuest);
    EXPECT_FALSE(tickShown(gateRow));
}

// On keys or a pad the rows are reached from the tabs and chosen with a confirm, as a tap.
TEST_F(QuestLog, KeysReachTheRowsAndAConfirmTracks) {
    log->AddQuestToLog(*well);
    log->AddQuestToLog(*gate);
    showQuestPage();
    auto& ui = *engine->service<engine::UiSystem>();
    ASSERT_EQ(ui.selected(), &find("_UICanvasGame/Sheet/QuestLogTabs/SkillsTab"));
    ui.keyPressed(engine::UiKey::Left);
    ui.keyPressed(engine::UiKey::Down);
    step();
    const auto built = rows();
    ASSERT_EQ(built.size(), 2u);
    std::string chosen;
    for (const game::QuestLogSlot* row : built) {
        if (row && &row->node() == ui.selected()) {
            chosen = row->questId;
        }
    }
    ASSERT_FALSE(chosen.empty()) << "the selection is on no row";
    ui.keyPressed(engine::UiKey::Submit);
    step();
    EXPECT_EQ(state->trackedQuest(), chosen);
}

// Only the primary button taps a row.
TEST_F(QuestLog, AnotherButtonDoesNotTrack) {
    log->AddQuestToLog(*well);
    showQuestPage();
    const auto* rect = rows().at(0)->node().getComponent<engine::RectTransform>();
    engine->service<engine::UiSystem>()->click(rect->screenRect().center(),
                                               engine::PointerEvent::Button::Right);
    step();
    EXPECT_EQ(state->trackedQuest(), "");
}

struct Bearing {
    std::string quest;
    float playerYaw;
    float bearing; // degrees, as the tracker's local yaw reads it
};

class QuestMarkerBearing : public QuestLog, public ::testing::WithParamInterface<Bearing> {};

// The arrow rolls against the bearing, so a target to the right turns its tip to the right; the
// world marker stands on the target.
TEST_P(QuestMarkerBearing, PointsAtTheTrackedQuestsTarget) {
    const Bearing& c = GetParam();
    // The player's look would turn the body back to where it has the view.
    Node& player = find("[Player]");
    player.getComponent<game::FirstPersonCameraLook>()->setEnabled(false);
    player.setLocalEulerAngles({0, c.playerYaw, 0});
    state->trackQuest(c.quest);
    step();

    const game::QuestBase* tracked = quest(c.quest);
    ASSERT_TRUE(tracked);
    const Node& target = gametest::must(tracked->currentQuestTarget.get());
    EXPECT_EQ(marker->questTarget.get(), &target);
    const float off = std::fmod(marker->questMarker - c.bearing + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(off, 0, 0.01) << marker->questMarker;
    const vec3 tip = marker->node().rotation() * vec3(0, 1, 0);
    const float rad = glm::radians(c.bearing);
    EXPECT_NEAR(tip.x, std::sin(rad), 1e-4);
    EXPECT_NEAR(tip.y, std::cos(rad), 1e-4);
    EXPECT_TRUE(marker->node().getComponent<engine::Image>()->enabled());
    const Node& world = gametest::must(marker->overworldMapQuestTrackerGo.get());
    EXPECT_TRUE(world.activeSelf());
    EXPECT_NEAR(glm::distance(world.position(), target.position()), 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestMarkerBearing,
                         ::testing::Values(Bearing{"TheWell", 0, 45}, Bearing{"TheGate", 0, 270},
                                           Bearing{"TheGate", -90, 0},
                                           Bearing{"TheWell", 90, 315}));

// With nothing to point at (no quest tracked, a quest without a target while none is held, an id
// with no quest) the arrow and the world marker hide; a quest that loses its target keeps the
// one held.
TEST_F(QuestLog, TheMarkerHidesWithNothingToPointAt) {
    const Node& world = gametest::must(marker->overworldMapQuestTrackerGo.get());
    const auto* arrow = marker->node().getComponent<engine::Image>();
    const auto hidden = [&] { return !arrow->enabled() && !world.activeSelf(); };
    EXPECT_TRUE(hidden());

    state->trackQuest("TheWell");
    step();
    ASSERT_FALSE(hidden());
    well->currentQuestTarget = nullptr;
    step();
    EXPECT_FALSE(hidden()) << "the target held is kept";

    state->trackQuest("");
    step();
    EXPECT_TRUE(hidden());
    state->trackQuest("TheWell");
    step();
    EXPECT_TRUE(hidden());

    state->trackQuest("TheGate");
    step();
    ASSERT_FALSE(hidden());
    state->trackQuest("NoSuchQuest");
    step();
    EXPECT_TRUE(hidden());
}

// Without a world marker the arrow does nothing at all.
TEST_F(QuestLog, WithoutAWorldMarkerTheArrowDoesNothing) {
    marker->overworldMapQuestTrackerGo = nullptr;
    auto* arrow = marker->node().getComponent<engine::Image>();
    arrow->setEnabled(true);
    state->trackQuest("TheWell");
    step();
    EXPECT_TRUE(arrow->enabled());
    EXPECT_EQ(marker->questTarget.get(), nullptr);
    EXPECT_EQ(marker->questMarker, 0);
}

} // namespace
