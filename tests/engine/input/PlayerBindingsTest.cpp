/*
 * Lays a player's own bindings over the shipped ones and checks how they are listed, changed,
 * saved, read back and captured from a live press. bind sets the shipped bindings, rebind changes
 * one list at a time, and player() gives the resulting view that the tests read. Once
 * loadPlayerBindings has been given a path, each rebind is saved there and resetBindings removes
 * the file. Sources fall into two halves, keyboard with mouse and controller, and both rebinding
 * and capturing work on one half without touching the other.
 */
#include "tests/engine/input/InputFixture.h"
#include "tests/support/ScratchDir.h"

#include "engine/core/Log.h"
#include "engine/input/PlayerBindings.h"

#include <fstream>
#include <sstream>

namespace inputtest {
namespace {

using Slot = BindingSlot;
using Kind = BindingSlot::Kind;
using Part = BindingSlot::Part;
using OnConflict = PlayerBindings::OnConflict;

// Throws on a name that does not parse, so a typing error in a test fails with the parser's own
// message instead of reading an empty optional.
InputSource source(const char* name) {
    std::string fault;
    const std::optional<InputSource> s = InputSource::parse(name, fault);
    if (!s) {
        throw std::runtime_error(fault);
    }
    return *s;
}

// Accepts the pointer that sources() returns and turns null into an empty list, so a missing slot
// shows as a failed comparison and not a crash. The loop runs over a temporary copy, which lives
// until the loop ends.
std::vector<std::string> names(const std::vector<InputSource>* sources) {
    std::vector<std::string> out;
    for (const InputSource& s : sources ? *sources : std::vector<InputSource>{}) {
        out.push_back(s.name());
    }
    return out;
}

std::vector<std::string> labels(const std::vector<Slot>& slots) {
    std::vector<std::string> out;
    for (const Slot& s : slots) {
        out.push_back(s.label());
    }
    return out;
}

// A slot names one list of sources. A button has a single list, while an axis or a stick has one
// for each direction; the stick's up direction is stored as the positive side of its vertical
// entry.
const Slot kJump{Kind::Button, "Jump", Part::Sources};
const Slot kFire{Kind::Button, "Fire", Part::Sources};
const Slot kLeft{Kind::Axis, "Horizontal", Part::Negative};
const Slot kStickUp{Kind::Joystick, "Stick", Part::UpOf};

// A few controls of each kind, with a key (Space) that two of them share.
struct PlayerBindingsTest : InputFixture, ::testing::Test {
    PlayerBindingsTest() {
        // The stick is given no horizontal sources and the Fire button mixes mouse and pad, so
        // that empty lists and both halves are covered. Many expected values below are read off
        // this text, so a change here changes them too.
        bind(
            R"({"buttons": {"Jump": ["key:Space", "pad:A"], "Fire": ["mouse:left", "pad:rightTrigger"],
                             "Use": ["key:E", "key:Space"]},
                 "axes": {"Horizontal": {"negative": ["key:A", "key:Left"], "positive": ["key:D"],
                                         "analog": ["pad:leftX"]}},
                 "joysticks": {"Stick": {"vertical": {"negative": ["key:S"], "positive": ["key:W"]}}}})");
    }
    const PlayerBindings& player() const { return input.playerBindings(); }
    std::filesystem::path file() const { return scratch.path() / "bindings.json"; }
    // The unnamed stream closes at the end of the statement, so the text is complete on disk
    // before the next call reads it.
    void write(const std::string& text) { std::ofstream(file()) << text; }
    std::string read() const {
        std::ifstream in(file());
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    testsupport::ScratchDir scratch;
};

TEST_F(PlayerBindingsTest, EveryListIsASlotAndConflictsNameTheOthers) {
    // Slots come grouped as buttons, axes and joysticks, with the buttons in name order and not in
    // the order written above. Stick left and right are listed though nothing is bound to them, so
    // they can still be given a source; the axis's analog list gets no slot.
    EXPECT_EQ(labels(player().slots()),
              (std::vector<std::string>{"Fire", "Jump", "Use", "Horizontal -", "Horizontal +",
                                        "Stick left", "Stick right", "Stick down", "Stick up"}));
    // The slot asked about is left out of its own conflicts: Space is on both Jump and Use, and
    // only Use is named. The next check shows that conflicts are found across kinds, from a stick
    // to an axis.
    EXPECT_EQ(labels(player().conflicts(kJump, source("key:Space"))),
              std::vector<std::string>{"Use"});
    EXPECT_EQ(labels(player().conflicts(kStickUp, source("key:A"))),
              std::vector<std::string>{"Horizontal -"});
    EXPECT_TRUE(player().conflicts(kJump, source("key:Q")).empty());
    // The primary source is the first one of the asked half, not the first in the list: Fire
    // begins with mouse:left, yet its controller source is pad:rightTrigger. A list with none of
    // that half has no primary.
    EXPECT_EQ(player().primary(kFire, BindingDevice::Controller)->name(), "pad:rightTrigger");
    EXPECT_EQ(player().primary(kLeft, BindingDevice::KeyboardMouse)->name(), "key:A");
    EXPECT_FALSE(player().primary(kStickUp, BindingDevice::Controller));
}

// A rebind replaces the first source of its half and leaves the rest; keeping both leaves the
// other control bound too, a swap hands it the old source, or takes the source away from it
// when there was none of that half to give.
TEST_F(PlayerBindingsTest, RebindingKeepsBothOrSwaps) {
    struct Case {
        const char* what;
        Slot slot;
        const char* source;
        OnConflict choice;
        std::vector<std::string> mine;
        Slot other;
        std::vector<std::string> theirs;
    };
    // Two traces: Stick up holds key:W and takes key:D by a swap, so Horizontal + gets key:W in
    // return. Stick up has no pad source when it takes pad:A, so pad:A is added at the end and
    // Jump is left with key:Space. In the last case key:Left replaces key:A in front, and its old
    // place further down goes, so it is not listed twice.
    const Case cases[] = {
        {"a free key",
         kLeft,
         "key:J",
         OnConflict::KeepBoth,
         {"key:J", "key:Left"},
         kJump,
         {"key:Space", "pad:A"}},
        {"a used key, kept by both",
         kJump,
         "key:E",
         OnConflict::KeepBoth,
         {"key:E", "pad:A"},
         {Kind::Button, "Use", Part::Sources},
         {"key:E", "key:Space"}},
        {"a used key, swapped",
         kStickUp,
         "key:D",
         OnConflict::Swap,
         {"key:D"},
         {Kind::Axis, "Horizontal", Part::Positive},
         {"key:W"}},
        {"a pad button into a list without one",
         kStickUp,
         "pad:Y",
         OnConflict::KeepBoth,
         {"key:W", "pad:Y"},
         kJump,
         {"key:Space", "pad:A"}},
        {"swapped with a control that had none to give",
         kStickUp,
         "pad:A",
         OnConflict::Swap,
         {"key:W", "pad:A"},
         kJump,
         {"key:Space"}},
        {"a key further down its own list",
         kLeft,
         "key:Left",
         OnConflict::Swap,
         {"key:Left"},
         kJump,
         {"key:Space", "pad:A"}},
    };
    for (const Case& c : cases) {
        // Each case starts again from the shipped bindings, so the expected lists do not depend on
        // the order of the cases.
        input.resetBindings();
        ASSERT_TRUE(input.rebind(c.slot, source(c.source), c.choice)) << c.what;
        EXPECT_EQ(names(player().sources(c.slot)), c.mine) << c.what;
        EXPECT_EQ(names(player().sources(c.other)), c.theirs) << c.what;
    }
    // A slot that the bindings do not have is refused with false; rebinding does not create it.
    EXPECT_FALSE(input.rebind({Kind::Button, "Nothing", Part::Sources}, source("key:Q"),
                              OnConflict::KeepBoth));
}

TEST_F(PlayerBindingsTest, TheFileHoldsOnlyWhatDiffersAndReadsBackOverTheShippedBindings) {
    // Loading a file that does not exist is no error, and it also sets where later changes are
    // saved.
    input.loadPlayerBindings(file());
    EXPECT_FALSE(std::filesystem::exists(file())) << "no file until the player changes something";

    input.rebind(kJump, source("key:Q"), OnConflict::KeepBoth);
    input.rebind(kStickUp, source("key:Up"), OnConflict::KeepBoth);
    // No save call is made: the file was written by the rebinds themselves. Jump is stored as its
    // whole list, with the pad:A that did not change, while the stick's untouched downward list is
    // absent.
    const Json written = Json::parse(read());
    EXPECT_EQ(written, Json::parse(R"({"buttons": {"Jump": ["key:Q", "pad:A"]},
                                        "joysticks": {"Stick": {"vertical": {"positive": ["key:Up"]}}}})"));

    // Another run: the shipped bindings, then the player's over them.
    bind(R"({"buttons": {"Jump": ["key:Space", "pad:A"], "Fire": ["mouse:left"], "Use": ["key:E"]},
             "axes": {"Horizontal": {"negative": ["key:A"], "positive": ["key:D"]}},
             "joysticks": {"Stick": {"vertical": {"negative": ["key:S"], "positive": ["key:W"]}}}})");
    // A stored list replaces the shipped one as a whole, and lists the file does not mention keep
    // what was shipped.
    input.loadPlayerBindings(file());
    EXPECT_EQ(names(player().sources(kJump)), (std::vector<std::string>{"key:Q", "pad:A"}));
    EXPECT_EQ(names(player().sources(kStickUp)), std::vector<std::string>{"key:Up"});
    input.pressKey(Key::Q);
    step();
    EXPECT_TRUE(input.getButtonDown("Jump"));
    // With Q alone pressed the stick must rest at 0, which makes the 1 after key:Up a result of
    // the rebound key.
    EXPECT_EQ(input.joystick("Stick").vertical, 0);
    input.pressKey(Key::Up);
    step();
    EXPECT_EQ(input.joystick("Stick").vertical, 1);

