#pragma once

namespace game {

// Where a background load held back behind a loading screen stops and waits for activation.
inline constexpr float kLoadWaitsForActivation = 0.9f;

// A load held back behind the loading screen (the level exit, the quit, the armoury's play) is
// let through once it is read: when it says it waits for activation, or at progress 0.9 or more,
// where a held-back load waits. A load that reports its progress in steps may pass 0.9 without
// ever standing on it, so waiting for exactly 0.9 could wait for ever. Called once a frame with
// an `engine::AsyncLoad`; true once the load is let through.
template <class Load> bool releaseWhenReady(Load& load) {
    if (!load.isDone() &&
        (load.isWaitingForActivation() || load.progress() >= kLoadWaitsForActivation)) {
        load.allowSceneActivation = true;
    }
    return load.allowSceneActivation;
}

} // namespace game
