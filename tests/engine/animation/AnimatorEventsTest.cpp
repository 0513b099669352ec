/*
 * Tests when animation events fire, how often and in what order, by stepping the engine by hand
 * and reading the calls noted by EventLog. The expected events follow from the clip time passed,
 * which is frame length times speed and, on scaled time, time scale. Later tests cover what
 * interrupts playback: an exit time, an event that changes the animator, disabling, a missing
 * receiver and one that throws.
 */
#include "tests/engine/animation/AnimationFixture.h"

#include <cmath>

namespace animationtest {
namespace {

// The events stand out of time order, with the one at 1.0 first, yet are expected at 0.2, 0.5 and
// 1.0. The last lies exactly on the clip's end.
constexpr std::string_view kSwing = R"({
    "entry": "Swing",
    "states": {
        "Swing": {"length": 1, "events": [
            {"time": 1.0, "operation": "Say", "string": "end"},
            {"time": 0.2, "operation": "Hit", "int": 1},
            {"time": 0.5, "operation": "Step"}]}
    }
})";

struct Clock {
    const char* name;
    float delta;
    float speed;
    float timeScale;
    bool unscaled;
    int frames;
};

// Each event fires once, in the frame whose stretch of clip time contains it, whatever the
// frame length, the animator's speed and the time scale.
TEST_F(AnimationFixture, EventsFireOnceInTheFrameThatPassesThem) {
    // Each row runs beyond the 1 s clip, for instance 10 frames of 0.15 s make 1.5 s, so an event
    // firing again after the end would show.
    const Clock clocks[] = {
        {"one frame at a time", 0.15f, 1, 1, false, 10},
        {"speed 2", 0.15f, 2, 1, false, 10},
        {"time scale 0.5", 0.15f, 1, 0.5f, false, 20},
        {"unscaled under time scale 0.5", 0.15f, 1, 0.5f, true, 10},
        {"one long frame over all of them", 0.3f, 4, 1, false, 3},
    };
    for (const Clock& clock : clocks) {
        SCOPED_TRACE(clock.name);
        // A new engine restarts the frame count and empties the scene; the expected frame numbers
        // rely on that.
        engine = makeEngine();
        time().setTimeScale(clock.timeScale);
        Animator& animator = animate(kSwing);
        animator.speed = clock.speed;
        animator.updateMode =
            clock.unscaled ? AnimationUpdateMode::UnscaledTime : AnimationUpdateMode::ScaledTime;
        step(clock.frames, clock.delta);

        const double perFrame = static_cast<double>(clock.delta) * clock.speed *
                                (clock.unscaled ? 1.0f : clock.timeScale);
        // Frames count from 1. At 0.15 s a frame, the event at 0.2 gives floor(1.33) + 1 = 2, and
        // those at 0.5 and 1.0 give 4 and 7. None of the rows puts an event exactly on a frame
        // boundary, where rounding could pick either frame.
        const auto frameOf = [&](double at) {
            return static_cast<std::int64_t>(std::floor(at / perFrame)) + 1;
        };
        const std::vector<EventLog::Call>& calls = events(animator).calls;
        // Must stop the test on a mismatch, because calls is indexed up to 2 below.
        ASSERT_EQ(events(animator).texts(), (Lines{"Hit 1", "Step", "Say end"}));
        const double times[] = {0.2, 0.5, 1.0};
        for (std::size_t i = 0; i < 3; ++i) {
            // The animator shows the event's own time while it runs, not the end of the frame;
            // with a 1 s clip, normalised time equals seconds.
            EXPECT_NEAR(calls[i].at, times[i], 1e-5) << calls[i].text;
            EXPECT_EQ(calls[i].frame, frameOf(times[i])) << calls[i].text;
        }
    }
}

TEST_F(AnimationFixture, ALoopingClipFiresItsEventsOnceALoop) {
    constexpr std::string_view loop = R"({"entry": "Walk", "states": {"Walk": {
        "length": 1, "loop": true, "events": [
            {"time": 0, "operation": "Say", "string": "start"},
            {"time": 0.25, "operation": "Step"},
            {"time": 0.75, "operation": "Hit", "int": 2}]}}})";
    Animator& walker = animate(loop, "Walker");
    // 21 frames of 0.1 s make 2.1 s: the third loop has reached its start event at 2.0 but not
    // Step at 2.25.
    step(21, 0.1f);
    EXPECT_EQ(events(walker).texts(),
              (Lines{"Say start", "Step", "Hit 2", "Say start", "Step", "Hit 2", "Say start"}));
    // The normalised time counts the loops.
    EXPECT_NEAR(walker.normalizedTime(), 2.1f, 1e-4);

    // 2.5 s of clip in one frame: every pass, in time order.
    Animator& runner = animate(loop, "Runner");
    runner.speed = 10;
    step(1, 0.25f);
    EXPECT_EQ(events(runner).texts(), (Lines{"Say start", "Step", "Hit 2", "Say start", "Step",
                                             "Hit 2", "Say start", "Step"}));
    std::vector<float> at;
    for (const EventLog::Call& c : events(runner).calls) {
        at.push_back(c.at);
    }
    EXPECT_EQ(at, (std::vector<float>{0, 0.25f, 0.75f, 1, 1.25f, 1.75f, 2, 2.25f}));
}

