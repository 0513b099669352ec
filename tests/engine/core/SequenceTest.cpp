/*
 * Runs coroutine sequences and delayed calls by name on a component, stepping the engine by known
 * frame lengths and checking when each one acts. The sequences write to the component's journal as
 * they resume, so its contents and order show which wait ended in which frame. Further tests cover
 * what becomes of sequences when their component is destroyed, and calls to operations that do not
 * exist.
 */
#include "Fixture.h"

#include "engine/core/Scheduler.h"
#include "engine/reflect/Schema.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Timed : Component {
    std::vector<std::string> journal;
    bool gate = false;
    int ticks = 0;

    // The label is taken by value, so the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait.
    Sequence afterSeconds(float s, std::string label) {
        co_await waitSeconds(s);
        journal.push_back(label);
    }
    Sequence frames() {
        journal.push_back("frame " + std::to_string(time().frameCount()));
        co_await nextFrame();
        journal.push_back("frame " + std::to_string(time().frameCount()));
        co_await endOfFrame();
        journal.push_back("end of frame " + std::to_string(time().frameCount()));
    }
    Sequence gated() {
        co_await waitUntil([this] { return gate; });
        journal.push_back("gate open");
    }
    // Counts the destruction of its coroutine frame.
    struct Sentinel {
        int* destroyed;
        ~Sentinel() { ++*destroyed; }
    };
    // The loop has no way out, so the sentinel's destructor runs only when the suspended coroutine
    // itself is destroyed.
    Sequence forever(int* destroyed) {
        Sentinel sentinel{destroyed};
        for (;;) {
            co_await waitSeconds(1);
        }
    }
    void Tick() { ++ticks; }
    // Makes the method reachable by its name, which is how invoke and call look it up.
    static void describe(Schema<Timed>& s) { s.op("Tick", &Timed::Tick); }
};

struct SequenceTest : enginetest::EngineFixture, ::testing::Test {
    SequenceTest() { engine->registry().add<Timed>(); }
    // Makes a new node on each call, so a test calls it once and keeps the reference.
    Timed& timed() { return scene().createNode("n").addComponent<Timed>(); }
};

TEST_F(SequenceTest, WaitsCountGameTimeAndStretchUnderThePauseScale) {
    Timed& t = timed();
    t.startSequence(t.afterSeconds(4, "done"));
    step(120, 1.0f / 60); // 2 s
    EXPECT_TRUE(t.journal.empty());

    // The pause menu's scale: a minute of real frames is 6 ms of game time.
    time().setTimeScale(0.0001f);
    // 3600 frames of 1/60 s are 60 s, and scaled by 0.0001 they add 0.006 s to the 2 s already
    // passed.
    step(3600, 1.0f / 60);
    EXPECT_TRUE(t.journal.empty());
    EXPECT_NEAR(time().time(), 2.006f, 1e-3f);

    time().setTimeScale(1);
    step(118, 1.0f / 60); // 3.973 s of game time
    EXPECT_TRUE(t.journal.empty());
    // Two more frames bring game time to about 4.006 s, just past the wait of 4 s.
    step(2, 1.0f / 60);
    EXPECT_EQ(t.journal, (std::vector<std::string>{"done"}));
}

TEST_F(SequenceTest, ManyRunAtOnceAndFinishInWakeOrder) {
    Timed& t = timed();
    t.startSequence(t.afterSeconds(0.3f, "c"));
    t.startSequence(t.afterSeconds(0.1f, "a"));
    t.startSequence(t.afterSeconds(0.2f, "b"));
    t.startSequence(t.afterSeconds(0.1f, "a2"));
    EXPECT_EQ(engine->scheduler().sequenceCount(), 4u);
    step(30, 1.0f / 60);
    // Two sequences that wake at the same time resume in the order they were started, so a comes
    // before a2.
    EXPECT_EQ(t.journal, (std::vector<std::string>{"a", "a2", "b", "c"}));
    EXPECT_EQ(engine->scheduler().sequenceCount(), 0u);
}

TEST_F(SequenceTest, ZeroWaitStillResumesInALaterFrame) {
    Timed& t = timed();
    step(1);
    t.startSequence(t.afterSeconds(0, "later"));
    EXPECT_TRUE(t.journal.empty());
    step(1);
    EXPECT_EQ(t.journal.size(), 1u);
}

TEST_F(SequenceTest, NextFrameAndEndOfFrame) {
    Timed& t = timed();
    step(1); // frame 1
    t.startSequence(t.frames());
    step(1); // frame 2
    // The first entry is written at once, inside startSequence. The other two come from a single
    // step, since the end of frame 2 follows its start.
    EXPECT_EQ(t.journal, (std::vector<std::string>{"frame 1", "frame 2", "end of frame 2"}));
}

TEST_F(SequenceTest, PredicateIsTestedOnceAFrame) {
    Timed& t = timed();
    t.startSequence(t.gated());
    step(5);
    EXPECT_TRUE(t.journal.empty());
    t.gate = true;
    step(1);
    EXPECT_EQ(t.journal, (std::vector<std::string>{"gate open"}));
}

TEST_F(SequenceTest, SequencesEndWithTheirComponent) {
    Timed& t = timed();
    int destroyed = 0;
    t.startSequence(t.forever(&destroyed));
    t.startSequence(t.forever(&destroyed));
    step(200);
    EXPECT_EQ(destroyed, 0);
    t.node().destroy();
    // The frame finishes first: sequences go with the component at the end of it.
    EXPECT_EQ(destroyed, 0);
    step(1);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(engine->scheduler().sequenceCount(), 0u);
    // Keeps stepping after the component is gone, so that a wake-up left behind would have time to
    // come due.
    step(100);
}

TEST_F(SequenceTest, RepeatingCallsByNameAndCancelling) {
    Timed& t = timed();
    t.invokeRepeating("Tick", 1.0f, 10.0f); // at 1, 11, 21, ...
    // 59 frames are 0.983 s, just short of the first call. Two more make 1.017 s, and the next 600
    // reach 11.017 s, just past the second call at 11 s.
    step(59, 1.0f / 60);
    EXPECT_EQ(t.ticks, 0);
    step(2, 1.0f / 60);
    EXPECT_EQ(t.ticks, 1);
    step(60 * 10, 1.0f / 60);
    EXPECT_EQ(t.ticks, 2);
    EXPECT_TRUE(t.isInvoking("Tick"));
    t.cancelInvoke("Tick");
    EXPECT_FALSE(t.isInvoking());
    step(60 * 30, 1.0f / 60);
    EXPECT_EQ(t.ticks, 2);

    t.invoke("Tick", 0.5f);
    step(60, 1.0f / 60);
    EXPECT_EQ(t.ticks, 3);
    // A single call is no longer pending once it has run.
    EXPECT_FALSE(t.isInvoking("Tick"));
}

TEST_F(SequenceTest, CallOfAnUnknownOperationWarns) {
    Timed& t = timed();
    t.invoke("Nope", 0);
    step(2);
    EXPECT_EQ(log().countLines("Trying to call Nope on Timed of n: it has no such operation"), 1);
    t.call("Tick", 5); // an argument given to an operation that takes none is dropped
    // Call runs the operation on the spot, with no step needed.
    EXPECT_EQ(t.ticks, 1);
    // A message to the node reaches every component that has the operation.
    Timed& second = t.node().addComponent<Timed>();
    EXPECT_EQ(t.node().callOnComponents("Tick"), 2);
    EXPECT_EQ(second.ticks, 1);
    EXPECT_EQ(t.node().callOnComponents("Nope"), 0);
    EXPECT_EQ(t.ticks, 2);
}

} // namespace
