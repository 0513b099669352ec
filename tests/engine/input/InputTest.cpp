/*
 * Checks the input service from device events to what a game reads: held, down and up states,
 * pointer motion, axes, and events delivered to listening components. Device calls are queued and
 * take effect when a step samples them, so the tests send events, step, and then read. The fixture
 * binds one Fire button to a key, a mouse button and a trigger, and one Horizontal axis to two
 * keys and a stick. Component types near the end record or disturb the delivery of events to show
 * its order and limits.
 */
#include "InputFixture.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/platform/LocalApplication.h"
#include "engine/platform/PlatformConfig.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

struct InputTest : inputtest::InputFixture, ::testing::Test {
    InputTest() {
        bind(R"({"buttons": {"Fire": ["key:E", "mouse:left", "pad:rightTrigger"]},
                 "axes": {"Horizontal": {"negative": ["key:A"], "positive": ["key:D"],
                                         "analog": ["pad:leftX"]}}})");
    }
};

// One way of pressing and releasing a control, and how the test reads it back.
struct Control {
    const char* label;
    bool keyOrButton; // changes queue up; an axis (the trigger) just takes its latest value
    std::function<void(Input&, bool)> set;
    // Held lasts as long as the press; down and up are true for one frame each.
    std::function<std::tuple<bool, bool, bool>(const Input&)> read; // held, down, up
};

std::vector<Control> controls() {
    // Builds a reader for a button name, so controls bound to a name share one way of being read.
    const auto named = [](const char* name) {
        return [name](const Input& in) {
            return std::tuple(in.getButton(name), in.getButtonDown(name), in.getButtonUp(name));
        };
    };
    return {
        {"key E as Fire", true,
         [](Input& in, bool d) { d ? in.pressKey(Key::E) : in.releaseKey(Key::E); }, named("Fire")},
        {"key E itself", true,
         [](Input& in, bool d) { d ? in.pressKey(Key::E) : in.releaseKey(Key::E); },
         [](const Input& in) {
             return std::tuple(in.getKey(Key::E), in.getKeyDown(Key::E), in.getKeyUp(Key::E));
         }},
        {"left mouse as Fire", true,
         [](Input& in, bool d) { in.pointerButton(MouseButton::Left, d); }, named("Fire")},
        {"primary pointer button", true,
         [](Input& in, bool d) { in.pointerButton(MouseButton::Left, d); },
         [](const Input& in) {
             return std::tuple(in.getMouseButton(), in.getMouseButtonDown(), in.getMouseButtonUp());
         }},
        {"right trigger as Fire", false,
         [](Input& in, bool d) {
             // An axis bound to a button counts as pressed at 0.8 and as released at 0.2, so the
             // point where it switches lies between them.
             in.controllerAxis(ControllerAxis::RightTrigger, d ? 0.8f : 0.2f);
         },
         named("Fire")},
        {"controller button 19", true, [](Input& in, bool d) { in.controllerButton(19, d); },
         [](const Input& in) {
             return std::tuple(in.getJoystickButton(19), in.getJoystickButtonDown(19),
                               in.getJoystickButtonUp(19));
         }},
        {"\"joystick button 3\" by name", true,
         [](Input& in, bool d) { in.controllerButton(3, d); }, named("joystick button 3")},
        {"on-screen button", true, [](Input& in, bool d) { in.touchButton("Fire", d); },
         named("Fire")},
    };
}

TEST_F(InputTest, ButtonsGoDownOnTheFirstFrameAndUpOnTheReleaseFrame) {
    using State = std::tuple<bool, bool, bool>;
    // The controls share one input service, so each round must end at rest; otherwise Fire would
    // still be held when the next control presses it.
    for (const Control& c : controls()) {
        SCOPED_TRACE(c.label);
        c.set(input, true); // before frame 1
        step();
        EXPECT_EQ(c.read(input), State(true, true, false)) << "frame 1";
        step();
        EXPECT_EQ(c.read(input), State(true, false, false)) << "frame 2";
        step();
        EXPECT_EQ(c.read(input), State(true, false, false)) << "frame 3";
        c.set(input, false);
        step();
        EXPECT_EQ(c.read(input), State(false, false, true)) << "release frame";
        step();
        EXPECT_EQ(c.read(input), State(false, false, false)) << "after";
    }
}

