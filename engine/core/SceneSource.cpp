/*
 * Wraps a source's one-shot stage() in the SceneStaging interface: the first advance() builds the
 * whole scene, and takeErrors() and takeStaged() then hand the result over.
 */
#include "engine/core/SceneSource.h"

namespace engine {
namespace {

// A source that cannot build a scene in pieces builds it whole in the first one.
class WholeSceneStaging final : public SceneStaging {
public:
    WholeSceneStaging(SceneSource& source, std::filesystem::path file)
        : source_(source), file_(std::move(file)) {}

    bool advance(Clock::time_point) override {
        if (!done_) {
            errors_ = source_.stage(file_, staged_);
            done_ = true;
        }
        // Nothing is ever left to do, so the caller can take the errors and the scene straight
        // after the first call, whatever the deadline was.
        return false;
    }
    float progress() const override { return done_ ? 1.0f : 0.0f; }
    std::vector<ContentError> takeErrors() override { return std::move(errors_); }
    StagedScene takeStaged() override { return std::move(staged_); }

private:
    SceneSource& source_;
    std::filesystem::path file_;
    bool done_ = false;
    std::vector<ContentError> errors_;
    StagedScene staged_;
};

} // namespace

std::unique_ptr<SceneStaging> SceneSource::beginStaging(const std::filesystem::path& file) {
    return std::make_unique<WholeSceneStaging>(*this, file);
}

} // namespace engine