    // Resetting deletes the file as well, so a later run would not bring the player's changes
    // back.
    input.resetBindings();
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(names(player().sources(kJump)), (std::vector<std::string>{"key:Space", "pad:A"}));
}

// A file that cannot be read is moved aside, never lost, and the shipped bindings hold.
TEST_F(PlayerBindingsTest, ABrokenFileIsMovedAsideWithAWarning) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"{not json", ""},
        {R"({"buttons": {"Jump": ["key:Nope"]}})", "/buttons/Jump/0: no key is named"},
        {R"({"buttons": {"Dance": ["key:Q"]}})", "the shipped bindings have no buttons entry"},
        {R"({"axes": {"Horizontal": {"sideways": []}}})", "unknown key \"sideways\""},
        {R"({"buttons": {"Jump": "key:Q"}})", "expected a list of source names"},
        {R"({"keys": {}})", "unknown key \"keys\""},
    };
    for (const Case& c : cases) {
        // The folder is emptied for each case, because the count below expects the file moved
        // aside to be the single entry in it.
        std::filesystem::remove_all(scratch.path());
        std::filesystem::create_directories(scratch.path());
        write(c.text);
        // The log already holds lines from earlier cases, so the size is noted first and exactly
        // one new line is expected.
        const std::size_t before = log().captured().size();
        input.loadPlayerBindings(file());
        EXPECT_FALSE(std::filesystem::exists(file())) << c.text;
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
            aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u) << c.text;
        // Only the start of the new name is checked, as what follows it is left to the loader. The
        // warning must give the full path, so that the player can find the file.
        EXPECT_NE(aside[0].filename().string().find("bindings.json.corrupt-"), std::string::npos);
        ASSERT_EQ(log().captured().size(), before + 1) << c.text;
        const LogLine& line = log().captured().back();
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find("moved to " + aside[0].string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.fault), std::string::npos) << line.text;
        // One bad entry rejects the whole file, and Jump has its shipped sources afterwards.
        EXPECT_EQ(names(player().sources(kJump)), (std::vector<std::string>{"key:Space", "pad:A"}));
    }
}

