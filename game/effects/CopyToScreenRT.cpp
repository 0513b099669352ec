/*
 * Pairs two calls per frame: beforeRender stores the path and, for a deferred camera, the active
 * target; handOn then records that target as copied into if the formats match, else warns.
 */
#include "game/effects/CopyToScreenRT.h"

#include "engine/core/Log.h"

namespace game {

void CopyToScreenRT::beforeRender(const RenderTarget* active, RenderingPath path) {
    path_ = path;
    activeRT.reset();
    if (path == RenderingPath::Deferred && active) {
        activeRT = *active;
    }
}

const RenderTarget& CopyToScreenRT::handOn(const RenderTarget& image) {
    copiedInto_.reset();
    if (path_ == RenderingPath::Deferred && activeRT) {
        if (activeRT->format == image.format) {
            copiedInto_ = activeRT;
        } else {
            log().warning("Cant resolve texture, because of different formats!");
        }
    }
    return image;
}

} // namespace game