TEST_F(InputTest, EveryChangeWithinOneFrameIsSeenByAFrameOfItsOwn) {
    using State = std::tuple<bool, bool, bool>;
    for (const Control& c : controls()) {
        if (!c.keyOrButton) {
            continue;
        }
        // Both the state and the order of changes matter from here on, which is why the trigger is
        // left out above: its 0.8, 0.2, 0.8 would be seen as a single press.
        SCOPED_TRACE(c.label);
        // A tap, then a second press, all between two samplings.
        c.set(input, true);
        c.set(input, false);
        c.set(input, true);
        // Three queued changes take three steps: down, then up, then down again. A quick tap is
        // therefore not lost between two frames.
        step();
        EXPECT_EQ(c.read(input), State(true, true, false));
        step();
        EXPECT_EQ(c.read(input), State(false, false, true));
        step();
        EXPECT_EQ(c.read(input), State(true, true, false));
        c.set(input, false);
        // The first of these steps is the release frame, and the second is at rest.
        step(2);
        EXPECT_EQ(c.read(input), State(false, false, false));
    }
}

TEST_F(InputTest, ControllerButtonsOutsideTwentyReadAsReleased) {
    // Buttons are numbered 0 to 19, so 20 and -1 are the nearest numbers outside; they are ignored
    // both when set and when read.
    input.controllerButton(20, true);
    input.controllerButton(-1, true);
    step();
    EXPECT_FALSE(input.anyJoystickButton());
    EXPECT_FALSE(input.getJoystickButton(20));
    EXPECT_FALSE(input.getJoystickButton(-1));
    EXPECT_FALSE(input.getButton("joystick button 20"));
}

TEST_F(InputTest, DeviceEventsWaitForTheNextSampling) {
    step();
    input.pressKey(Key::D);
    input.movePointer({40, 30});
    EXPECT_FALSE(input.getKey(Key::D));
    EXPECT_EQ(input.pointerPosition(), vec2(0));
    step();
    EXPECT_TRUE(input.getKey(Key::D));
    EXPECT_EQ(input.pointerPosition(), vec2(40, 30));
    EXPECT_EQ(input.pointerDelta(), vec2(40, 30));
    step();
    EXPECT_EQ(input.pointerDelta(), vec2(0)) << "motion is of one frame";
}

// In a menu the pointer points: only a pointer locked for play (or a relative move) looks round.
TEST_F(InputTest, AFreePointerMovesWithoutMotion) {
    // With a platform application present, the pointer's lock state decides whether moving it
    // counts as motion.
    auto& app = engine->addService(Phase::Platform,
                                   std::make_unique<LocalApplication>(*engine, PlatformConfig{}));
    input.movePointer({100, 100});
    step();
    EXPECT_EQ(input.pointerPosition(), vec2(100, 100));
    EXPECT_EQ(input.pointerDelta(), vec2(0));
    // A relative move counts as motion even while the pointer is free.
    input.moveMouse({3, 4});
    step();
    EXPECT_EQ(input.pointerDelta(), vec2(3, 4));
    app.setPointerLock(PointerLock::Locked);
    input.movePointer({110, 100});
    step();
    // Motion is measured from the last pointer position, 110 - 100 = 10; the relative move before
    // it did not shift that position.
    EXPECT_EQ(input.pointerDelta(), vec2(10, 0));
}

