#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/EngineService.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animated;
class Engine;

// The animation service: it reads each controller file once and keeps it for every animator
// that plays it, and in the frame's animation phase (after the updates, sequences and
// lateUpdates) it steps every running Animator and LegacyAnimation, in the order they started
// running.
class Animation final : public EngineService {
public:
    static constexpr const char* kServiceName = "animation";

    explicit Animation(Engine& engine);
    ~Animation() override;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // The engine's animation service. The game adds it at start-up; an engine that has none
    // (a test, a tool) gets one here when its first animator wakes.
    static Animation& of(Engine& engine);

    // The controller at a path under content/ ("animations/door.json"), read on first use. A
    // refused file is logged once, with every fault, and nullptr is returned for it from then on.
    const AnimatorController* controller(std::string_view path);

    void advance(float deltaTime) override;

    // How many animation components are running (active and enabled).
    std::size_t runningCount() const;

    // Called by the components as they become active and enabled and stop being so.
    void startRunning(Animated& animated);
    void stopRunning(Animated& animated);

private:
    void closeGaps();

    Engine& engine_;
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;
    std::vector<Animated*> running_;
    bool hasGaps_ = false;
};

} // namespace engine
