/*
 * Checks how the game's engine is put together from its options: which services it holds and in
 * which phase, what is absent when an option is off, and how unreadable content is refused. The
 * first two tests build from the shipped content and look at the engine without stepping a frame.
 * The last builds from a scratch folder holding one broken file and expects GameEngineError
 * instead of an engine.
 */
#include "game/app/GameEngine.h"

#include "engine/animation/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Localization.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
using game::GameEngineOptions;

// Returned by value, so a test can switch parts off in its own copy before making the engine.
GameEngineOptions shippedContent() {
    GameEngineOptions options;
    options.engine =
        EngineOptions{.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false};
    return options;
}

// Compares addresses, so it is this very service that must be in the phase, not another of its
// type. A null service gives false, which makes a missing one fail the test as a misplaced one
// does.
bool inPhase(const Engine& engine, Phase phase, const EngineService* service) {
    const auto& slot = engine.services(phase);
    return service &&
           std::any_of(slot.begin(), slot.end(), [&](const auto& s) { return s.get() == service; });
}

// The headless game: every service the game uses, each in the phase the frame runs it in, and
// nothing in the drawing phase until a window is added.
TEST(GameEngine, HasEveryServiceInItsPhase) {
    const auto made = game::makeGameEngine(shippedContent());
    const Engine& e = *made;
    // Each entry is checked by membership alone, so services can share a phase, as Screen and
    // UiSystem do, and their order within it does not matter here.
    const std::vector<std::pair<Phase, const EngineService*>> expected = {
        {Phase::Input, e.service<Input>()},           {Phase::Ui, e.service<Screen>()},
        {Phase::Ui, e.service<UiSystem>()},           {Phase::Physics, e.service<PhysicsWorld>()},
        {Phase::Navigation, e.service<Navigation>()}, {Phase::Animation, e.service<Animation>()},
        {Phase::Audio, e.service<Audio>()},           {Phase::Platform, e.service<Application>()},
        {Phase::Platform, e.service<GameServices>()}, {Phase::Platform, e.service<Adverts>()},
        {Phase::Platform, e.service<Localization>()},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(inPhase(e, expected[i].first, expected[i].second)) << "entry " << i;
    }
    EXPECT_TRUE(e.services(Phase::Drawing).empty());
    // Making the engine from the shipped content must log nothing above information; a failure
    // prints the offending line.
    for (const LogLine& line : e.log().captured()) {
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
}

// What the options leave out is not there, and a component that needs it says so as it wakes.
TEST(GameEngine, LeavesOutWhatTheOptionsSay) {
    GameEngineOptions options = shippedContent();
    options.physics = false;
    options.navigation = false;
    options.sound = false;
    const auto made = game::makeGameEngine(options);
    Engine& e = *made;
    EXPECT_EQ(e.service<PhysicsWorld>(), nullptr);
    EXPECT_EQ(e.service<Navigation>(), nullptr);
    EXPECT_EQ(e.service<Audio>(), nullptr);
    // The phases themselves remain and can be asked for; they just hold no services.
    for (Phase phase : {Phase::Physics, Phase::Navigation, Phase::Audio}) {
        EXPECT_TRUE(e.services(phase).empty());
    }
    EXPECT_NE(e.service<Input>(), nullptr);

    // No frame is stepped before the log is read, so the message has to come while the component
    // is being added.
    e.scene().createNode("Guard").addComponent<NavAgent>();
    EXPECT_TRUE(e.log().hasLine(
        "NavAgent on Guard needs the navigation service, which this engine was built without"));
}

// Content the engine is made from that cannot be read stops it, naming what and where.
TEST(GameEngine, RefusesBrokenBindingsOrConfiguration) {
    struct Case {
        const char* file;
        const char* heading;
    };
    for (const Case& c :
         {Case{"input/bindings.json", "The input cannot be set up:"},
          Case{"config/platform.json", "The game's configuration cannot be read:"}}) {
        testsupport::ScratchDir dir;
        std::filesystem::create_directories((dir.path() / c.file).parent_path());
        // A lone opening brace is cut-off JSON, so the file exists but cannot be parsed. The
        // stream is a temporary and closes here, before the engine reads the file.
        std::ofstream(dir.path() / c.file) << "{";
        GameEngineOptions options;
        options.engine = EngineOptions{.contentRoot = dir.path(), .echoLog = false};
        // Bindings are asked for only in the case that breaks them. The scratch folder of the
        // other case has no bindings file, and its error must be about the configuration.
        options.bindings = std::string(c.file) == "input/bindings.json";
        try {
            game::makeGameEngine(options);
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const game::GameEngineError& e) {
            EXPECT_EQ(e.heading(), c.heading);
            // Has to stop the test when the list is empty, since front() on an empty list is
            // undefined.
            ASSERT_FALSE(e.errors().empty());
            EXPECT_NE(e.errors().front().text().find(c.file), std::string::npos)
                << e.errors().front().text();
        }
    }
}

} // namespace