TEST_F(InputTest, KeysEaseTheSmoothedAxisAndJumpTheRawOne) {
    input.pressKey(Key::D);
    step(1, 0.1f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 1);
    // The smoothed axis moves 3 units a second by default, so a step of 0.1 s brings it to 0.3.
    // Five more would reach 1.8, but it is held at 1.
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.3f, 1e-5f);
    step(5, 0.1f);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1) << "and no further";
    // Reversing starts from rest.
    input.releaseKey(Key::D);
    // Changes to different keys do not wait for each other: the release of D and the press of A
    // both take effect in the next step.
    input.pressKey(Key::A);
    step(1, 0.1f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), -1);
    // Turning round drops the old value first, giving 0 - 0.3; easing down from 1 would have given
    // 0.7.
    EXPECT_NEAR(input.getAxis("Horizontal"), -0.3f, 1e-5f);
    input.releaseKey(Key::A);
    step(1, 0.1f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0);
    // With no key held the axis eases back at the same 3 units a second, so -0.3 takes just this
    // one step.
    EXPECT_NEAR(input.getAxis("Horizontal"), 0, 1e-5f);
}

TEST_F(InputTest, SticksHaveADeadZoneAndStillReachFullTravel) {
    // The values fit a dead zone of 0.15 with the rest stretched over the full range: (0.575 -
    // 0.15) / (1 - 0.15) = 0.5. Without the stretch a stick would jump on leaving the zone. Values
    // beyond 1 are cut to 1.
    const std::vector<std::pair<float, float>> cases = {{0.1f, 0}, {-0.15f, 0}, {0.575f, 0.5f},
                                                        {-1, -1},  {1, 1},      {3, 1}};
    for (const auto& [stick, expected] : cases) {
        input.controllerAxis(ControllerAxis::LeftX, stick);
        step();
        EXPECT_NEAR(input.getAxisRaw("Horizontal"), expected, 1e-5f) << "stick " << stick;
        EXPECT_NEAR(input.getAxis("Horizontal"), expected, 1e-5f) << "sticks are not eased";
    }
}

TEST_F(InputTest, AnUnknownNameReadsAsAtRestWithOneWarning) {
    EXPECT_FALSE(input.getButton("Sprnt"));
    EXPECT_FALSE(input.getButtonDown("Sprnt"));
    EXPECT_EQ(input.getAxis("Vertcal"), 0);
    EXPECT_FALSE(input.joystick("Stick").isActive);
    // Two reads of the same unknown name, through different queries, leave one line in the log.
    EXPECT_EQ(log().countLines("Input: no button named \"Sprnt\" is bound; it reads as at rest"),
              1);
    EXPECT_TRUE(log().hasLine("Input: no axis named \"Vertcal\" is bound; it reads as at rest"));
}

