/*
 * Keeps the fill amount as it was set and limits it only on reading, so content holds the raw
 * number.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Image::fillAmount() const {
    // std::clamp would hand NaN back unchanged, as both its comparisons are false.
    return std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::describe(Schema<Image>& s) {
    describeGraphic(s);
    s.field<&Image::sprite>()
        .field<&Image::overrideSprite>()
        .field<&Image::fillMethod>()
        .field<&Image::fillOrigin>()
        .field<&Image::fillClockwise>()
        .field<&Image::preserveAspect>()
        .field("fillAmount", &Image::fillAmount_);
}

} // namespace engine
