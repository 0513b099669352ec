/*
 * Feeds scripted input, one JSON object per line, through parsing, frame-by-frame delivery,
 * recording and replay, and checks what comes out at each stage. Most tests write a script into a
 * scratch folder and hand it to playScript, which answers with a list of errors; an empty list
 * means the script was taken. After that step advances the frames and the tests read keys and
 * buttons as a game would. Others drive InputTimeline directly, calling takeDue with a frame and a
 * time, preceded by sceneNow where the script has scene sections. Bot steps registered on the
 * input add key events of their own while a script runs.
 */
#include "InputFixture.h"

#include "engine/input/InputTimeline.h"
#include "tests/support/ScratchDir.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The desktop bindings are bound before each test body runs, because scripts name on-screen
// controls such as button:fireBtn that are looked up in them. The framework builds a new fixture
// for each test, so neither the input nor the scratch folder carries over.
struct InputTimelineTest : inputtest::InputFixture, ::testing::Test {
    InputTimelineTest() { bindDesktop(); }
    testsupport::ScratchDir dir;

    // Binary mode keeps line endings exactly as given, and truncation lets a test reuse one name
    // for several texts. The unnamed stream is destroyed at the end of its statement, so the text
    // is on disk before the path is returned.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = dir.path() / name;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }
};

TEST_F(InputTimelineTest, AMalformedLineIsRefusedWithItsLineNumber) {
    struct Case {
        const char* line;
        const char* where; // after "FILE:4: "
    };
    // The cases run from the outside in: JSON syntax first, then the shape of the line, then its
    // frame or time, then the control name, and last a value that does not suit the control. A key
    // that is absent is still reported under its own path, as /value is for a line without a
    // value.
    const std::vector<Case> cases = {
        {R"({"frame": 3, "control": "key:W", "value": 1)", "syntax error"},
        {R"([3, "key:W", 1])", "expected {\"frame\" or \"time\", \"control\", \"value\"}"},
        {R"({"control": "key:W", "value": 1})", "a line needs \"frame\" or \"time\""},
        {R"({"frame": 3, "time": 1, "control": "key:W", "value": 1})", "not both"},
        {R"({"frame": -1, "control": "key:W", "value": 1})", "/frame: frame -1 is before"},
        {R"({"frame": 2.5, "control": "key:W", "value": 1})",
         "/frame: expected a frame number, got 2.5"},
        {R"({"time": "soon", "control": "key:W", "value": 1})", "/time: expected seconds"},
        {R"({"frame": 3, "control": "key:W"})", "/value: a line needs \"value\""},
        {R"({"frame": 3, "control": "key:W", "value": 1, "note": "x"})",
         "/note: unknown key \"note\""},
        {R"({"frame": 3, "control": 7, "value": 1})", "/control: expected a control name"},
        {R"({"frame": 3, "control": "key:Whoops", "value": 1})",
         "/control: no key is named \"Whoops\""},
        {R"({"frame": 3, "control": "laser", "value": 1})", "/control: unknown control \"laser\""},
        {R"({"frame": 3, "control": "mouse:motionX", "value": 1})", "/control: unknown control"},
        {R"({"frame": 3, "control": "button:", "value": 1})", "/control: an on-screen control"},
        {R"({"frame": 3, "control": "key:W", "value": 2})",
         "/value: expected 1 (pressed) or 0 (released), got 2"},
        {R"({"frame": 3, "control": "pointer", "value": [1]})", "/value: expected [x, y]"},
        {R"({"frame": 3, "control": "joystick:Joystick", "value": [0, 1.5]})",
         "/value: [0,1.5] is out of range"},
        {R"({"frame": 3, "control": "pad:leftTrigger", "value": -0.5})",
         "/value: expected a number within 0..1, got -0.5"},
        {R"({"frame": 3, "control": "pad:leftX", "value": "left"})",
         "/value: expected a number within -1..1, got a string"},
    };
    // One file name serves all cases, so the trace of the line's text is what tells a failing case
    // from the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::filesystem::path file =
            write("t.jsonl", std::string("# a walk\n{\"frame\": 1, \"control\": \"key:W\", "
                                         "\"value\": 1}\n\n") +
                                 c.line + "\n");
        std::vector<ContentError> errors = input.playScript(file);
        // Exactly one error also shows that the three lines before the case raised none. It has to
        // be an ASSERT, since errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        const std::string text = errors[0].text();
        const std::string prefix = file.string() + ":4: ";
        EXPECT_EQ(text.substr(0, prefix.size()), prefix) << text;
        // The search starts after the prefix, so the file's path cannot supply the expected words
        // by accident.
        EXPECT_NE(text.find(c.where, prefix.size()), std::string::npos) << text;
    }
    // No frame was stepped, so a script that had been taken would still have its frame 1 event
    // waiting and would not count as finished.
    EXPECT_TRUE(input.scriptFinished()) << "no script was taken";
}

