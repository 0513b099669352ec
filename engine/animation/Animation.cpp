#include "engine/animation/Animation.h"

#include "engine/animation/Animated.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/content/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Animation::Animation(Engine& engine) : engine_(engine) {}

Animation::~Animation() {
    for (Animated* animated : running_) {
        if (animated) {
            animated->runningIndex_ = Animated::kNotRunning;
        }
    }
}

Animation& Animation::of(Engine& engine) {
    if (Animation* found = engine.service<Animation>()) {
        return *found;
    }
    return engine.addService(Phase::Animation, std::make_unique<Animation>(engine));
}

const AnimatorController* Animation::controller(std::string_view path) {
    if (const auto it = controllers_.find(path); it != controllers_.end()) {
        return it->second.get();
    }
    std::vector<ContentError> errors;
    std::unique_ptr<AnimatorController> read;
    AssetPaths assets(engine_.contentRoot());
    const AssetPaths::Resolved& resolved = assets.resolve(path, "animation controller");
    if (resolved.ok()) {
        read = AnimatorControllerReader::readFile(resolved.file, errors);
    } else {
        errors.push_back({std::string(path), "", resolved.fault});
    }
    for (const ContentError& error : errors) {
        engine_.log().error("Animation controller refused: " + error.text());
    }
    const AnimatorController* kept = read.get();
    controllers_.emplace(std::string(path), std::move(read));
    return kept;
}

void Animation::advance(float deltaTime) {
    const float unscaled = engine_.time().unscaledDeltaTime();
    // Events may start or stop animators (their own or others) while the list is walked: those
    // that stop leave a gap, those that start join at the end and run from the next frame.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animated* animated = running_[i]) {
            animated->advanceAnimation(deltaTime, unscaled);
        }
    }
    if (hasGaps_) {
        closeGaps();
    }
}

std::size_t Animation::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](Animated* a) { return a; }));
}

void Animation::startRunning(Animated& animated) {
    if (animated.runningIndex_ != Animated::kNotRunning) {
        return;
    }
    animated.runningIndex_ = running_.size();
    running_.push_back(&animated);
}

void Animation::stopRunning(Animated& animated) {
    const std::size_t index = animated.runningIndex_;
    if (index == Animated::kNotRunning) {
        return;
    }
    animated.runningIndex_ = Animated::kNotRunning;
    // A gap keeps the order (animators step in the order they started) and costs nothing now;
    // gaps are closed after the next advance.
    running_[index] = nullptr;
    hasGaps_ = true;
}

void Animation::closeGaps() {
    std::size_t kept = 0;
    for (Animated* animated : running_) {
        if (animated) {
            animated->runningIndex_ = kept;
            running_[kept++] = animated;
        }
    }
    running_.resize(kept);
    hasGaps_ = false;
}

} // namespace engine
