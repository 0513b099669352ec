#include "engine/content/ContentLoader.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/settings/Settings.h"
#include "game/app/GameEngine.h"
#include "game/core/StoredKeys.h"
#include "game/services/AchievementsGoogle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace engine;

const std::filesystem::path kContent = std::filesystem::path(NC_SOURCE_DIR) / "content";

// The arena's first fight as its timeline plays it, with the reporter made before the arena
// loads, as the boot scene makes it: the sentry's first blow taken on the shield is a step of
// the blocking achievement, in the store and in the platform's record on disk.
TEST(ArenaAchievements, TheFightsFirstBlockIsAStepInTheRecord) {
    testsupport::ScratchDir dir;
    const auto made =
        game::makeGameEngine({.engine = {.contentRoot = kContent,
                                         .dirs = {.data = dir.path() / "data"},
                                         .echoLog = false},
                              .inputScript = kContent / "input" / "arena-fight.jsonl"});
    Engine& engine = *made;
    std::vector<ContentError> errors;
    Node* prefab =
        ContentLoader(engine).loadTemplate(kContent / "prefabs/services/Achievements.json", errors);
    ASSERT_TRUE(prefab) << errors.front().text();
    engine.scene().instantiate(*prefab).setName(prefab->name());
    ASSERT_TRUE(engine.scenes().loadBuildList());
    ASSERT_TRUE(engine.scenes().loadNow("arena").empty());

    const auto& platform = static_cast<const LocalGameServices&>(*engine.service<GameServices>());
    int blocks = 0;
    for (int frame = 0; frame < 640 && blocks == 0; ++frame) {
        engine.step(1.0f / 60);
        blocks = engine.settings().getInt(game::keys::kAchievement04);
    }
    Node* kept = engine.scene().find("Achievements");
    ASSERT_TRUE(kept && kept->getComponent<game::AchievementsGoogle>());
    EXPECT_TRUE(kept->getComponent<game::AchievementsGoogle>()->isConnectedToGooglePlayServices);
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(platform.steps("achievement_blocking_like_a_pro"), 1);

    const auto record = JsonReader::readFile(dir.path() / "data" / "achievements.json", errors);
    ASSERT_TRUE(record) << errors.front().text();
    EXPECT_EQ((*record)["achievements"]["achievement_blocking_like_a_pro"]["steps"], 1);
}

} // namespace
