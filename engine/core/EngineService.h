#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;

// A subsystem of the engine that takes part in the frame: input, physics, animation,
// navigation, audio, drawing. Each hook runs at its place in the frame order, phase by phase
// (see Phase), and within a phase in the order the services were added.
class EngineService {
public:
    virtual ~EngineService() = default;
    // 1. Devices, the touch-controls kit or a scripted source are read.
    virtual void sampleInput() {}
    // 2. After the components' fixedUpdate of one physics step.
    virtual void fixedStep(float /*fixedDelta*/) {}
    // 6. After the updates, sequences and lateUpdates: navigation, animation, audio.
    virtual void advance(float /*deltaTime*/) {}
    // 7. Drawing; only the window backend does anything here.
    virtual void draw() {}
    // A new scene has just been built and woken.
    virtual void sceneLoaded() {}
    // The active scene is about to be unloaded.
    virtual void sceneUnloading() {}

    // A scene read in the background is staged whole and will replace the active one (with the
    // nodes kept across loads): a service may begin, off the main thread, work it would
    // otherwise do in sceneLoaded (the navigation mesh), and take its result there.
    virtual void prepareStaged(const std::string& /*sceneName*/,
                               const std::vector<Node*>& /*stagedRoots*/) {}
    // The share of that work done, 0 to 1. The staged scene waits until every service is done.
    virtual float preparedShare() const { return 1; }
    // Waits until that work is done (loads paced by pieces, which must not depend on time).
    virtual void waitForPrepared() {}
};

} // namespace engine
