#pragma once

namespace engine {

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
};

} // namespace engine
