#include "game/core/Level.h"
#include "engine/core/LookupRecorder.h"
#include "tests/game/core/CoreFixture.h"

#include <algorithm>

namespace coretest {
namespace {

using LevelTest = CoreFixture;

// Every component reaches the same level, and through it the level's one player, canvas, game
// manager and HUD parts.
TEST_F(LevelTest, ComponentsShareOneLevelAndItsRoles) {
    build();
    step();
    Level* level = Level::of(*stats);
    ASSERT_TRUE(level);
    EXPECT_EQ(Level::of(*sheet), level);
    EXPECT_EQ(level->player(), player);
    EXPECT_EQ(level->canvas(), canvas);
    EXPECT_EQ(level->gameManager(), manager);
    EXPECT_EQ(level->uiManager(), canvas->getComponent<UIManager>());
    EXPECT_EQ(level->onPlayer<PlayerStats>(), stats);
    EXPECT_EQ(level->hud(HudPart::HealthBar), &healthBar->node());
    EXPECT_EQ(level->hud(HudPart::FireMarker), redMarkers[0]);
    EXPECT_EQ(level->role(LevelRole::Achievements), &achievements->node());
    EXPECT_EQ(level->role(LevelRole::TpCamera), &blurTp->node());
}

// A role the level lacks is empty, and found once a node of that name comes; one whose node
// is destroyed is found again in its replacement rather than kept as a dangling answer.
TEST_F(LevelTest, MissingAndReplacedRolesAreLookedUpAgain) {
    build();
    step();
    Level& level = *Level::of(*stats);
    EXPECT_EQ(level.role(LevelRole::MainCamera), nullptr);
    Node& camera = scene().createNode("Main Camera");
    camera.setTag("MainCamera");
    EXPECT_EQ(level.role(LevelRole::MainCamera), &camera);

    EXPECT_EQ(level.canvas(), canvas);
    canvas->destroy();
    step();
    EXPECT_EQ(level.canvas(), nullptr);
    Node& another = scene().createNode("_UICanvasGame");
    EXPECT_EQ(level.canvas(), &another);
}

// A role the level lacks is not looked for again while the scene's nodes stay as they were,
// however often it is asked for; whatever could make it appear (a node added, renamed, moved
// below the level, a tagged node turned on) has it found on the next ask.
TEST_F(LevelTest, AMissIsRememberedUntilTheNodesChange) {
    build();
    step();
    Level& level = *Level::of(*stats);
    LookupRecorder recorder;
    scene().recordLookups(&recorder);
    const auto asked = [&](std::string_view path) {
        return std::count_if(recorder.lookups().begin(), recorder.lookups().end(),
                             [&](const LookupRecorder::Lookup& l) { return l.path == path; });
    };
    const std::string editorCamera = Level::slot(LevelRole::EditorCamera).path;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(level.role(LevelRole::EditorCamera), nullptr);
        EXPECT_EQ(level.role(LevelRole::MainCamera), nullptr);
    }
    EXPECT_EQ(asked(editorCamera), 1);
    EXPECT_EQ(asked("MainCamera"), 1);

    Node& camera = scene().createNode("Free Camera");
    EXPECT_EQ(level.role(LevelRole::EditorCamera), nullptr);
    EXPECT_EQ(asked(editorCamera), 2);
    camera.setName(editorCamera);
    EXPECT_EQ(level.role(LevelRole::EditorCamera), &camera);

    Node& main = scene().createNode("Main Camera");
    main.setActive(false);
    main.setTag("MainCamera");
    EXPECT_EQ(level.role(LevelRole::MainCamera), nullptr);
    main.setActive(true);
    EXPECT_EQ(level.role(LevelRole::MainCamera), &main);

    // A music player made elsewhere and then moved below the level.
    EXPECT_EQ(level.musicPlayer(), nullptr);
    Node& music = scene().createNode(Level::slot(LevelRole::MusicPlayer).path);
    EXPECT_EQ(level.musicPlayer(), nullptr);
    music.setParent(&manager->node());
    EXPECT_EQ(level.musicPlayer(), &music);
    scene().recordLookups(nullptr);
}

// Outside a level (a menu, a lone widget) there is no level to ask, and the level's own node
// going away takes it with it.
TEST_F(LevelTest, ASceneWithoutALevelHasNone) {
    EXPECT_EQ(Level::in(scene()), nullptr);
    build();
    step();
    ASSERT_TRUE(Level::in(scene()));
    manager->node().destroy();
    step();
    EXPECT_EQ(Level::in(scene()), nullptr);
}

} // namespace
} // namespace coretest