// Notes every event it is delivered, with the kind the service reports for it at that moment
// and whether a controller button was held then.
struct Listener : Component {
    // What held at the moment of delivery; it has to be noted inside the handler, because the
    // current event is cleared once the frame's delivery is over.
    struct Seen {
        InputEvent::Type type;
        EventKind kind;
        bool controllerHeld;
        // Lets whole lists of notes be compared in one check.
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> seen;
    Input* input = nullptr;
    void awake() override {
        input = engine().service<Input>();
        // Registered with the component itself as owner, so the service can skip the handler while
        // the component is disabled or inactive and drop it when the component is destroyed.
        input->onInputEvent(*this, [this](const InputEvent& e) {
            seen.push_back({e.type, input->currentEvent().kind(), input->anyJoystickButton()});
        });
    }
};

using T = InputEvent::Type;
using Seen = Listener::Seen;

TEST_F(InputTest, ListenersReceiveEveryEventWithItsKind) {
    Listener& l = scene().createNode("l").addComponent<Listener>();
    input.pressKey(Key::Q);
    input.pointerButton(MouseButton::Right, true);
    input.movePointer({5, 5});
    input.scroll({0, 1});
    input.releaseKey(Key::Q);
    step();
    // Device events arrive in the order they were sent, followed by one Layout and one Repaint,
    // which come in each frame even without input.
    EXPECT_EQ(l.seen, (std::vector<Seen>{
                          {T::KeyDown, EventKind::Keyboard, false},
                          {T::MouseDown, EventKind::Mouse, false},
                          {T::MouseMove, EventKind::Mouse, false},
                          {T::ScrollWheel, EventKind::Mouse, false},
                          {T::Layout, EventKind::Other, false},
                          {T::Repaint, EventKind::Other, false},
                          // The tap's release comes in the next frame.
                      }));
    l.seen.clear();
    // A controller reports no interface events, but a frame's layout and repaint see it held.
    input.controllerButton(19, true);
    step();
    EXPECT_EQ(l.seen, (std::vector<Seen>{{T::KeyUp, EventKind::Keyboard, true},
                                         {T::Layout, EventKind::Other, true},
                                         {T::Repaint, EventKind::Other, true}}));
    // Outside delivery there is no current event, while the list of the frame's events can still
    // be read.
    EXPECT_EQ(input.currentEvent().type, T::None);
    EXPECT_EQ(input.currentEvent().kind(), EventKind::Other);
    EXPECT_EQ(input.frameEvents().size(), 3u);
}

TEST_F(InputTest, OnlyListenersActiveAndEnabledAreCalledAndTheDestroyedAreDropped) {
    Listener& off = scene().createNode("off").addComponent<Listener>();
    Node& inactive = scene().createNode("inactive");
    Listener& hidden = inactive.addComponent<Listener>();
    Listener& stays = scene().createNode("stays").addComponent<Listener>();
    struct Counted : Component {};
    Counted& gone = scene().createNode("gone").addComponent<Counted>();
    int goneCalls = 0;
    // The counter lives in the test and not in the component, so it can still be read after the
    // component is gone.
    input.onInputEvent(gone, [&](const InputEvent&) { ++goneCalls; });
    off.setEnabled(false);
    inactive.setActive(false);
    gone.node().destroy();
    step(2); // gone is removed at the end of the first frame
    // No call came even in the first frame, when the component was marked for destruction but not
    // yet removed.
    EXPECT_EQ(goneCalls, 0);
    EXPECT_TRUE(off.seen.empty());
    EXPECT_TRUE(hidden.seen.empty());
    // Two quiet frames with a Layout and a Repaint each make four events.
    EXPECT_EQ(stays.seen.size(), 4u);
    off.setEnabled(true);
    step();
    // Enabling resumes delivery without registering again, and events missed meanwhile are not
    // made up: only this frame's two arrive.
    EXPECT_EQ(off.seen.size(), 2u);
    input.removeInputEventHandlers(off);
    step();
    // Still two after another frame, as the handlers were removed while the component stayed
    // enabled.
    EXPECT_EQ(off.seen.size(), 2u);
}

// Counts before it throws, so the count shows how often the handler was called and not how often
// it succeeded.
struct Thrower : Component {
    int calls = 0;
    void awake() override {
        engine().service<Input>()->onInputEvent(*this, [this](const InputEvent&) {
            ++calls;
            throw std::runtime_error("no");
        });
    }
};

TEST_F(InputTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    Thrower& t = scene().createNode("t").addComponent<Thrower>();
    Listener& l = scene().createNode("l").addComponent<Listener>();
    step();
    // Called for both Layout and Repaint: a handler that throws stays registered.
    EXPECT_EQ(t.calls, 2);
    EXPECT_EQ(l.seen.size(), 2u);
    EXPECT_EQ(log().captured().back().level, LogLevel::Error);
    EXPECT_NE(log().captured().back().text.find("onInputEvent of "), std::string::npos);
    // The logged line names the node, t, and carries the exception's own text.
    EXPECT_NE(log().captured().back().text.find(" on t failed: no"), std::string::npos);
}

TEST_F(InputTest, AHandlerAddedDuringDeliveryStartsWithTheNextFrame) {
    struct Adder : Component {
        int late = 0;
        bool added = false;
    };
    Adder& a = scene().createNode("a").addComponent<Adder>();
    input.onInputEvent(a, [&](const InputEvent&) {
        // The handler runs for each event, so without this flag it would add a second one on
        // Repaint and the final count would be 4.
        if (!a.added) {
            a.added = true;
            input.onInputEvent(a, [&](const InputEvent&) { ++a.late; });
        }
    });
    step();
    // The new handler was added during Layout, yet the Repaint of the same frame did not reach it
    // either.
    EXPECT_EQ(a.late, 0);
    step();
    EXPECT_EQ(a.late, 2);
}

} // namespace