// Errors come from two stages. parse judges a line by itself and needs no bindings, while
// playScript checks the names of on-screen controls against the bindings that are loaded.
TEST_F(InputTimelineTest, EveryBadLineIsListedAndUnknownOnScreenNamesAreRefused) {
    const std::string file = "s.jsonl";
    std::vector<ContentError> errors;
    // The name passed in is just a label for the errors; the text comes from memory. Parsing goes
    // on after a bad line, so both are reported, and the \r\n endings do not upset the count.
    EXPECT_FALSE(InputTimeline::parse("{}\r\nnot json\r\n", file, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "s.jsonl:1");
    EXPECT_EQ(errors[1].file, "s.jsonl:2");

    errors.clear();
    auto timeline = InputTimeline::parse(
        "{\"frame\": 1, \"control\": \"button:fireBtn\", \"value\": 1}\n"
        "{\"frame\": 1, \"control\": \"button:fireBnt\", \"value\": 1}\n"
        "{\"frame\": 2, \"control\": \"touchpad:Joystick\", \"value\": [1, 1]}\n",
        file, errors);
    ASSERT_TRUE(timeline);
    // Both misnamed controls got through parse and are refused here, each with the line number it
    // was parsed from. Names are looked up by kind of control: Joystick is a joystick in the other
    // tests, yet is no touch pad.
    errors = input.playScript(std::move(*timeline));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text(),
              "s.jsonl:2: /control: no button named \"fireBnt\" in the input bindings");
    EXPECT_EQ(errors[1].text(),
              "s.jsonl:3: /control: no touch pad named \"Joystick\" in the input bindings");
}

// Lines may mix frames and seconds and need not be sorted. An event waits for its own moment, and
// file order decides only between events that fall due together.
TEST_F(InputTimelineTest, EventsComeAtTheirFrameOrTimeInFileOrder) {
    std::vector<ContentError> errors;
    auto timeline = InputTimeline::parse("{\"time\": 0.05, \"control\": \"key:B\", \"value\": 1}\n"
                                         "{\"frame\": 3, \"control\": \"key:A\", \"value\": 1}\n"
                                         "{\"frame\": 2, \"control\": \"key:C\", \"value\": 1}\n"
                                         "{\"time\": 0, \"control\": \"key:D\", \"value\": 1}\n",
                                         "t", errors);
    ASSERT_TRUE(timeline) << errors[0].text();
    // Takes whatever is due at this frame and time and joins the key names in the order delivered.
    // Events that were taken are gone from the timeline, so the calls below must go forward in
    // time.
    const auto keysAt = [&](std::int64_t frame, double time) {
        std::vector<DeviceEvent> out;
        timeline->takeDue(frame, time, out);
        std::string keys;
        for (const DeviceEvent& e : out) {
            keys += keyName(static_cast<Key>(e.index));
        }
        return keys;
    };
    // The event at time 0 is due on the first frame, although its line is the last of the four and
    // the clock already stands at 1/60.
    EXPECT_EQ(keysAt(1, 1 / 60.0), "D");
    EXPECT_EQ(keysAt(2, 2 / 60.0), "C");
    // 1/60 summed three times in floats is a hair short of 0.05: still due.
    EXPECT_EQ(keysAt(3, 3 * static_cast<double>(1.0f / 60) - 1e-8), "BA");
    EXPECT_TRUE(timeline->finished());
}

