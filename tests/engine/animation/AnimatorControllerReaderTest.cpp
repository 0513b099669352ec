/*
 * Tests reading animation controllers from JSON, both straight through AnimatorControllerReader
 * and through animators that are given a path. A refused file gives a null controller and a list
 * of its faults, and an animator pointed at it stays without a state instead of failing. An
 * accepted file is shared between the animators that name it.
 */
#include "tests/engine/animation/AnimationFixture.h"

#include "engine/animation/AnimatorControllerReader.h"

namespace animationtest {
namespace {

// One refused controller: its JSON and the faults expected from it, in the order of reporting.
struct Broken {
    const char* json;
    Lines faults; // after "<file>: "
};

TEST_F(AnimationFixture, ABrokenControllerIsRefusedWithItsPathPointerAndFault) {
    // A case may expect several faults from one reading: lengths of -1 and 0 in two states give
    // two lines. Pointers escape key names in the JSON Pointer way, where ~ becomes ~0 and /
    // becomes ~1, so state a/b~c appears as a~1b~0c. Limits are tested from outside: an event at
    // 1.5 s in a 1 s clip, an alpha of 1.5, and a second key at 0.5 s, since key times must
    // strictly increase.
    const Broken cases[] = {
        {R"({"entry": "Idle", "states": {"Idle": {"length": 1, "transitions": [
            {"to": "Walkk", "exitTime": 1}]}}})",
         {"/states/Idle/transitions/0/to: unknown state \"Walkk\""}},
        {R"({"parameters": {"walking": {"type": "bool"}}, "entry": "Idle", "states": {
            "Idle": {"length": 1, "transitions": [{"to": "Idle", "conditions": [
                {"parameter": "walkin", "is": true}]}]}}})",
         {"/states/Idle/transitions/0/conditions/0/parameter: unknown parameter \"walkin\""}},
        {R"({"entry": "Idle", "states": {"Idle": {"length": -1}, "Walk": {"length": 0}}})",
         {"/states/Idle/length: the length must be above 0 seconds, got -1",
          "/states/Walk/length: the length must be above 0 seconds, got 0"}},
        {R"({"entry": "Idle", "states": {"Idle": {"length": 1, "events": [
            {"time": 1.5, "operation": "Step"}, {"time": -0.1, "operation": "Step"}]}}})",
         {"/states/Idle/events/0/time: event at 1.5 s is outside the clip (0 to 1 s)",
          "/states/Idle/events/1/time: event at -0.1 s is outside the clip (0 to 1 s)"}},
        {R"({"entry": "Nowhere", "states": {"Idle": {"length": 1}}})",
         {"/entry: unknown state \"Nowhere\""}},
        {R"({"states": {"a/b~c": {"lenght": 1}}})",
         {"/states/a~1b~0c/lenght: unknown key \"lenght\"; a state has length, loop, speed, "
          "speedParameter, events, tracks and transitions",
          "/states/a~1b~0c: missing \"length\" (seconds of the state's clip)",
          ": missing \"entry\""}},
        {R"({"parameters": {"walking": {"type": "bool"}, "level": {"type": "int"},
                            "attack": {"type": "trigger", "default": true},
                            "odd": {"type": "string"}},
             "entry": "Idle", "states": {"Idle": {"length": 1, "transitions": [
                {"to": "Idle", "conditions": [{"parameter": "walking", "greater": 1}]},
                {"to": "Idle", "conditions": [{"parameter": "level", "equals": 1.5}]},
                {"to": "Idle", "conditions": []},
                {"to": "Idle", "exitTime": 1, "toSelf": true}]}}})",
         {"/parameters/attack/default: a trigger has no default; it starts unset",
          "/parameters/odd/type: unknown parameter type \"string\"; a parameter is a bool, "
          "float, int or trigger",
          "/states/Idle/transitions/0/conditions/0: bool \"walking\" is tested with \"is\": "
          "true or false",
          "/states/Idle/transitions/1/conditions/0/equals: expected an integer, got a number",
          "/states/Idle/transitions/2: a transition needs conditions or an exit time",
          "/states/Idle/transitions/3/toSelf: unknown key \"toSelf\"; a transition has to, "
          "conditions, exitTime, duration and offset"}},
        {R"({"entry": "Idle", "states": {"Idle": {"length": 1, "tracks": [
            {"property": "alpha", "keys": [{"time": 0, "value": 1.5}]},
            {"target": "Hinge", "property": "rotation",
             "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 9, 0]}]},
            {"target": "Hinge", "property": "colour", "keys": []},
            {"target": "Hinge", "property": "rotation", "keys": [{"time": 0, "value": [0, 0]}]}
        ]}}})",
         {"/states/Idle/tracks/0/keys/0/value: an alpha is 0 to 1, got 1.5",
          "/states/Idle/tracks/1/keys/1/time: key times must increase: 0.5 s after 0.5 s",
          "/states/Idle/tracks/2/property: unknown track property \"colour\"; a track drives "
          "position, rotation, scale, spriteFrame or alpha",
          "/states/Idle/tracks/3: a second rotation track for \"Hinge\" in this state"}},
        {R"([1, 2])",
         {": an animation controller is an object {\"parameters\", \"entry\", \"states\", ...}, "
          "got a list"}},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.json);
        // The same file is overwritten for each case, and the error list starts empty each time.
        const std::filesystem::path file = write("animations/broken.json", c.json);
        std::vector<ContentError> errors;
        EXPECT_EQ(AnimatorControllerReader::readFile(file, errors), nullptr);
        Lines expected;
        for (const std::string& fault : c.faults) {
            // A fault at the root has no pointer and its text begins with the colon, so it follows
            // the path directly, as in broken.json: missing "entry". The others need the
            // separator, as in broken.json: /entry: unknown state. Calling front() requires that
            // no listed fault is empty.
            expected.push_back(file.string() + (fault.front() == ':' ? "" : ": ") + fault);
        }
        Lines actual;
        for (const ContentError& e : errors) {
            actual.push_back(e.text());
        }
        // Compared as whole lists, so an extra, absent or reordered fault fails the case.
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(AnimationFixture, ARefusedControllerIsLoggedOnceAndItsAnimatorsStandStill) {
    write("animations/broken.json", R"({"entry": "Idle", "states": {"Idle": {"length": -2}}})");
    const std::string file = (content.root() / "animations/broken.json").string();
    // Two animators are given the same bad path, so the single log line counted below shows that
    // the refusal is not repeated for the second animator or in later frames.
    for (const char* name : {"Knight", "Squire"}) {
        Node& node = scene().createNode(name);
        node.addComponent<Animator>().setController({"animations/broken.json"});
    }
    Animator& knight = *scene().find("Knight")->getComponent<Animator>();
    step(3);
    EXPECT_EQ(log().countLines("Animation controller refused: " + file +
                               ": /states/Idle/length: the length must be above 0 seconds, got -2"),
              1);
    EXPECT_EQ(knight.controllerData(), nullptr);
    EXPECT_EQ(knight.currentStateName(), "");
    // Setting a parameter without a loaded controller is logged, not fatal, and the line names the
    // controller path as it was set.
    knight.setBool("walking", true);
    EXPECT_TRUE(log().hasLine("Animator on Knight: no parameter \"walking\" (its controller "
                              "animations/broken.json is not loaded)"));

    // A path out of the content folder is refused before anything is opened.
    Animator& stray = scene().createNode("Stray").addComponent<Animator>();
    stray.setController({"../secrets.json"});
    EXPECT_EQ(stray.controllerData(), nullptr);
    // The message carries the path as given, not joined to the content root, unlike the refusal
    // above.
    EXPECT_EQ(log().countLines("Animation controller refused: ../secrets.json: animation "
                               "controller path \"../secrets.json\" has a \"..\" segment; paths "
                               "stay inside the content folder"),
              1);
}

TEST_F(AnimationFixture, AGoodControllerIsReadOnceAndShared) {
    constexpr std::string_view door = R"({"entry": "Closed", "states": {"Closed": {"length": 1}}})";
    Animator& front = animate(door, "Front");
    // Both calls use animate's default file, so Back writes the same text to the same path again.
    Animator& back = animate(door, "Back");
    // Needed before the comparison below, since two null pointers would be equal too.
    ASSERT_NE(front.controllerData(), nullptr);
    EXPECT_EQ(front.controllerData(), back.controllerData());
    EXPECT_EQ(front.currentStateName(), "Closed");
}

} // namespace
} // namespace animationtest
