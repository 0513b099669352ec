/*
 * Plays short timelines of bot lines in the shipped chapter and checks what they do to the camera,
 * the fire button, the joystick and the left mouse button. Each test hands JSON lines to play(),
 * which writes them to a scratch file, builds an engine that reads it and loads the scene. The
 * other helpers go through that engine, so play() has to come first. The first step() after it is
 * the timeline's frame 1, which is how the frame numbers in the tests line up with the lines they
 * play.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdverts.h"
#include "game/app/GameEngine.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The courtyard played from a timeline of bot lines: the player at the gate's far end, the
// guard ahead and to the right, and a mark beside it that the tests move about (the guard
// walks where its agent takes it).
struct BotStepsTest : ::testing::Test {
    testsupport::ScratchDir dir;
    // Null until play() makes it, and replaced by each later play(), so references to nodes or
    // services do not outlive the next call. Declared after the scratch folder, it is destroyed
    // before the folder is.
    std::unique_ptr<Engine> engine;

    // The temporary stream closes at the end of its statement, so the timeline is fully on disk
    // before the engine is made from it. A timeline that is refused throws GameEngineError out of
    // here, before any scene is loaded.
    void play(const std::string& timeline) {
        const std::filesystem::path file = dir.path() / "bot.jsonl";
        std::ofstream(file) << timeline;
        game::GameEngineOptions options;
        options.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false};
        options.inputScript = file;
        engine = game::makeGameEngine(options);
        ASSERT_TRUE(engine->scenes().loadBuildList());
        ASSERT_TRUE(engine->scenes().loadNow("chapter1").empty());
        engine->scene().createNode("Mark").setPosition(node("[Enemies]/Guard").position());
    }
    // The path must name a node of the loaded scene, as the result of the search is dereferenced
    // unchecked.
    Node& node(const char* path) { return *engine->scene().find(path); }
    // Degrees between where the player's camera looks and the direction to `point`.
    float offAim(vec3 point) {
        const Node& camera = *game::Level::in(engine->scene())->role(game::LevelRole::FpCamera);
        const vec3 to = glm::normalize(point - camera.position());
        // Both vectors have length one, so their dot product is the cosine of the angle. Rounding
        // can carry it slightly past 1, where acos gives NaN; the clamp prevents that.
        return glm::degrees(std::acos(std::clamp(glm::dot(to, camera.forward()), -1.0f, 1.0f)));
    }
    bool firing() { return engine->service<Input>()->getButton("fireBtn"); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(1.0f / 60);
        }
    }
    // Lines of the bot's that are more than information.
    int botWarnings() const {
        int n = 0;
        for (const auto& line : engine->log().captured()) {
            n += line.level != LogLevel::Info && line.text.find("bot:") != std::string::npos;
        }
        return n;
    }
};

TEST_F(BotStepsTest, TheViewTurnsToANodeAndStaysOnItAsItMovesUntilLetGo) {
    // The turn begins on frame 2 and the null on frame 9 lets go. The height of 1.5 is the same
    // offset as `chest` below, so the angle is measured to the point the bot aims at.
    play("{\"frame\": 2, \"control\": \"bot:face\", \"value\": {\"node\": \"Mark\", "
         "\"height\": 1.5}}\n"
         "{\"frame\": 9, \"control\": \"bot:face\", \"value\": null}\n");
    Node& guard = node("Mark");
    const vec3 chest{0, 1.5f, 0};
    step();
    // Frame 1 comes before the bot's line, so the view is still well off; the small angle one
    // frame later is then the bot's doing.
    EXPECT_GT(offAim(guard.position() + chest), 5);
    step();
    EXPECT_LT(offAim(guard.position() + chest), 0.5f);
    // Behind the player and above, then low at its left: one frame each to turn the view there.
    const vec3 player = node("[Player]").position();
    for (const vec3 at : {player + vec3(1, 2, -3), player + vec3(-4, -1, 0.5f)}) {
        guard.setPosition(at);
        step();
        step();
        EXPECT_LT(offAim(at + chest), 0.5f) << at.x;
    }
    // Six frames have run by now, two above and two for each position, so these are frames 7 to 12
    // and pass the release on frame 9. The mark then jumps from the player's left to straight
    // along z, where a view that still followed would end within half a degree.
    step(6);
    guard.setPosition(player + vec3(0, 0, 5));
    step(3);
    EXPECT_GT(offAim(guard.position() + chest), 30) << "the view stays once let go";
    EXPECT_EQ(botWarnings(), 0);
}

TEST_F(BotStepsTest, TheAttackIsClickedWhileTheNodeIsInReachAndNotAgainUntilTheStrikeIsDone) {
    play("{\"frame\": 2, \"control\": \"bot:strike\", \"value\": {\"node\": \"Mark\", "
         "\"reach\": 3, \"near\": 1}}\n");
    Node& guard = node("Mark");
    const vec3 player = node("[Player]").position();
    std::string clicks;
    for (int frame = 1; frame <= 100; ++frame) {
        // Out of reach, too near, then in reach from frame 20 on.
        guard.setPosition(player + vec3(0, 0, frame < 10 ? 3.5f : frame < 20 ? 0.5f : 2.5f));
        step();
        clicks += firing() ? 'x' : '.';
    }
    // One click holds the button for 3 frames, and the next starts 40 frames after it did. Presses
    // therefore fall on frames 20 to 22, 60 to 62 and 100, and the expected string is 19 + 40 + 40
    // + 1 = 100 characters long.
    const std::string click = "xxx" + std::string(37, '.');
    EXPECT_EQ(clicks, std::string(19, '.') + click + click + "x");
}

TEST_F(BotStepsTest, TheWalkGoesOnWhileTheNodeIsNearAndStopsWhenItIsGone) {
    play("{\"frame\": 2, \"control\": \"bot:approach\", \"value\": {\"node\": "
         "\"[Enemies]/Guard\", \"within\": 20}}\n");
    const Input& input = *engine->service<Input>();
    step(3);
    EXPECT_TRUE(input.joystick("Joystick").isActive);
    EXPECT_GT(input.joystick("Joystick").vertical, 0.9f);
    // An inactive node counts as gone: the stick is let go on the next frame, and no warning is
    // logged.
    node("[Enemies]/Guard").setActive(false);
    step();
    EXPECT_FALSE(input.joystick("Joystick").isActive);
    EXPECT_EQ(botWarnings(), 0);
}

TEST_F(BotStepsTest, AWidgetIsClickedOnceWhenItShows) {
    play("{\"frame\": 2, \"control\": \"bot:click\", \"value\": "
         "\"_UICanvasGame/PreDeathWindow/Watch75\"}\n");
    step(5);
    const Input& input = *engine->service<Input>();
    EXPECT_FALSE(input.getMouseButton(MouseButton::Left)) << "nothing to click while it is hidden";
    auto* found = node("[Player]").getComponent<game::PlayerStats>();
    ASSERT_NE(found, nullptr);
    game::PlayerStats& stats = *found;
    stats.currentHealth = 0;
    // The window opens with its first option, and the very next sampling presses on it.
    step();
    ASSERT_TRUE(node("_UICanvasGame/PreDeathWindow/Watch75").activeInHierarchy());
    step();
    EXPECT_TRUE(input.getMouseButton(MouseButton::Left));
    step();
    EXPECT_FALSE(input.getMouseButton(MouseButton::Left));
    // The option's video plays; watched to the end it brings the player back.
    step();
    // The service is looked up by its interface, while the overlay belongs to the local
    // implementation, hence the cast.
    const auto* adverts = dynamic_cast<const LocalAdverts*>(engine->service<Adverts>());
    ASSERT_NE(adverts, nullptr);
    EXPECT_TRUE(adverts->overlay().has_value());
    // Ends as soon as the window closes; the limit of 1200 frames, 20 seconds at 60 a second,
    // keeps a video that never ends from hanging the test.
    for (int i = 0; i < 1200 && node("_UICanvasGame/PreDeathWindow").activeSelf(); ++i) {
        step();
    }
    EXPECT_FALSE(node("_UICanvasGame/PreDeathWindow").activeSelf());
    EXPECT_EQ(stats.currentHealth, stats.maxHealth * 75 / 100);
    step(60);
    stats.currentHealth = 0;
    step(3);
    EXPECT_TRUE(node("_UICanvasGame/PreDeathWindow").activeSelf()) << "clicked once only";
}

TEST_F(BotStepsTest, ABadValueOrAMissingNodeIsToldWithTheLine) {
    struct Case {
        // Raw JSON, pasted unquoted into the line, so a string value carries its own quotes.
        const char* value;
        const char* fault;
    };
    for (const Case& c : std::vector<Case>{
             {"3", "/value: expected a node's name or path, or {\"node\": PATH, \"within\": N, "
                   "\"height\": N}, "
                   "got an integer"},
             {"\"\"", "/value: the node's name is empty"},
             {"{\"node\": \"[Enemies]/Guard\", \"hieght\": 1}", "/value: unknown key \"hieght\""},
             {"{\"node\": \"[Enemies]/Guard\", \"height\": \"tall\"}",
              "/value: /height: expected a number, got \"tall\""},
         }) {
        SCOPED_TRACE(c.value);
        const std::string line =
            std::string("{\"frame\": 1, \"control\": \"bot:face\", \"value\": ") + c.value + "}\n";
        try {
            play(line);
            ADD_FAILURE() << "taken";
        } catch (const game::GameEngineError& e) {
            ASSERT_EQ(e.errors().size(), 1u);
            const std::string text = e.errors()[0].text();
            // The 1 is the line in the timeline file. Only part of the text is matched because the
            // scratch folder's path comes before the file name.
            EXPECT_NE(text.find("bot.jsonl:1: " + std::string(c.fault)), std::string::npos) << text;
        }
    }
    // These lines are well formed, so the engine is made; a missing node is found only when its
    // frame runs. Both are due on frame 1, so one step brings both messages, each with its own
    // line number.
    play("{\"frame\": 1, \"control\": \"bot:face\", \"value\": \"[Enemies]/Gaurd\"}\n"
         "{\"frame\": 1, \"control\": \"bot:click\", \"value\": \"_UICanvasGame/Nowhere\"}\n");
    step();
    const std::string file = (dir.path() / "bot.jsonl").string();
    EXPECT_TRUE(engine->log().hasLine(file + ":1: bot:face \"[Enemies]/Gaurd\": no such node in "
                                             "play in the scene; the step ends"));
    EXPECT_TRUE(engine->log().hasLine(file + ":2: bot:click \"_UICanvasGame/Nowhere\": no such "
                                             "node in the scene; the step ends"));
}

} // namespace