// A run through several scenes: each section waits for its scene to take over, however long
// the load before it takes, and counts its frames from there; a scene that was already running
// or comes back out of turn starts nothing.
TEST_F(InputTimelineTest, ASceneSectionCountsFromThatScenesStart) {
    std::vector<ContentError> errors;
    auto timeline = InputTimeline::parse("{\"frame\": 2, \"control\": \"key:A\", \"value\": 1}\n"
                                         "{\"scene\": \"chapter1\"}\n"
                                         "{\"frame\": 1, \"control\": \"key:B\", \"value\": 1}\n"
                                         "{\"frame\": 3, \"control\": \"key:C\", \"value\": 1}\n"
                                         "{\"scene\": \"chapter2\"}\n"
                                         "{\"frame\": 2, \"control\": \"key:D\", \"value\": 1}\n",
                                         "t", errors);
    ASSERT_TRUE(timeline) << errors[0].text();
    // Lines before the first scene line form a section of their own, which is listed first and
    // does not wait for a scene.
    EXPECT_EQ(timeline->sectionScenes(), (std::vector<std::string>{"", "chapter1", "chapter2"}));
    // The scene is announced before the due events are taken, so a section that starts in this
    // frame can deliver in this same frame.
    const auto keysAt = [&](std::int64_t frame, const char* scene) {
        timeline->sceneNow(scene, frame);
        std::vector<DeviceEvent> out;
        timeline->takeDue(frame, frame / 60.0, out);
        std::string keys;
        for (const DeviceEvent& e : out) {
            keys += keyName(static_cast<Key>(e.index));
        }
        return keys;
    };
    std::string seen;
    for (std::int64_t frame = 1; frame <= 40; ++frame) {
        // The menu runs to frame 9, chapter2 comes out of turn at 10, chapter1 from 20, and
        // chapter2 in its turn from 30.
        const char* scene = frame < 10   ? "mainmenu"
                            : frame < 20 ? "chapter2"
                            : frame < 30 ? "chapter1"
                                         : "chapter2";
        const std::string keys = keysAt(frame, scene);
        // Quiet frames are left out, so an event that comes early, late or twice shows up as a
        // different frame number in the text.
        if (!keys.empty()) {
            seen += std::to_string(frame) + keys + " ";
        }
    }
    // A comes at frame 2 of the run. Frame 20 is chapter1's frame 1, so B comes at once and C, at
    // frame 3, comes at 22. Frame 30 is chapter2's frame 1, so D, at frame 2, comes at 31. The
    // chapter2 of frames 10 to 19 starts nothing, because chapter1 is the section being waited
    // for.
    EXPECT_EQ(seen, "2A 20B 22C 31D ");
    EXPECT_TRUE(timeline->finished());

    // A scene line needs a name that is text, so the number 3 is refused, and it cannot carry an
    // event's frame as well.
    for (const char* bad :
         {R"({"scene": ""})", R"({"scene": 3})", R"({"scene": "a", "frame": 1})"}) {
        std::vector<ContentError> faults;
        EXPECT_FALSE(InputTimeline::parse(bad, "t", faults)) << bad;
        ASSERT_EQ(faults.size(), 1u) << bad;
    }
    std::vector<ContentError> faults;
    // Inside a scene section an event must be placed by frame; one placed by seconds is refused,
    // and the message says what to write instead.
    EXPECT_FALSE(InputTimeline::parse(
        "{\"scene\": \"a\"}\n{\"time\": 1, \"control\": \"key:A\", \"value\": 1}", "t", faults));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].text().find("give it a frame"), std::string::npos) << faults[0].text();
}

// Everything a frame reads, with floats in hexadecimal so that equality means exactly equal.
std::string snapshot(const Input& in) {
    std::ostringstream out;
    const auto f = [&](float v) {
        // The longest %a text of a double, with its sign, 13 hexadecimal digits, exponent and the
        // trailing space, is 25 characters, so 32 bytes hold it with the terminator. Widening a
        // float to double changes no value.
        char b[32];
        std::snprintf(b, sizeof b, "%a ", static_cast<double>(v));
        out << b;
    };
    for (const char* name : {"fireBtn", "jumpBtn", "pushBtn", "pauseBtn", "Sprint", "Use"}) {
        out << in.getButton(name) << in.getButtonDown(name) << in.getButtonUp(name);
    }
    out << in.getKeyDown(Key::C) << in.getJoystickButton(19) << ' ';
    const JoystickState j = in.joystick("Joystick");
    f(j.horizontal);
    f(j.vertical);
    out << j.isActive << ' ';
    f(in.touchpad("Touchpad").horizontal);
    f(in.touchpad("Touchpad").vertical);
    f(in.pointerPosition().x);
    f(in.pointerPosition().y);
    f(in.getAxis("Horizontal"));
    f(in.scrollDelta().y);
    // Events are compared by type and order alone; their effect on buttons, sticks and the pointer
    // is covered by the values above.
    for (const InputEvent& e : in.frameEvents()) {
        out << static_cast<int>(e.type) << ',';
    }
    return out.str();
}