TEST_F(AnimationFixture, AnEventWhereAnExitTimeLeavesTheClipFiresBeforeTheNextState) {
    Animator& animator = animate(R"({"entry": "Swing", "states": {
        "Swing": {"length": 1, "events": [{"time": 1, "operation": "Say", "string": "swung"}],
                  "transitions": [{"to": "Idle", "exitTime": 1}]},
        "Idle": {"length": 1, "loop": true,
                 "events": [{"time": 0.1, "operation": "Say", "string": "idle"}]}}})");
    // The fourth frame runs 0.9 to 1.2: the swing ends at 1 and idles for the remaining 0.2.
    step(3, 0.3f);
    EXPECT_TRUE(events(animator).calls.empty());
    step(1, 0.3f);
    EXPECT_EQ(events(animator).texts(), (Lines{"Say swung", "Say idle"}));
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // Counted from the start of Idle, not carried over from Swing.
    EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-5);
}

TEST_F(AnimationFixture, AnEventThatChangesTheAnimatorsCourseEndsItsFrame) {
    constexpr std::string_view controller = R"({"entry": "Swing", "states": {
        "Swing": {"length": 1, "events": [
            {"time": 0.2, "operation": "%"},
            {"time": 0.5, "operation": "Step"}]},
        "Idle": {"length": 1, "loop": true, "events": [{"time": 0, "operation": "Say",
                                                        "string": "idle"}]}}})";
    for (const char* operation : {"PlayIdle", "Disable"}) {
        SCOPED_TRACE(operation);
        engine = makeEngine();
        std::string json(controller);
        json.replace(json.find('%'), 1, operation);
        Animator& animator = animate(json);
        step(1, 0.3f);
        // The swing's later event is not played past; the idle state begins next frame.
        EXPECT_EQ(events(animator).texts(), Lines{operation});
        // This frame would cover 0.3 to 0.6 of the swing, so Step at 0.5 would appear if the
        // animator still played it.
        step(1, 0.3f);
        if (std::string(operation) == "PlayIdle") {
            EXPECT_EQ(events(animator).texts(), (Lines{"PlayIdle", "Say idle"}));
        } else {
            EXPECT_EQ(events(animator).texts(), Lines{"Disable"});
        }
    }
}

TEST_F(AnimationFixture, ADisabledAnimatorNeitherAdvancesNorFiresEvents) {
    Animator& disabled = animate(kSwing, "Disabled");
    disabled.setEnabled(false);
    Animator& hidden = animate(kSwing, "Hidden");
    hidden.node().setActive(false);
    // 2 s in all, twice the clip's length, so its events would have fired had either animator run.
    step(10, 0.2f);
    for (Animator* animator : {&disabled, &hidden}) {
        EXPECT_TRUE(events(*animator).calls.empty()) << animator->node().name();
        EXPECT_EQ(animator->normalizedTime(), 0) << animator->node().name();
    }
    EXPECT_EQ(engine->service<Animation>()->runningCount(), 0u);

    // Back on, it starts over from the entry state...
    disabled.setEnabled(true);
    step(2, 0.3f);
    EXPECT_EQ(events(disabled).texts(), (Lines{"Hit 1", "Step"}));

    // ...unless it keeps its state.
    disabled.keepStateOnDisable = true;
    disabled.setEnabled(false);
    step(3, 0.3f);
    disabled.setEnabled(true);
    step(2, 0.3f);
    // The log still holds the first two calls. The state was kept at 0.6 s, the three frames in
    // between did not count, and 0.6 s more pass the event at 1.0.
    EXPECT_EQ(events(disabled).texts(), (Lines{"Hit 1", "Step", "Say end"}));
    EXPECT_NEAR(disabled.normalizedTime(), 1.2f, 1e-5);
}

TEST_F(AnimationFixture, AnEventNobodyReceivesWarnsOnceAndOneThatThrowsIsLogged) {
    Animator& animator = animate(R"({"entry": "Loop", "states": {"Loop": {
        "length": 0.5, "loop": true, "events": [
            {"time": 0.1, "operation": "Nobody"},
            {"time": 0.2, "operation": "Throw"},
            {"time": 0.3, "operation": "Step"}]}}})");
    // A second receiver of Step on the node: it still hears the event after Throw fails.
    struct Listener : Component {
        int steps = 0;
        void Step() { ++steps; }
        static void describe(Schema<Listener>& s) { s.op("Step", &Listener::Step); }
    };
    // makeEngine does not know this local type, so the test registers it before adding it.
    engine->registry().add<Listener>();
    Listener& listener = animator.node().addComponent<Listener>();

    // 1.25 s over a 0.5 s loop passes 0.1 and 0.2 three times but 0.3 only twice, as the third
    // would come at 1.3.
    step(5, 0.25f);
    EXPECT_EQ(listener.steps, 2);
    EXPECT_EQ(events(animator).texts(), (Lines{"Step", "Step"}));
    EXPECT_EQ(log().countLines("Animator on Knight: event \"Nobody\" of state \"Loop\" in "
                               "animations/test.json has no receiver"),
              1);
    // A throwing receiver is logged each time, unlike the missing one, where three passes leave
    // one line.
    EXPECT_EQ(log().countLines("Throw of EventLog on Knight failed: the blade broke"), 3);
}

} // namespace
} // namespace animationtest
