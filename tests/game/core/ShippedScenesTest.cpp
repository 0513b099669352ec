#include "engine/check/ContentCheck.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace coretest {
namespace {

// Every scene the game ships is read as the game would and holds what its components look up
// (the player's camera, the HUD's nodes, the animators' parameters), before anyone plays it.
TEST(ShippedScenesTest, ScenesOfTheBuildMeetTheirComponentsNeeds) {
    const std::filesystem::path content = std::filesystem::path(NC_SOURCE_DIR) / "content";
    engine::Engine scratch(engine::EngineOptions{.contentRoot = content, .echoLog = false});
    game::registerGameComponents(scratch.registry());

    std::vector<engine::ContentError> errors;
    const std::optional<engine::Json> build =
        engine::JsonReader::readFile(content / "build.json", errors);
    ASSERT_TRUE(build && build->contains("scenes"));
    ASSERT_FALSE((*build)["scenes"].empty());
    for (const engine::Json& name : (*build)["scenes"]) {
        const std::string scene = "scenes/" + name.get<std::string>() + ".json";
        std::string faults;
        for (const engine::ContentError& e : engine::checkContentFile(scratch, content / scene)) {
            faults += e.text() + "\n";
        }
        EXPECT_EQ(faults, "") << scene;
    }
}

} // namespace
} // namespace coretest