// The same 40 frames are run twice, first from live calls while recording, then from the recorded
// file alone, and a snapshot is compared after each frame.
TEST_F(InputTimelineTest, ARecordedRunReplaysExactly) {
    const std::filesystem::path file = dir.path() / "run.jsonl";
    std::string fault;
    ASSERT_TRUE(input.startRecording(file, fault)) << fault;
    // What a player might do over 40 frames, taps shorter than a frame included.
    const auto play = [](Input& in, int frame) {
        // Holds are made to span many frames: the stick is pushed at 12 and released at 20,
        // controller button 19 goes down at 9 and up at 30. The taps at 5, 12 and 20 go down and
        // up between two steps, so a recording of end-of-frame states alone would lose them.
        switch (frame) {
        case 2:
            in.pressKey(Key::W);
            in.pressKey(Key::D);
            break;
        case 5:
            in.movePointer({0.1f, 333.3f});
            in.moveMouse({-1.7f, 0.3f});
            in.pointerButton(MouseButton::Left, true);
            in.pointerButton(MouseButton::Left, false);
            break;
        case 9:
            in.controllerAxis(ControllerAxis::RightX, 0.337f);
            in.controllerAxis(ControllerAxis::RightTrigger, 0.9f);
            in.controllerButton(19, true);
            break;
        case 12:
            in.touchJoystick("Joystick", {-0.3f, 0.71f});
            in.dragTouchpad("Touchpad", {0.05f, -0.125f});
            in.touchButton("pauseBtn", true);
            in.touchButton("pauseBtn", false);
            in.scroll({0, -2});
            break;
        case 20:
            in.releaseKey(Key::D);
            in.pressKey(Key::C);
            in.releaseKey(Key::C);
            in.releaseJoystick("Joystick");
            in.controllerAxis(ControllerAxis::RightTrigger, 0);
            break;
        case 30:
            in.pressKey(Key::LeftShift);
            in.pressKey(Key::Space);
            in.controllerButton(19, false);
            break;
        default:
            break;
        }
    };
    std::vector<std::string> recorded;
    for (int frame = 1; frame <= 40; ++frame) {
        play(input, frame);
        // Every third frame lasts 0.02 seconds and the others 1/60, so the run has an uneven
        // clock. The replay below must use the same lengths, since the snapshots are compared for
        // exact equality.
        step(1, frame % 3 == 0 ? 0.02f : 1.0f / 60);
        recorded.push_back(snapshot(input));
    }
    // Recording is stopped before the file is read back, so that playScript gets the whole run.
    input.stopRecording();

    // A second input with the same bindings starts from nothing, so whatever matches below came
    // from the file and not from state left by the first run.
    inputtest::InputFixture replay;
    replay.bindDesktop();
    const std::vector<ContentError> errors = replay.input.playScript(file);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    for (int frame = 1; frame <= 40; ++frame) {
        replay.step(1, frame % 3 == 0 ? 0.02f : 1.0f / 60);
        // Frames count from 1 and the list from 0. The ASSERT stops at the first frame that
        // differs, as later ones would probably differ because of it.
        ASSERT_EQ(snapshot(replay.input), recorded[static_cast<std::size_t>(frame - 1)])
            << "frame " << frame;
    }
    EXPECT_TRUE(replay.input.scriptFinished());
}

TEST_F(InputTimelineTest, TheScriptBeingPlayedIsNotRecordedOver) {
    const std::filesystem::path file =
        write("s.jsonl", "{\"frame\": 1, \"control\": \"key:W\", \"value\": 1}\n");
    ASSERT_TRUE(input.playScript(file).empty());
    std::string fault;
    // The extra "." makes the path's text differ from that of the script being played, so the
    // refusal has to recognise the same file behind another spelling. The message still shows the
    // path as it was given.
    EXPECT_FALSE(input.startRecording(dir.path() / "." / "s.jsonl", fault));
    EXPECT_EQ(fault,
              (dir.path() / "." / "s.jsonl").string() + ": is the input script being played");
    // A folder below a file cannot be made; a missing folder is made, as a screenshot's is.
    EXPECT_FALSE(input.startRecording(file / "below.jsonl", fault));
    EXPECT_NE(fault.find("cannot make the folder"), std::string::npos) << fault;
    // A script is still loaded here, so recording to a different file while one plays is allowed.
    // The file exists as soon as recording starts, before any frame is stepped.
    EXPECT_TRUE(input.startRecording(dir.path() / "no" / "such" / "dir.jsonl", fault)) << fault;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "no" / "such" / "dir.jsonl"));
}

