#include "engine/graphics/SpriteFigure.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace engine {

namespace {

// Names alike but for case and underscores: a state "WalkBack" or "Walk_Back" for "walk_back".
bool sameName(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    for (;; ++i, ++j) {
        while (i < a.size() && a[i] == '_') {
            ++i;
        }
        while (j < b.size() && b[j] == '_') {
            ++j;
        }
        if (i == a.size() || j == b.size()) {
            return i == a.size() && j == b.size();
        }
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[j]))) {
            return false;
        }
    }
}

} // namespace

void SpriteFigure::show(FigurePose next, float seconds) {
    if (next != pose) {
        pose = next;
        poseTime = 0;
        return;
    }
    poseTime += std::max(0.0f, seconds);
}

int SpriteFigure::strip() const {
    switch (pose) {
    case FigurePose::Idle:
        return 0;
    case FigurePose::Walk:
    case FigurePose::WalkBack:
        return 1;
    case FigurePose::Attack:
        return 2;
    case FigurePose::GetHit:
        return 3;
    case FigurePose::Dead:
        return 4;
    }
    return 0;
}

int SpriteFigure::frame() const {
    const int frames = std::max(1, framesPerStrip);
    // A hair over, so that time summed from frame-long steps lands on the frame it reached.
    const double played = std::floor(static_cast<double>(poseTime) *
                                         static_cast<double>(std::max(0.0f, framesPerSecond)) +
                                     1e-4);
    const int step = static_cast<int>(std::min(played, 1e9));
    switch (pose) {
    case FigurePose::GetHit:
    case FigurePose::Dead:
        return std::min(step, frames - 1);
    case FigurePose::WalkBack:
        return frames - 1 - step % frames;
    default:
        return step % frames;
    }
}

Rect SpriteFigure::cell() const {
    return {static_cast<float>(frame()) * cellSize.x,
            static_cast<float>(kStrips - 1 - strip()) * cellSize.y, cellSize.x, cellSize.y};
}

Animator* SpriteFigure::bodyAnimator() const {
    const Node* driver = body ? body.get() : &node();
    Animator* kept = animator_.get();
    if (!kept || kept->destroyPending() || driver != animatorOn_) {
        kept = driver->getComponent<Animator>();
        animator_ = kept;
        animatorOn_ = driver;
        cuesOf_ = nullptr;
    }
    return kept;
}

// A flag is up when its parameter is set, or when a state of its name plays ("Attack" for
// "attack"), so both ways of building a controller drive it.
FigureCues SpriteFigure::cues() const {
    Animator* animator = bodyAnimator();
    if (!animator || !animator->enabled()) {
        return {};
    }
    // Which names are parameters is the controller's to say: asked again only when another
    // controller plays.
    if (const AnimatorController* playing = animator->controllerData();
        playing != cuesOf_ || !playing) {
        cuesOf_ = playing;
        for (std::size_t i = 0; i < kCueNames.size(); ++i) {
            cueIsParameter_[i] = animator->hasParameter(kCueNames[i]);
        }
    }
    const std::string& state = animator->currentStateName();
    std::array<bool, kCueNames.size()> up{};
    for (std::size_t i = 0; i < kCueNames.size(); ++i) {
        up[i] = (cueIsParameter_[i] && animator->getBool(kCueNames[i])) ||
                sameName(state, kCueNames[i]);
    }
    return {.walk = up[0], .walkBack = up[1], .attack = up[2], .getHit = up[3], .dead = up[4]};
}

void SpriteFigure::applyTo(SpriteRenderer& layer) const {
    layer.sprite.rect = cell();
}

void SpriteFigure::lateUpdate() {
    show(poseFor(cues()), time().deltaTime());
    if (layers.empty()) {
        for (SpriteRenderer* layer : node().getComponentsInChildren<SpriteRenderer>(true)) {
            applyTo(*layer);
        }
        return;
    }
    for (const Ref<SpriteRenderer>& layer : layers) {
        if (layer) {
            applyTo(*layer);
        }
    }
}

} // namespace engine
