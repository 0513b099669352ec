/*
 * Checks when a background load is let through: releaseWhenReady returns true and sets
 * allowSceneActivation from a progress of 0.9 on, or earlier if the load says it waits, but
 * returns false for a load that is done.
 */
#include "game/core/HeldBackLoad.h"

#include <gtest/gtest.h>

namespace {

// A background load as the loading screen sees it.
struct Load {
    float read = 0;
    bool done = false;
    bool waiting = false;
    bool allowSceneActivation = false;
    float progress() const { return read; }
    bool isDone() const { return done; }
    bool isWaitingForActivation() const { return waiting; }
};

TEST(HeldBackLoad, IsLetThroughOnceReadHoweverFarItsProgressStands) {
    struct Case {
        float progress;
        bool released;
    };
    for (const Case c : {Case{0, false}, Case{0.5f, false}, Case{0.89f, false}, Case{0.9f, true},
                         Case{0.95f, true}}) {
        Load load{c.progress};
        EXPECT_EQ(game::releaseWhenReady(load), c.released) << c.progress;
        EXPECT_EQ(load.allowSceneActivation, c.released) << c.progress;
    }
    // The fields fill in the order read, done, waiting, so at 0.5 it is the waiting flag alone
    // that releases this load.
    Load waits{0.5f, false, true};
    EXPECT_TRUE(game::releaseWhenReady(waits)) << "a load that says it waits is let through";
    Load done{1, true};
    EXPECT_FALSE(game::releaseWhenReady(done)) << "a finished load is left alone";
}

} // namespace
