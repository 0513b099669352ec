#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"
#include "game/effects/RenderTarget.h"

#include <optional>

namespace game {

// On a camera drawing through a surface buffer: copies its finished image back into the target
// that was active when it began, so the effects after it find the picture there. A forward
// camera has nothing to copy back and hands the image on as it is, which is all the engine's
// window draws today.
class CopyToScreenRT final : public engine::Component {
public:
    // Before the camera draws: the target active then, and the way the camera draws.
    void beforeRender(const RenderTarget* active, RenderingPath path);
    // When the drawn image is handed on: copies it where it belongs and returns it unchanged.
    const RenderTarget& handOn(const RenderTarget& image);

    // The target remembered for this frame, if any.
    const std::optional<RenderTarget>& remembered() const { return activeRT; }
    // The target the last image was copied into, if it was.
    const std::optional<RenderTarget>& lastCopy() const { return copiedInto_; }

    static void describe(engine::Schema<CopyToScreenRT>&) {}

private:
    std::optional<RenderTarget> activeRT;
    RenderingPath path_ = RenderingPath::Forward;
    std::optional<RenderTarget> copiedInto_;
};

} // namespace game
