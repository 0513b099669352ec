/*
 * Feeds binding files to the input service and checks how it reports broken ones, what stays bound
 * after a refusal, and what holds when there is no file. Tests write JSON into a scratch folder
 * and load it, or bind text directly through the fixture. Bindings are then observed by sending
 * device events and stepping the engine, as a button reads as held only after a step.
 */
#include "InputFixture.h"

#include "tests/support/ScratchDir.h"

#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct InputBindingsTest : inputtest::InputFixture, ::testing::Test {
    testsupport::ScratchDir dir;

    std::filesystem::path write(const std::string& text) {
        const std::filesystem::path file = dir.path() / "bindings.json";
        // The stream is a temporary, so it is closed and its text written out at the end of this
        // statement, before a caller loads the file. Each write replaces the one before.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }
};

TEST_F(InputBindingsTest, ABrokenFileIsRefusedWithItsPathPointerAndFault) {
    struct Case {
        const char* json;
        const char* pointer;
        const char* fault; // a part of the fault's text
    };
    // Pointers are JSON Pointers: an empty one is the whole document, list items count from 0, and
    // a slash inside a key is written ~1, so "Back/Close" becomes Back~1Close. For a key that is
    // unknown or repeated, the pointer names that key and not its parent.
    const std::vector<Case> cases = {
        {R"([])", "", "expected an object, got a list"},
        {R"({"buttons": {"Fire": ["key:E"]}, "button": {}})", "/button", "unknown key \"button\""},
        {R"({"buttons": {"Fire": ["key:Enterr"]}})", "/buttons/Fire/0",
         "no key is named \"Enterr\""},
        {R"({"buttons": {"Back/Close": ["mouse:left", "mouse:side"]}})", "/buttons/Back~1Close/1",
         "the mouse has no control \"side\""},
        {R"({"buttons": {"Fire": ["pad:20"]}})", "/buttons/Fire/0",
         "the controller has no control \"20\""},
        {R"({"buttons": {"Fire": "key:E"}})", "/buttons/Fire",
         "expected a list of source names, got a string"},
        {R"({"buttons": {"Fire": [7]}})", "/buttons/Fire/0", "got an integer"},
        {R"({"buttons": {"Fire": ["E"]}})", "/buttons/Fire/0",
         "expected \"key:NAME\", \"mouse:CONTROL\" or \"pad:CONTROL\""},
        {R"({"axes": {"Vertical": {"positive": ["key:W"], "up": ["key:W"]}}})", "/axes/Vertical/up",
         "unknown key \"up\""},
        {R"({"axes": {"Mouse X": {"analog": [{"scale": 2}]}}})", "/axes/Mouse X/analog/0",
         "needs \"source\""},
        {R"({"axes": {"Mouse X": {"analog": [{"source": "mouse:motionX", "perSecond": 1}]}}})",
         "/axes/Mouse X/analog/0/perSecond", "expected a bool"},
        {R"({"axes": {"H": {"sensitivity": 0}}})", "/axes/H/sensitivity", "out of range"},
        {R"({"deadZone": 1})", "/deadZone", "out of range: expected [0, 1)"},
        {R"({"joysticks": {"Joystick": {"horizontal": {}, "depth": {}}}})",
         "/joysticks/Joystick/depth", "unknown key \"depth\""},
        {R"({"touchpads": {"Touchpad": {"vertical": ["mouse:motionY"]}}})",
         "/touchpads/Touchpad/vertical", "expected an object, got a list"},
        {R"({"buttons": {"Fire": ["key:E"], "Fire": ["key:F"]}})", "/buttons/Fire", "duplicate"},
        {R"({"buttons": {"Fire": ["key:E"],}})", "/buttons/Fire", "syntax error at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::filesystem::path file = write(c.json);
        const std::vector<ContentError> errors = input.loadBindings(file);
        // Stops here on an empty list, since the checks below read its first error.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].file, file.string());
        EXPECT_EQ(errors[0].pointer, c.pointer);
        EXPECT_NE(errors[0].fault.find(c.fault), std::string::npos) << errors[0].text();
    }
}

TEST_F(InputBindingsTest, EveryFaultIsListedAndTheBindingsInForceStay) {
    bind(R"({"buttons": {"Fire": ["key:E"]}})");
    const std::vector<ContentError> errors = input.loadBindings(
        write(R"({"buttons": {"Fire": ["key:Nope"], "Jump": ["pad:Nope"]}, "deadZone": -1})"));
    // One error each for the unknown key, the unknown controller button and the negative dead
    // zone: reading goes on after the first.
    ASSERT_EQ(errors.size(), 3u);
    input.pressKey(Key::E);
    step();
    // The refused file also names Fire, yet the key bound before still works: a file with errors
    // changes nothing.
    EXPECT_TRUE(input.getButton("Fire"));
    EXPECT_FALSE(input.hasButton("Jump"));
}

TEST_F(InputBindingsTest, AMissingFileLeavesTheControllersOwnButtons) {
    // A missing file is not an error; it gives an empty list and a line in the log.
    EXPECT_TRUE(input.loadBindings(dir.path() / "none.json").empty());
    EXPECT_TRUE(log().hasLine("No input bindings at " + (dir.path() / "none.json").string() +
                              ": only the controller's own buttons are bound"));
    input.controllerButton(5, true);
    step();
    EXPECT_TRUE(input.getButton("joystick button 5"));
}

TEST_F(InputBindingsTest, ABoundNameReplacesAControllerButtonName) {
    bind(R"({"buttons": {"joystick button 0": ["key:J"]}})");
    input.pressKey(Key::J);
    step();
    EXPECT_TRUE(input.getButton("joystick button 0"));
    // The name now answers to the key J, while the query by number still reads the controller,
    // whose button 0 was not pressed.
    EXPECT_FALSE(input.getJoystickButton(0));
}

} // namespace
