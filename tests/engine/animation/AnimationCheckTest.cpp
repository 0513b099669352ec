/*
 * Tests the faults reported for animation controller files without playing them. Each test writes
 * JSON into the scratch content folder, runs a checker on it and compares the full message texts,
 * in order. One test calls the animation checker directly with the engine's registry; the other
 * goes through the general content checker and compares the two results.
 */
#include "tests/engine/animation/AnimationFixture.h"

#include "engine/animation/AnimationCheck.h"
#include "engine/check/ContentCheck.h"

namespace animationtest {
namespace {

// Turns checker results into plain strings, so that a failed comparison prints whole messages.
// fileName builds the same joined path that the messages start with.
struct AnimationCheckTest : AnimationFixture {
    Lines check(const std::string& relative) {
        Lines out;
        for (const ContentError& e :
             checkAnimationFile(engine->registry(), content.root() / relative)) {
            out.push_back(e.text());
        }
        return out;
    }
    std::string fileName(const std::string& relative) const {
        return (content.root() / relative).string();
    }
};

TEST_F(AnimationCheckTest, EventsMustReachAnOperationThatTakesTheirArgument) {
    // Step takes no argument, yet its event carries a float and is still accepted.
    write("animations/good.json", R"({"entry": "Swing", "states": {"Swing": {"length": 1,
        "events": [{"time": 0.2, "operation": "Hit", "int": 1},
                   {"time": 0.3, "operation": "Step", "float": 2},
                   {"time": 0.4, "operation": "Say", "string": "x"}]}}})");
    EXPECT_EQ(check("animations/good.json"), Lines{});

    // One fault per event: an unknown name, a string for an int and an int for a string. The type
    // named in brackets is the registered one that has the operation.
    write("animations/events.json", R"({"entry": "Swing", "states": {"Swing": {"length": 1,
        "events": [{"time": 0.2, "operation": "Hiit", "int": 1},
                   {"time": 0.3, "operation": "Hit", "string": "hard"},
                   {"time": 0.4, "operation": "Say", "int": 2}]}}})");
    const std::string events = fileName("animations/events.json");
    EXPECT_EQ(check("animations/events.json"),
              (Lines{events + ": /states/Swing/events/0/operation: no component type has an "
                              "operation \"Hiit\"",
                     events + ": /states/Swing/events/1/operation: operation \"Hit\" takes int "
                              "(EventLog); the event passes string",
                     events + ": /states/Swing/events/2/operation: operation \"Say\" takes "
                              "string (EventLog); the event passes int"}));

    // A file that is not a controller at all stops at its first faults.
    write("animations/scene.json", R"({"nodes": []})");
    const std::string scene = fileName("animations/scene.json");
    EXPECT_EQ(check("animations/scene.json"),
              (Lines{scene + ": /nodes: unknown key \"nodes\"; a controller has parameters, "
                             "entry, states and fromAnyState",
                     scene + ": missing \"states\"; a controller needs at least one state",
                     scene + ": missing \"entry\""}));
}

TEST_F(AnimationCheckTest, TheContentCheckerTakesEveryFileUnderAnimationsForAController) {
    write("animations/door.json",
          R"({"entry": "Shut", "states": {"Shut": {"length": 1, "events": [
              {"time": 0.5, "operation": "Creak"}]}}})");
    // Named and filled like a scene and put in a subfolder, so that its place under animations/
    // alone marks it as a controller.
    write("animations/old/scene.json", R"({"nodes": []})");
    const auto checked = [&](const std::string& relative) {
        Lines out;
        for (const ContentError& e : checkContentFile(*engine, content.root() / relative)) {
            out.push_back(e.text());
        }
        return out;
    };
    EXPECT_EQ(checked("animations/door.json"),
              Lines{fileName("animations/door.json") +
                    ": /states/Shut/events/0/operation: no component type has an operation "
                    "\"Creak\""});
    EXPECT_EQ(checked("animations/old/scene.json"), check("animations/old/scene.json"));
    // Guards the comparison above, which two empty lists would also pass. The three are the
    // unknown key and the missing states and entry.
    EXPECT_EQ(checked("animations/old/scene.json").size(), 3u);
}

} // namespace
} // namespace animationtest
