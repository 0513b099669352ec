#include "engine/content/ContentSceneStaging.h"

#include "engine/core/Engine.h"

#include <exception>

namespace engine {
namespace {
// Reading the files is a small share of a load next to building what they describe.
constexpr float kReadShare = 0.1f;
} // namespace

ContentSceneStaging::ContentSceneStaging(Engine& engine, std::filesystem::path file)
    : file_(std::move(file)), build_(engine) {
    reading_ = std::async(std::launch::async, [root = engine.contentRoot(), file = file_] {
        return ContentReadAhead::read(root, file);
    });
}

ContentSceneStaging::~ContentSceneStaging() {
    if (reading_.valid()) {
        reading_.wait();
    }
    if (!taken_) {
        build_.discard();
    }
}

void ContentSceneStaging::waitForReading() {
    if (reading_.valid()) {
        reading_.wait();
    }
}

bool ContentSceneStaging::advance(Clock::time_point deadline) {
    if (!begun_) {
        // Waiting for the reading within the frame's share costs the frame no more than work.
        const Clock::time_point now = Clock::now();
        const Clock::duration left = deadline > now ? deadline - now : Clock::duration::zero();
        if (reading_.wait_for(left) != std::future_status::ready) {
            return true;
        }
        try {
            for (auto& [real, read] : reading_.get()) {
                build_.provide(real, std::move(read));
            }
        } catch (const std::exception&) {
            // The build reads for itself what could not be read ahead, and says what is wrong.
        }
        begun_ = true;
        more_ = build_.beginScene(file_);
        if (!more_ || Clock::now() >= deadline) {
            return more_;
        }
    }
    if (more_) {
        more_ = build_.buildSome(deadline);
    }
    return more_;
}

float ContentSceneStaging::progress() const {
    return begun_ ? kReadShare + (1 - kReadShare) * build_.progress() : 0.0f;
}

StagedScene ContentSceneStaging::takeStaged() {
    taken_ = true;
    StagedScene staged;
    if (build_.succeeded()) {
        staged.roots = build_.roots();
        staged.templates = build_.templates();
        staged.fixedRate = build_.fixedRate();
    }
    return staged;
}

} // namespace engine