// The next key or button is taken for the rebind and reaches nothing else; Escape cancels.
TEST_F(PlayerBindingsTest, TheCaptureTakesTheNextPressOfItsHalf) {
    bindDesktop();
    input.beginCapture(BindingDevice::Controller);
    step();
    input.pressKey(Key::Space); // not the controller's
    step();
    EXPECT_EQ(input.captureState(), Input::CaptureState::Waiting);
    EXPECT_FALSE(input.getButtonDown("pushBtn")) << "a press while waiting reaches no control";
    // A trigger is an axis, but pulled to 0.9 it counts as a press and is captured under its
    // source name.
    input.controllerAxis(ControllerAxis::LeftTrigger, 0.9f);
    step();
    EXPECT_EQ(input.captureState(), Input::CaptureState::Captured);
    EXPECT_EQ(input.captured()->name(), "pad:leftTrigger");
    EXPECT_FALSE(input.getButtonDown("Block"));
    EXPECT_TRUE(input.capturesThisFrame());
    input.endCapture();
    // The check that nothing is being captured any more comes a step later, in a frame that began
    // after the capture had ended.
    step();
    EXPECT_FALSE(input.capturesThisFrame());

    input.beginCapture(BindingDevice::KeyboardMouse);
    // Mouse buttons belong to the keyboard half. The press comes with no step after beginCapture
    // and is still taken.
    input.pointerButton(MouseButton::Right, true);
    step();
    EXPECT_EQ(input.captured()->name(), "mouse:right");
    input.endCapture();

    input.beginCapture(BindingDevice::KeyboardMouse);
    input.pressKey(Key::Escape);
    step();
    // Escape is a keyboard key, yet it ends the capture without becoming a source, so captured()
    // stays empty and callers must look at the state before using it.
    EXPECT_EQ(input.captureState(), Input::CaptureState::Cancelled);
    EXPECT_FALSE(input.captured());
    EXPECT_FALSE(input.getButtonDown("pauseBtn")) << "the Escape that cancels pauses nothing";
}

} // namespace
} // namespace inputtest