// A bot step that holds a key down for as many frames as its value says, then lets go and ends;
// it notes every frame it is driven in.
struct HoldKeyStep final : BotStep {
    std::vector<std::string> driven;
    int held = 0;
    // The text returned for a bad value becomes the message after "/value: " in the script's
    // error, so it should read well there.
    std::string check(const Json& value) const override {
        return value.is_number_integer() ? "" : "expected a number of frames";
    }
    // With a value of 2 the calls compare 0, 1 and 2 against it and return true, true, false, and
    // that last call also sends the key's release. held is not set back between runs, so a second
    // run starts from 3 and needs a larger value, such as 50, to go on.
    bool drive(const Json& value, const std::string& line, std::vector<DeviceEvent>& out) override {
        driven.push_back(line);
        const bool goesOn = held++ < value.get<int>();
        out.push_back({DeviceEvent::Type::Key, static_cast<std::uint8_t>(Key::B), goesOn});
        return goesOn;
    }
    // Called in place of a further drive when a script line ends the step early. The last drive
    // left the key down, so the release has to be sent here.
    void stop(const std::string& line, std::vector<DeviceEvent>& out) override {
        driven.push_back("stop " + line);
        out.push_back({DeviceEvent::Type::Key, static_cast<std::uint8_t>(Key::B), false});
    }
};

TEST_F(InputTimelineTest, ABotStepRunsFromItsLineUntilItEndsOrIsStopped) {
    auto owned = std::make_unique<HoldKeyStep>();
    // Ownership moves to the input on the next line. The reference stays usable because the input,
    // which keeps the step, outlives this test body.
    HoldKeyStep& hold = *owned;
    input.addBotStep("hold", std::move(owned));
    const std::filesystem::path file =
        write("b.jsonl", "{\"frame\": 2, \"control\": \"bot:hold\", \"value\": 2}\n"
                         "{\"frame\": 8, \"control\": \"bot:hold\", \"value\": 50}\n"
                         "{\"frame\": 10, \"control\": \"bot:hold\", \"value\": null}\n"
                         "{\"frame\": 10, \"control\": \"key:W\", \"value\": 1}\n");
    const std::vector<ContentError> errors = input.playScript(file);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    std::string held;
    for (int frame = 1; frame <= 12; ++frame) {
        step(1);
        // B is looked at first, so the W at frame 10 also proves that B had been let go by then. W
        // is never released and stays down to frame 12.
        held += input.getKey(Key::B) ? 'B' : (input.getKey(Key::W) ? 'W' : '.');
    }
    // Held from its line for two frames and let go on the third, when the step ends; started
    // again at frame 8 and stopped at 10, where the timeline's own key of that frame still comes.
    EXPECT_EQ(held, ".BB....BBWWW");
    const std::string first = file.string() + ":1";
    const std::string second = file.string() + ":2";
    EXPECT_EQ(hold.driven,
              (std::vector<std::string>{first, first, first, second, second, "stop " + second}));
}

TEST_F(InputTimelineTest, ABotLineIsRefusedForAnUnknownStepOrAValueTheStepRefuses) {
    input.addBotStep("hold", std::make_unique<HoldKeyStep>());
    const std::filesystem::path file =
        write("b.jsonl", "{\"frame\": 1, \"control\": \"bot:\", \"value\": 1}\n");
    std::vector<ContentError> errors = input.playScript(file);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text(),
              file.string() + ":1: /control: a bot step needs a name after \"bot:\"");

    // The first line passes although check would refuse null: a null value asks for a stop and is
    // not put to the step. The other two fail for an unregistered name and for a value the step
    // turns down.
    errors = input.playScript(
        write("c.jsonl", "{\"frame\": 1, \"control\": \"bot:hold\", \"value\": null}\n"
                         "{\"frame\": 2, \"control\": \"bot:jump\", \"value\": 1}\n"
                         "{\"frame\": 3, \"control\": \"bot:hold\", \"value\": \"long\"}\n"));
    ASSERT_EQ(errors.size(), 2u);
    // The message ends with the names of the registered steps, here just hold, so it changes if
    // this test registers another.
    EXPECT_EQ(errors[0].text(), (dir.path() / "c.jsonl").string() +
                                    ":2: /control: no bot step named \"jump\"; the steps are hold");
    EXPECT_EQ(errors[1].text(),
              (dir.path() / "c.jsonl").string() + ":3: /value: expected a number of frames");
    EXPECT_TRUE(input.scriptFinished()) << "no script was taken";
}

} // namespace
